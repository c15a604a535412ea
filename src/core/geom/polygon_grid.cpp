/*
 * Sorts a polygon's edges into a uniform grid once, at construction, then answers point and box
 * queries from the cells they touch. The constructor sizes the cells from the bounds and lists
 * each edge in the cells its bounding box meets. Building and querying both turn coordinates into
 * cell ranges through `cells_of`, so an edge and a query whose ranges overlap share a cell.
 * Queries run through `any_edge_in`, which stamps edges in mutable members, so calls on one grid
 * must not overlap, whether between threads or from inside `meets`.
 */
#include "geom/polygon_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vq {

namespace polygon_grid_detail {

// The on-edge tolerance of `point_in_polygon`, and a margin beyond it when
// cells are looked up, so that an edge it counts is never in a cell left out.
constexpr double edge_tolerance = 1e-9;
constexpr double lookup_margin = 1e-6;
constexpr std::size_t most_cells_per_side = 512;

}  // namespace polygon_grid_detail

using namespace polygon_grid_detail;

PolygonGrid::PolygonGrid(std::span<const Point2> polygon) : points_(polygon.begin(), polygon.end()) {
    const std::size_t count = points_.size();
    seen_.assign(count, 0);
    if (count == 0) return;
    double left = points_[0].x, right = left, top = points_[0].y, bottom = top;
    bool finite = true;
    for (const Point2& p : points_) {
        finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    left_ = left;
    top_ = top;
    // About one cell per corner over a square. A 40 by 20 outline with 4 corners gives 2 per side
    // and cells of 20, hence 40 / 20 + 1 = 3 columns and 20 / 20 + 1 = 2 rows; the extra one takes
    // corners exactly on the far bound.
    const auto per_side =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(std::sqrt(count))), 1, most_cells_per_side);
    const double extent = std::max(right - left, bottom - top);
    cell_ = extent / static_cast<double>(per_side);
    // A corner or bounds out of reach of the arithmetic: one cell holds
    // every edge, and each query goes through them all.
    const bool usable = finite && std::isfinite(extent) && cell_ > 0;
    // Zero is the mark by which `cells_of` knows the single-cell grid. Corners that all coincide
    // end here too, since their extent is 0.
    if (!usable) cell_ = 0;
    columns_ = usable ? std::min(static_cast<std::size_t>((right - left) / cell_) + 1, per_side + 1) : 1;
    rows_ = usable ? std::min(static_cast<std::size_t>((bottom - top) / cell_) + 1, per_side + 1) : 1;

    // Each edge in every cell its bounds meet, counted first, then filed.
    cell_starts_.assign(columns_ * rows_ + 1, 0);
    const auto for_each_cell_of = [&](std::uint32_t edge, auto&& act) {
        const Point2 a = points_[edge], b = points_[(edge + 1) % count];
        const Span columns = columns_of(std::min(a.x, b.x), std::max(a.x, b.x));
        const Span rows = rows_of(std::min(a.y, b.y), std::max(a.y, b.y));
        for (std::size_t row = rows.first; row <= rows.last && rows.first <= rows.last; ++row) {
            for (std::size_t column = columns.first; column <= columns.last && columns.first <= columns.last; ++column)
                act(row * columns_ + column);
        }
    };
    for (std::uint32_t edge = 0; edge < count; ++edge)
        for_each_cell_of(edge, [&](std::size_t cell) { ++cell_starts_[cell + 1]; });
    // The counts sit one slot late, so the running sum turns them into starts: counts 2, 0, 3
    // become 0, 2, 2, 5, the last being the size of `edges_`.
    for (std::size_t cell = 0; cell < columns_ * rows_; ++cell) cell_starts_[cell + 1] += cell_starts_[cell];
    edges_.resize(cell_starts_.back());
    std::vector<std::uint32_t> filled(cell_starts_.begin(), cell_starts_.end() - 1);
    for (std::uint32_t edge = 0; edge < count; ++edge) {
        for_each_cell_of(edge, [&](std::size_t cell) { edges_[filled[cell]++] = edge; });
    }
}

PolygonGrid::Span PolygonGrid::cells_of(double low, double high, double origin, std::size_t count) const {
    if (cell_ == 0) return {0, 0};
    const double far_end = origin + static_cast<double>(count) * cell_;
    // The comparisons are negated so that a NaN bound gives the empty span.
    if (!(high >= origin - lookup_margin) || !(low <= far_end + lookup_margin)) return {};
    const auto at = [&](double position) {
        const double index = (position - origin) / cell_;
        if (!(index > 0)) return std::size_t{0};
        // Clamped before the cast, because converting a double beyond the integer's range is
        // undefined; `contains` passes the largest double as its right end.
        return index >= static_cast<double>(count - 1) ? count - 1 : static_cast<std::size_t>(index);
    };
    return {at(low), at(high)};
}

PolygonGrid::Span PolygonGrid::columns_of(double low, double high) const {
    return cells_of(low, high, left_, columns_);
}

PolygonGrid::Span PolygonGrid::rows_of(double low, double high) const { return cells_of(low, high, top_, rows_); }

bool PolygonGrid::any_edge_in(Span columns, Span rows, const std::function<bool(std::uint32_t)>& meets) const {
    if (columns.first > columns.last || rows.first > rows.last) return false;
    // A new stamp makes the earlier marks stale without clearing them. Once the counter wraps to
    // 0, old marks could match again, so they are wiped and counting restarts at 1.
    if (++query_ == 0) {
        std::ranges::fill(seen_, 0);
        query_ = 1;
    }
    for (std::size_t row = rows.first; row <= rows.last; ++row) {
        for (std::size_t column = columns.first; column <= columns.last; ++column) {
            const std::size_t cell = row * columns_ + column;
            for (std::uint32_t at = cell_starts_[cell]; at < cell_starts_[cell + 1]; ++at) {
                const std::uint32_t edge = edges_[at];
                if (seen_[edge] == query_) continue;
                seen_[edge] = query_;
                if (meets(edge)) return true;
            }
        }
    }
    return false;
}

bool PolygonGrid::contains(double x, double y) const {
    if (points_.empty()) return false;
    bool inside = false;
    // The edges that `point_in_polygon` counts lie at the point's right and
    // across its height, or hold it.
    const Span columns = columns_of(x - lookup_margin, std::numeric_limits<double>::max());
    const Span rows = rows_of(y - lookup_margin, y + lookup_margin);
    const bool on_edge = any_edge_in(columns, rows, [&](std::uint32_t edge) {
        const Point2& pj = points_[edge];
        const Point2& pi = points_[(edge + 1) % points_.size()];
        const double cross = (y - pj.y) * (pi.x - pj.x) - (x - pj.x) * (pi.y - pj.y);
        if (std::fabs(cross) < edge_tolerance && x >= std::min(pi.x, pj.x) - edge_tolerance &&
            x <= std::max(pi.x, pj.x) + edge_tolerance && y >= std::min(pi.y, pj.y) - edge_tolerance &&
            y <= std::max(pi.y, pj.y) + edge_tolerance)
            return true;
        // An edge covers heights from its lower end up to, but not including, its higher end, so a
        // level edge never reaches the division. In a square from 0 to 10, the point (4, 5) has
        // the right side crossing at 10, which flips `inside`, and the left at 0, which does not.
        if ((y < pj.y) != (y < pi.y) && x < (y - pi.y) * (pj.x - pi.x) / (pj.y - pi.y) + pi.x) inside = !inside;
        return false;
    });
    return on_edge || inside;
}

bool PolygonGrid::any_edge_near(Point2 min, Point2 max, const std::function<bool(Point2, Point2)>& meets) const {
    return any_edge_in(columns_of(min.x, max.x), rows_of(min.y, max.y),
                       [&](std::uint32_t edge) { return meets(points_[edge], points_[(edge + 1) % points_.size()]); });
}

}  // namespace vq
