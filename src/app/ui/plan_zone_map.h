#pragma once
// The zone map: a small clickable front view of a cabinet's interior, every
// zone of its tree a rectangle in the cabinet's proportions, the leaves
// coloured by their front and labelled, the selected zone highlighted.
// Clicking a zone gives its id.

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/zone.h"

namespace vq {

struct Cabinet;

// One zone of the map: a split before the zones of its parts.
struct ZoneRect {
    std::string label;
    std::optional<LeafFront> front;  // none for a split
    std::uint32_t zone_id = 0;
    bool leaf = true;
    ImVec4 rect;  // left, top, right, bottom
};

// Appends the zone's rectangle and, for a split, those below it.
void layout_zone_rects(const Zone& zone, ImVec4 rect, float scale, std::vector<ZoneRect>& out);

// Whether the searched zone lies in this zone's tree; when it does, `path`
// ends with the chain from this zone down to it (else it is as it was).
bool zone_path(const Zone& zone, std::uint32_t searched, std::vector<const Zone*>& path);

// The map's scale in points per mm for the panel's available width.
float zone_map_scale(const Cabinet& cabinet, float available_width);

// Draws the map; the id of the zone clicked in this frame.
std::optional<std::uint32_t> zone_map(const Cabinet& cabinet, std::optional<std::uint32_t> selected);

}  // namespace vq
