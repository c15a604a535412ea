#pragma once
// Plane polygon operations. A polygon is a list of points, implicitly closed
// (no point repeated at the end); a positive signed area is counter-clockwise.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "point.h"

namespace vq {

// Three indices into a point list.
using Triangle = std::array<std::size_t, 3>;

// An outline merged with its holes, and its triangles (indices into `points`).
struct MeshWithHoles {
    std::vector<Point2> points;
    std::vector<Triangle> triangles;
};

// Stable sort of vertex indices by squared distance of their vertices from
// `reference`, nearest first; equal distances keep their input order.
// Every index must be less than the number of vertices.
void order_vertices_by_distance(std::vector<std::size_t>& indices, std::span<const Point2> vertices, Point2 reference);

// The smallest axis-aligned box holding the points; all 0 for no point.
struct Extent2 {
    double min_x = 0;
    double min_y = 0;
    double max_x = 0;
    double max_y = 0;
};
Extent2 point_extent(std::span<const Point2> points);

// Half the sum of x_i·y_(i+1) − x_(i+1)·y_i over all edges, the closing one included.
double signed_area(std::span<const Point2> polygon);

// Reverses a clockwise list (negative signed area); zero area keeps the order.
void orient_ccw(std::vector<Point2>& polygon);

// Drops every point closer than 1e-6 in both coordinates to the last point kept.
void dedup_points(std::vector<Point2>& polygon);

// A simple polygon: at least three points, an area of at least 1e-9, no edge
// shorter than 1e-9 in both coordinates and no two edges that properly cross.
// A vertex on another edge and collinear overlapping edges do not count.
bool is_simple_polygon(std::span<const Point2> polygon);

// Ear clipping of a simple polygon, in either orientation: n − 2 triangles,
// fewer when collinear or doubled vertices are dropped. An outline that admits
// no ear (a self-crossing one) gives the triangles found until then.
std::vector<Triangle> triangulate_polygon(std::span<const Point2> polygon);

// The area in mm² that the two polygons share (0 when they only touch).
double polygon_overlap_area(std::span<const Point2> a, std::span<const Point2> b);

// The outline with each usable hole (more than two points, non-zero area)
// bridged in from its rightmost point to the nearest outline point it can see,
// then triangulated. A hole that sees no outline point is left out.
MeshWithHoles triangulate_with_holes(std::span<const Point2> outer, std::span<const std::vector<Point2>> holes);

// Whether the point lies inside the polygon or on its boundary.
bool point_in_polygon(std::span<const Point2> polygon, double x, double y);

namespace poly_detail {
// `is_simple_polygon` and `triangulate_polygon` by plain scans of every edge
// pair and of the whole outline for each ear, whatever the size. For large
// polygons those use an index of the points instead, with the same results.
bool is_simple_polygon_by_scan(std::span<const Point2> polygon);
std::vector<Triangle> triangulate_polygon_by_scan(std::span<const Point2> polygon);
}  // namespace poly_detail

}  // namespace vq
