#pragma once
// The mesh operations that decor models are built on: smooth vertex normals,
// triangles turned to face their normals, meshes merged part by part, and the
// box, lathe and ellipsoid primitives. Single precision throughout, like the
// meshes themselves. A triangle with an index beyond the positions (or the
// normals) is skipped by every operation here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "model/decor.h"

namespace vq {

using DecorPoint = std::array<float, 3>;

// Whole triangles over all parts: a trailing one or two indices count for nothing.
std::size_t decor_triangle_count(const DecorMesh& mesh);

// Smallest and largest coordinate per axis, numbers only: an axis with no
// number (or a mesh without positions) gives 0 for both.
struct DecorBounds {
    DecorPoint min{0, 0, 0};
    DecorPoint max{0, 0, 0};
};
DecorBounds decor_mesh_bounds(const DecorMesh& mesh);

// Largest minus smallest coordinate per axis, in single precision, widened.
std::array<double, 3> decor_mesh_extents(const DecorMesh& mesh);

// Replaces the normals by area-weighted smooth normals, one per position;
// (0, 1, 0) where no triangle gives a direction.
void compute_vertex_normals(DecorMesh& mesh);

// Swaps the last two corners of every triangle whose front faces away from
// the sum of its three vertex normals.
void orient_triangles(DecorMesh& mesh);

// Appends `added` to `target`; a part with the same name, colour and surface
// as one of the target's joins the first such part.
void merge_decor_mesh(DecorMesh& target, DecorMesh&& added);

// One-part primitives; the part takes the given name, colour and surface.
DecorMesh box_mesh(std::string name, Rgb color, DecorSurface surface, DecorPoint min, DecorPoint max);

// The (radius, height) profile, at least two points, revolved about the
// vertical line through `axis` (x, z) in `segments` steps (at least 1).
DecorMesh lathe_mesh(std::string name, Rgb color, DecorSurface surface, std::array<float, 2> axis,
                     std::span<const std::array<float, 2>> profile, std::uint32_t segments);

// `segments` (at least 2) steps around, half as many rings from pole to pole.
DecorMesh ellipsoid_mesh(std::string name, Rgb color, DecorSurface surface, DecorPoint centre, DecorPoint radii,
                         std::uint32_t segments);

}  // namespace vq
