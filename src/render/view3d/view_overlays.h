#pragma once
// What the 3-D view draws over its picture, as plain geometry: the measured
// dimension lines of the selection and of its picked parts, the floor-height
// and other read-outs' texts, the part under the pointer named with its
// sizes, the axis gizmo, and where the selected item's context bar goes.
// The window paints them; nothing here draws.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "model/cabinet_build.h"
#include "render/camera/orbit_camera.h"
#include "render/scene/scene_meshes.h"

namespace vq {

// A dimension line between two world points with its label.
struct DimensionLine3d {
    Vec3f a;
    Vec3f b;
    std::string label;
};

// The overall width, height and depth of the item `selection` names, 80 mm
// below and in front of it, in the item's own frame; none when the scene
// holds no (non-room) part of it.
std::vector<DimensionLine3d> overall_dimension_lines(const SceneMeshes& scene, std::uint32_t selection);

// The width and height of the first four picked parts (in label order; a
// label without a part still takes a place), 30 mm off their front face.
std::vector<DimensionLine3d> part_dimension_lines(const SceneMeshes& scene, const std::set<std::string>& parts);

// The screen ends of the two ticks at each end of a screen segment a→b, of
// half-length `half` across it (both at the point when a = b).
std::array<Vec2f, 4> segment_ticks(Vec2f a, Vec2f b, float half);

// The text naming the part the label designates, the first with that id in
// the builds' order: "{} — {} × {} × {} mm\n{}" (translated); none when no
// built part carries it.
std::optional<std::string> hover_part_text(std::span<const CabinetBuild> builds, const std::string& label);

// Where the hover label's box goes (its top-left corner): 14 px right of and
// below the pointer, flipped to the left or above when it would pass the
// view's right or bottom edge.
Vec2f hover_label_position(Vec2f pointer, Vec2f box, Vec2f view_max);

// The screen ends of the gizmo's X, Y and Z axes from its origin, 32 px long.
std::array<Vec2f, 3> gizmo_axis_ends(const OrbitCamera& camera, Vec2f origin);

// The top-left corner of the context bar of size `bar` over the item whose
// topmost visible corner is `anchor`, in the view [min, max].
Vec2f context_bar_position(Vec2f anchor, Vec2f bar, Vec2f view_min, Vec2f view_max);

}  // namespace vq
