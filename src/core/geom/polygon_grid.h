#pragma once
// A polygon's edges filed in a grid of cells over its bounds: what lies near
// a point or a box is found among the edges of a few cells, not among all of
// them. A room of thousands of walls would otherwise have each test of each
// label go through every wall.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "geom/point.h"

namespace vq {

class PolygonGrid {
public:
    explicit PolygonGrid(std::span<const Point2> polygon);

    std::size_t size() const { return points_.size(); }  // the polygon's corners

    // What `point_in_polygon` tells of the point (on an edge counts as
    // inside), from the edges of its row of cells at its right.
    bool contains(double x, double y) const;

    // Whether `meets` holds for an edge (its two ends, in the polygon's
    // order) near the box from `min` to `max`: every edge whose bounds meet
    // the box is asked once, and some others of the cells around it may be.
    bool any_edge_near(Point2 min, Point2 max, const std::function<bool(Point2, Point2)>& meets) const;

private:
    // The cells' columns or rows from `low` to `high` along one axis, within
    // the grid; empty when outside it.
    struct Span {
        std::size_t first = 1, last = 0;
    };
    Span columns_of(double low, double high) const;
    Span rows_of(double low, double high) const;
    // The same along the axis whose `count` cells begin at `origin`.
    Span cells_of(double low, double high, double origin, std::size_t count) const;
    // Whether `meets` holds for an edge of the cells, each edge asked once.
    bool any_edge_in(Span columns, Span rows, const std::function<bool(std::uint32_t)>& meets) const;

    std::vector<Point2> points_;
    double left_ = 0, top_ = 0, cell_ = 1;
    std::size_t columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> cell_starts_;   // the edges of cell c: edges_[cell_starts_[c] .. cell_starts_[c + 1])
    std::vector<std::uint32_t> edges_;         // an edge i runs from point i to point i + 1 (the last to the first)
    mutable std::vector<std::uint32_t> seen_;  // the query that last asked about each edge
    mutable std::uint32_t query_ = 0;
};

}  // namespace vq
