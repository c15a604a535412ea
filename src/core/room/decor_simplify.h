#pragma once
// Decor mesh simplification by vertex clustering: nearby vertices merge on a
// uniform grid, coarser at each attempt, until the mesh holds no more than
// the triangle budget. Parts keep their names, colours and surfaces; a part
// left without triangles disappears.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "error.h"
#include "model/decor.h"

namespace vq {

// What the 3-D view draws fluidly.
inline constexpr std::size_t decor_triangle_budget = 200'000;

// Simplifies the mesh in place when it holds more than `budget` triangles
// and gives its triangle count afterwards (0 and no change without parts).
// The grid starts at 447 cells along the longest side of the bounding box and
// shrinks by 0.8 at each attempt, down to 2 at the coarsest.
std::size_t simplify_decor_mesh(DecorMesh& mesh, std::size_t budget = decor_triangle_budget);

// The door of every mesh that comes from outside (3-D model files, the MCP
// tools) before anything draws it: refuses what `check_decor_mesh` refuses
// and a mesh without any triangle, and simplifies one above the budget.
struct OutsideDecorMesh {
    std::size_t triangles_before = 0;
    std::size_t triangles_after = 0;
};
Result<OutsideDecorMesh> prepare_outside_decor_mesh(DecorMesh& mesh);

// The parts rewritten through `vertex_cluster` (the cluster of each input
// vertex): triangles with an index out of range and collapsed triangles are
// dropped; a triangle and its reverse on the same three clusters cancel; of
// the repeats facing the same way (in any part, any rotation of the corners)
// only the first met stays. Parts left empty are dropped.
std::vector<DecorPart> cluster_part_triangles(std::span<const DecorPart> parts,
                                              std::span<const std::uint32_t> vertex_cluster);

}  // namespace vq
