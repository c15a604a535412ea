#pragma once
// The one place where a scene item becomes triangles: a plain box, a box
// whose far face is shifted, or an outline with holes extruded through the
// item's thickness.

#include <array>
#include <vector>

#include "geom/unit_box.h"
#include "render/scene/scene_meshes.h"

namespace vq {

struct SceneTriangle {
    std::array<Vec3f, 3> positions;        // world mm
    Vec3f normal;                          // world, unit or zero
    std::array<Vec3f, 3> local_positions;  // in the item's frame, before the slant
    Vec3f local_normal;
};

// Boxes: 12 triangles, two per face of `unit_box_faces` in its order, (c0,
// c1, c2) then (c0, c2, c3). Extruded outlines: per
// triangulation triple the far cap (z = thickness) then the near cap, then the
// walls of the outline ring and of each hole ring. Never fails on geometry.
std::vector<SceneTriangle> item_triangles(const SceneItem& item);

}  // namespace vq
