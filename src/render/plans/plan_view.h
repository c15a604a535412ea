#pragma once
// The scene flattened into one orthographic view, the plan seen from above or
// an elevation: a footprint per drawable item, sorted far to near, and the
// rectangle around them all.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "render/scene/scene_meshes.h"

namespace vq {

// h and v are the view's horizontal and vertical coordinates; the depth key
// grows towards the viewer.
enum class PlanView : std::uint8_t {
    Front = 0,  // h = X, v = Y, depth Z (viewer on the +Z side)
    Top = 1,    // h = X, v = Z, depth Y (viewer above)
    Left = 2,   // h = Z, v = Y, depth −X (viewer on the −X side)
};

struct PlanItem {
    std::string name;
    std::vector<std::array<Vec2f, 3>> triangles;  // the footprint; empty when it is the rectangle
    std::array<float, 4> color{};
    std::uint64_t item_index = 0;  // in the scene's items, counting those left out
    std::uint32_t item_id = 0;
    float min_h = 0;
    float max_h = 0;
    float min_v = 0;
    float max_v = 0;
    float depth = 0;  // mean depth key of the eight box corners
    bool selected = false;
    std::uint8_t part_kind = not_a_part_kind;
};

struct PlanBounds {
    float min_h = 0;
    float max_h = 1;
    float min_v = 0;
    float max_v = 1;
};

struct PlanViewItems {
    std::vector<PlanItem> items;  // in drawing order, far to near
    PlanBounds bounds;            // (0, 1, 0, 1) without items
};

// Floors, ceilings, walls, handles and rails are left out. Never fails.
PlanViewItems plan_view_items(std::span<const SceneItem> items, PlanView view);

}  // namespace vq
