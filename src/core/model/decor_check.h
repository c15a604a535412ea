#pragma once
// Decor meshes come from outside (project files, imported 3-D models, the MCP
// tools): before anything draws, measures or simplifies one, it is checked
// here, and a mesh that would make those operations read out of bounds or
// work on meaningless numbers is refused with a message.

#include <cstddef>

#include "error.h"
#include "model/decor.h"

namespace vq {

// Largest mesh accepted: the 3-D model import turns away anything larger too.
inline constexpr std::size_t decor_mesh_max_triangles = 10'000'000;
inline constexpr std::size_t decor_mesh_max_positions = 3 * decor_mesh_max_triangles;
// No decor model spans a kilometre; a coordinate beyond it is a unit or data fault.
inline constexpr float decor_mesh_max_coordinate = 1e6f;

// Refuses, in this order: more positions or triangles than the limits above;
// a normal list whose length differs from the positions'; a coordinate or a
// normal that is not finite, or a coordinate beyond ±1 km; a triangle index
// not below the number of positions.
Result<void> check_decor_mesh(const DecorMesh& mesh);

}  // namespace vq
