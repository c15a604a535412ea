#pragma once
// The one place where a scene item becomes triangles: a plain box, a box
// whose far face is shifted, or an outline with holes extruded through the
// item's thickness.

#include <array>
#include <vector>

#include "render/scene/scene_meshes.h"

namespace vq {

struct SceneTriangle {
    std::array<Vec3f, 3> positions;        // world mm
    Vec3f normal;                          // world, unit or zero
    std::array<Vec3f, 3> local_positions;  // in the item's frame, before the slant
    Vec3f local_normal;
};

// The faces of the unit box, in the order every consumer walks them: normal
// and corners c0 to c3, drawn as the triangles (c0, c1, c2) and (c0, c2, c3).
struct UnitBoxFace {
    Vec3f normal;
    std::array<Vec3f, 4> corners;
};
extern const std::array<UnitBoxFace, 6> unit_box_faces;

// Boxes: 12 triangles, faces in table order. Extruded outlines: per
// triangulation triple the far cap (z = thickness) then the near cap, then the
// walls of the outline ring and of each hole ring. Never fails on geometry.
std::vector<SceneTriangle> item_triangles(const SceneItem& item);

}  // namespace vq
