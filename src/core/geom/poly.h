#pragma once
// Plane polygon operations. A polygon is a list of points, implicitly closed.

#include <cstddef>
#include <span>
#include <vector>

#include "point.h"

namespace vq {

// Stable sort of vertex indices by squared distance of their vertices from
// `reference`, nearest first; equal distances keep their input order.
// Every index must be less than the number of vertices.
void order_vertices_by_distance(std::vector<std::size_t>& indices, std::span<const Point2> vertices,
                                Point2 reference);

}  // namespace vq
