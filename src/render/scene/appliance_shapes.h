#pragma once
// The small shapes appliances are composed of, in the appliance's own frame
// (x across the width, y up, z from the back to the front plane at the depth).

#include <vector>

#include "render/scene/scene_meshes.h"

namespace vq {

// The rectangle [x0, x1] × [y0, y1] with corners rounded by `radius` (at most
// half the smaller side, at least 0): four arcs of 7 points 15° apart from
// (x1 − r, y0), counter-clockwise, with repeated points dropped.
std::vector<Vec2f> rounded_rect_outline(float x0, float y0, float x1, float y1, float radius);

// Pattern 7 (metal) for a colour whose channels differ by less than 0.06 and
// whose mean is above 0.5, else 0 (plain).
float automatic_pattern(const std::array<float, 3>& rgb);

// A door leaf between two heights on the front plane at `front_z`, 2 mm in
// from the sides, 3 mm from the top and bottom, 20 mm thick.
Solid door_panel(float y0, float y1, float front_z, float width, const std::array<float, 3>& rgb);

// A round bar of 11 mm radius along Y (vertical) or X (horizontal) whose axis
// stands at `axis_z`, on two 12 mm posts reaching back to the front at
// `front_z`, 15 mm in from the bar's ends. Appends bar, then the two posts.
void vertical_bar_handle(const std::array<float, 3>& rgb, float front_z, std::vector<Solid>& solids, float x,
                         float y0, float y1, float axis_z);
void horizontal_bar_handle(const std::array<float, 3>& rgb, float front_z, std::vector<Solid>& solids, float x0,
                           float x1, float y, float axis_z);

}  // namespace vq
