#include "poly.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>

#include "panic.h"

namespace vq {

namespace {
double cross(Point2 a, Point2 b) { return a.x * b.y - a.y * b.x; }
Point2 operator-(Point2 a, Point2 b) { return {a.x - b.x, a.y - b.y}; }

void make_counter_clockwise(std::vector<Point2>& polygon) {
    if (polygon.size() >= 2 && signed_area(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
}

void make_clockwise(std::vector<Point2>& polygon) {
    if (polygon.size() >= 2 && signed_area(polygon) > 0) std::reverse(polygon.begin(), polygon.end());
}

// P in the triangle (a, b, c), boundary included; a point equal to a corner does not count.
bool in_triangle(Point2 p, Point2 a, Point2 b, Point2 c) {
    if (p == a || p == b || p == c) return false;
    return cross(b - a, p - a) >= -1e-9 && cross(c - b, p - b) >= -1e-9 && cross(a - c, p - c) >= -1e-9;
}

// Which side of the line through a and b the point lies on: 1 left, -1 right, 0 on it (within 1e-9).
int side(Point2 a, Point2 b, Point2 p) {
    const double c = cross(b - a, p - a);
    return c > 1e-9 ? 1 : c < -1e-9 ? -1 : 0;
}

bool properly_crosses(Point2 h, Point2 i, Point2 l, Point2 m) {
    const int hs = side(l, m, h), is = side(l, m, i), ls = side(h, i, l), ms = side(h, i, m);
    return hs != 0 && is != 0 && hs != is && ls != 0 && ms != 0 && ls != ms;
}

bool crosses_any_edge(Point2 h, Point2 i, std::span<const Point2> polygon) {
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        if (properly_crosses(h, i, polygon[k], polygon[(k + 1) % polygon.size()])) return true;
    }
    return false;
}

// Whether p lies on the segment from a to b (on its line within 1e-9), its
// ends counted only when `ends`.
bool on_segment(Point2 a, Point2 b, Point2 p, bool ends) {
    if (side(a, b, p) != 0) return false;
    const Point2 ab = b - a, ap = p - a;
    const double t = ab.x * ap.x + ab.y * ap.y;
    const double length = ab.x * ab.x + ab.y * ab.y;
    return ends ? t >= 0 && t <= length : t > 0 && t < length;
}

// Whether a corner of the polygon other than the two ends lies on the segment
// from h to i, strictly between them: a segment may cross a polygon there
// without properly crossing any of its edges.
bool passes_through_corner(Point2 h, Point2 i, std::span<const Point2> polygon) {
    return std::any_of(polygon.begin(), polygon.end(),
                       [&](Point2 p) { return p != h && p != i && on_segment(h, i, p, false); });
}

// Whether the segment from h to i cuts across the polygon: through an edge or a corner.
bool cuts_across(Point2 h, Point2 i, std::span<const Point2> polygon) {
    return crosses_any_edge(h, i, polygon) || passes_through_corner(h, i, polygon);
}

constexpr std::size_t no_item = static_cast<std::size_t>(-1);

// Below this many points, plain scans take less time than building an index.
constexpr std::size_t indexed_from = 32;

bool is_finite(const Extent2& box) {
    return std::isfinite(box.min_x) && std::isfinite(box.min_y) && std::isfinite(box.max_x) && std::isfinite(box.max_y);
}

Extent2 padded(Extent2 box, double pad) { return {box.min_x - pad, box.min_y - pad, box.max_x + pad, box.max_y + pad}; }

// Items bucketed by the cells of a uniform grid, about one cell per item, so
// that a search near a place visits the items near it instead of all of them.
// Where the items' boxes would fill the cells more than some times over (long
// edges across a fine grid) the grid is made coarser, so that its size stays
// in proportion to the items'. An item whose box is not finite is kept apart
// and visited by every search.
class CellGrid {
public:
    CellGrid(std::span<const Extent2> boxes, Extent2 extent) : extent_(extent), count_(boxes.size()) {
        const double width = extent.max_x - extent.min_x;
        const double height = extent.max_y - extent.min_y;
        const std::size_t most_entries = 16 * count_ + 1024;
        for (double n = static_cast<double>(std::max<std::size_t>(count_, 1));; n = std::floor(n / 4)) {
            columns_ = rows_ = 1;
            if (width > 0 && height > 0) {
                columns_ = static_cast<std::size_t>(std::clamp(std::round(std::sqrt(n * width / height)), 1.0, n));
                rows_ = static_cast<std::size_t>(std::clamp(std::ceil(n / static_cast<double>(columns_)), 1.0, n));
            } else if (width > 0) {
                columns_ = static_cast<std::size_t>(n);
            } else if (height > 0) {
                rows_ = static_cast<std::size_t>(n);
            }
            cell_width_ = width / static_cast<double>(columns_);
            cell_height_ = height / static_cast<double>(rows_);
            if (n <= 1 || entries(boxes) <= most_entries) break;
        }
        std::vector<std::size_t> counts(columns_ * rows_ + 1, 0);
        for (std::size_t i = 0; i < count_; ++i) {
            if (!is_finite(boxes[i])) {
                loose_.push_back(i);
                continue;
            }
            for_cells(boxes[i], [&](std::size_t cell) { ++counts[cell + 1]; });
        }
        for (std::size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
        first_ = counts;
        items_.resize(counts.back());
        for (std::size_t i = 0; i < count_; ++i) {
            if (is_finite(boxes[i])) for_cells(boxes[i], [&](std::size_t cell) { items_[counts[cell]++] = i; });
        }
    }

    // Calls `found` with every item whose cells the box meets (an item of
    // several cells may come more than once) and every item kept apart, or with
    // every item once for a box that is not finite; stops at the first true.
    template <class Found>
    bool any_near(const Extent2& box, Found&& found) const {
        return any_in_rows(
            box,
            [&](double, double) {
                return std::pair{box.min_x, box.max_x};
            },
            found);
    }

    // The same for the triangle grown by `pad` on every side, row by row of
    // cells, so that a long thin triangle visits the cells along it only.
    template <class Found>
    bool any_near(const std::array<Point2, 3>& triangle, double pad, Found&& found) const {
        const Extent2 box = padded(point_extent(triangle), pad);
        const auto x_range = [&](double low, double high) {
            // The triangle's extent in x between two levels, widened by the pad.
            low -= pad;
            high += pad;
            double from = std::numeric_limits<double>::infinity();
            double to = -from;
            const auto take = [&](double x) {
                from = std::min(from, x);
                to = std::max(to, x);
            };
            for (std::size_t i = 0; i < 3; ++i) {
                const Point2 u = triangle[i], v = triangle[(i + 1) % 3];
                if (u.y >= low && u.y <= high) take(u.x);
                for (const double level : {low, high}) {
                    if ((u.y - level) * (v.y - level) < 0) take(u.x + (level - u.y) * (v.x - u.x) / (v.y - u.y));
                }
            }
            return std::pair{from - pad, to + pad};
        };
        return any_in_rows(box, x_range, found);
    }

private:
    // The number of cells the finite boxes cover, all counted.
    std::size_t entries(std::span<const Extent2> boxes) const {
        std::size_t total = 0;
        for (const Extent2& box : boxes) {
            if (is_finite(box))
                total += (column(box.max_x) - column(box.min_x) + 1) * (row(box.max_y) - row(box.min_y) + 1);
        }
        return total;
    }

    std::size_t cell_of(double v, double origin, double size, std::size_t cells) const {
        if (cells == 1) return 0;
        const double t = (v - origin) / size;
        if (!(t > 0)) return 0;
        if (t >= static_cast<double>(cells - 1)) return cells - 1;
        return static_cast<std::size_t>(t);
    }
    std::size_t column(double x) const { return cell_of(x, extent_.min_x, cell_width_, columns_); }
    std::size_t row(double y) const { return cell_of(y, extent_.min_y, cell_height_, rows_); }

    // Calls `visit` with each cell the finite box meets.
    template <class Visit>
    void for_cells(const Extent2& box, Visit&& visit) const {
        for (std::size_t r = row(box.min_y); r <= row(box.max_y); ++r) {
            for (std::size_t c = column(box.min_x); c <= column(box.max_x); ++c) visit(r * columns_ + c);
        }
    }

    // `found` over the loose items, then over the items of the cells of each
    // row of the box between the columns of `x_range(low, high)`, the part of
    // the box in that row; every item once when the box is not finite.
    template <class XRange, class Found>
    bool any_in_rows(const Extent2& box, XRange&& x_range, Found&& found) const {
        if (!is_finite(box)) {
            for (std::size_t i = 0; i < count_; ++i) {
                if (found(i)) return true;
            }
            return false;
        }
        for (std::size_t i : loose_) {
            if (found(i)) return true;
        }
        const double infinity = std::numeric_limits<double>::infinity();
        for (std::size_t r = row(box.min_y); r <= row(box.max_y); ++r) {
            const double low = r == 0 ? -infinity : extent_.min_y + static_cast<double>(r) * cell_height_;
            const double high = r + 1 == rows_ ? infinity : extent_.min_y + static_cast<double>(r + 1) * cell_height_;
            const auto [from, to] = x_range(std::max(low, box.min_y), std::min(high, box.max_y));
            if (!(from <= to)) continue;
            for (std::size_t c = column(from); c <= column(to); ++c) {
                const std::size_t cell = r * columns_ + c;
                for (std::size_t k = first_[cell]; k < first_[cell + 1]; ++k) {
                    if (found(items_[k])) return true;
                }
            }
        }
        return false;
    }

    Extent2 extent_;
    std::size_t count_;
    std::size_t columns_ = 1;
    std::size_t rows_ = 1;
    double cell_width_ = 0;
    double cell_height_ = 0;
    std::vector<std::size_t> first_;
    std::vector<std::size_t> items_;
    std::vector<std::size_t> loose_;
};

// The extent of the finite points and a margin that takes in the rounding of
// the side tests at their size.
struct Frame {
    Extent2 extent;
    double pad = 0;
};

Frame finite_frame(std::span<const Point2> points) {
    Frame frame;
    bool any = false;
    double largest = 0;
    for (const Point2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!any) frame.extent = {p.x, p.y, p.x, p.y};
        any = true;
        frame.extent.min_x = std::min(frame.extent.min_x, p.x);
        frame.extent.min_y = std::min(frame.extent.min_y, p.y);
        frame.extent.max_x = std::max(frame.extent.max_x, p.x);
        frame.extent.max_y = std::max(frame.extent.max_y, p.y);
        largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
    }
    frame.pad = 1e-6 * (largest + 1);
    return frame;
}

// Ear clipping that cuts, at each step, the first ear in outline order, as a
// scan from the start of the outline would, without scanning: each vertex
// keeps its state between cuts. A cut changes the triangles of its two
// neighbours only, and can free just the vertices it was found to block; a
// vertex not cut never blocks more, since the triangles of the others do not
// change.
class EarClipper {
public:
    // `order`: the polygon's indices in counter-clockwise order.
    EarClipper(std::span<const Point2> polygon, std::vector<std::size_t> order)
        : polygon_(polygon),
          order_(std::move(order)),
          count_(order_.size()),
          points_(ordered_points()),
          frame_(finite_frame(points_)),
          grid_(point_boxes(), frame_.extent),
          remaining_(count_),
          before_(count_),
          after_(count_),
          present_(count_, true),
          ear_(count_, false),
          blocker_(count_, no_item),
          blocked_first_(count_, no_item),
          blocked_next_(count_, no_item),
          blocked_before_(count_, no_item) {
        for (std::size_t r = 0; r < count_; ++r) {
            before_[r] = (r + count_ - 1) % count_;
            after_[r] = (r + 1) % count_;
        }
        for (std::size_t r = 0; r < count_; ++r) evaluate(r);
    }

    std::vector<Triangle> run() {
        std::vector<Triangle> triangles;
        while (remaining_ > 3) {
            while (!ears_.empty() && !(present_[ears_.top()] && ear_[ears_.top()])) ears_.pop();
            if (!ears_.empty()) {
                const std::size_t r = ears_.top();
                ears_.pop();
                triangles.push_back({order_[before_[r]], order_[r], order_[after_[r]]});
                cut(r);
                continue;
            }
            // No ear left: drop the first vertex lying on the line of its neighbours, if any.
            std::size_t flat = no_item;
            for (std::size_t r = 0; r < count_ && flat == no_item; ++r) {
                if (!present_[r]) continue;
                const Point2 a = point(before_[r]), b = point(r), d = point(after_[r]);
                if (std::fabs(cross(d - a, b - a)) <= 1e-9) flat = r;
            }
            if (flat == no_item) break;
            cut(flat);
        }
        if (remaining_ == 3) {
            Triangle last{};
            std::size_t k = 0;
            for (std::size_t r = 0; r < count_; ++r) {
                if (present_[r]) last[k++] = order_[r];
            }
            triangles.push_back(last);
        }
        return triangles;
    }

private:
    Point2 point(std::size_t r) const { return points_[r]; }

    std::vector<Point2> ordered_points() const {
        std::vector<Point2> points(count_);
        for (std::size_t r = 0; r < count_; ++r) points[r] = polygon_[order_[r]];
        return points;
    }

    std::vector<Extent2> point_boxes() const {
        std::vector<Extent2> boxes(count_);
        for (std::size_t r = 0; r < count_; ++r) boxes[r] = {points_[r].x, points_[r].y, points_[r].x, points_[r].y};
        return boxes;
    }

    // Every point the in-triangle test may take in lies in this triangle grown
    // by the pad: the test's margin of 1e-9 on each side's cross product moves
    // the corners out by ε = 1e-9 / (twice the area) in barycentric terms
    // (twice that is taken), and the pad covers rounding.
    std::array<Point2, 3> search_triangle(Point2 a, Point2 b, Point2 d, double twice_area) const {
        const double eps = 2e-9 / twice_area;
        return {{
            {a.x + eps * (2 * a.x - b.x - d.x), a.y + eps * (2 * a.y - b.y - d.y)},
            {b.x + eps * (2 * b.x - a.x - d.x), b.y + eps * (2 * b.y - a.y - d.y)},
            {d.x + eps * (2 * d.x - a.x - b.x), d.y + eps * (2 * d.y - a.y - b.y)},
        }};
    }

    void unlink(std::size_t r) {
        const std::size_t w = blocker_[r];
        if (w == no_item) return;
        if (blocked_before_[r] == no_item) {
            blocked_first_[w] = blocked_next_[r];
        } else {
            blocked_next_[blocked_before_[r]] = blocked_next_[r];
        }
        if (blocked_next_[r] != no_item) blocked_before_[blocked_next_[r]] = blocked_before_[r];
        blocker_[r] = blocked_next_[r] = blocked_before_[r] = no_item;
    }

    void link(std::size_t r, std::size_t w) {
        blocker_[r] = w;
        blocked_next_[r] = blocked_first_[w];
        if (blocked_first_[w] != no_item) blocked_before_[blocked_first_[w]] = r;
        blocked_first_[w] = r;
    }

    // Whether the vertex at place r is an ear now: convex, and no other vertex
    // left in its triangle; else the vertex found in it is recorded.
    void evaluate(std::size_t r) {
        unlink(r);
        ear_[r] = false;
        const std::size_t p = before_[r], q = after_[r];
        const Point2 a = point(p), b = point(r), d = point(q);
        const double twice_area = cross(b - a, d - a);
        if (!(twice_area > 1e-9)) return;
        std::size_t found = no_item;
        grid_.any_near(search_triangle(a, b, d, twice_area), frame_.pad, [&](std::size_t o) {
            if (!present_[o] || o == p || o == r || o == q || !in_triangle(point(o), a, b, d)) return false;
            found = o;
            return true;
        });
        if (found != no_item) {
            link(r, found);
            return;
        }
        ear_[r] = true;
        ears_.push(r);
    }

    void cut(std::size_t r) {
        present_[r] = false;
        --remaining_;
        unlink(r);
        const std::size_t p = before_[r], q = after_[r];
        after_[p] = q;
        before_[q] = p;
        for (std::size_t x = blocked_first_[r]; x != no_item;) {
            const std::size_t next = blocked_next_[x];
            evaluate(x);
            x = next;
        }
        evaluate(p);
        evaluate(q);
    }

    std::span<const Point2> polygon_;
    std::vector<std::size_t> order_;
    std::size_t count_;
    std::vector<Point2> points_;  // in counter-clockwise order
    Frame frame_;
    CellGrid grid_;
    std::size_t remaining_;
    std::vector<std::size_t> before_;
    std::vector<std::size_t> after_;
    std::vector<char> present_;
    std::vector<char> ear_;
    // The vertex found in each vertex's triangle, and, for each vertex, the
    // list of those it was found in.
    std::vector<std::size_t> blocker_;
    std::vector<std::size_t> blocked_first_;
    std::vector<std::size_t> blocked_next_;
    std::vector<std::size_t> blocked_before_;
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> ears_;
};

// Sutherland–Hodgman: the part of `subject` inside the counter-clockwise triangle.
std::vector<Point2> clip_to_triangle(std::vector<Point2> subject, const std::array<Point2, 3>& triangle) {
    for (std::size_t e = 0; e < 3 && !subject.empty(); ++e) {
        const Point2 v = triangle[e];
        const Point2 w = triangle[(e + 1) % 3];
        const Point2 n{v.y - w.y, w.x - v.x};
        const double k = n.x * v.x + n.y * v.y;
        std::vector<Point2> kept;
        for (std::size_t i = 0; i < subject.size(); ++i) {
            const Point2 c = subject[i];
            const Point2 d = subject[(i + 1) % subject.size()];
            const double ec = n.x * c.x + n.y * c.y - k;
            const double fd = n.x * d.x + n.y * d.y - k;
            const auto crossing = [&] {
                const double r = ec / (ec - fd);
                return Point2{c.x + r * (d.x - c.x), c.y + r * (d.y - c.y)};
            };
            if (ec >= 0) {
                kept.push_back(c);
                if (fd < 0) kept.push_back(crossing());
            } else if (fd >= 0) {
                kept.push_back(crossing());
            }
        }
        subject = std::move(kept);
    }
    return subject;
}
}  // namespace

void order_vertices_by_distance(std::vector<std::size_t>& indices, std::span<const Point2> vertices, Point2 reference) {
    for (std::size_t index : indices) {
        if (index >= vertices.size()) panic("vertex index out of range");
    }
    auto key = [&](std::size_t index) {
        const double dx = vertices[index].x - reference.x;
        const double dy = vertices[index].y - reference.y;
        const double xx = dx * dx;
        const double yy = dy * dy;
        return xx + yy;
    };
    // NaN keys (NaN coordinates) would break the sort's ordering contract;
    // they are put after every number so that the order stays consistent.
    std::stable_sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
        const double ka = key(a);
        const double kb = key(b);
        return ka < kb || (!std::isnan(ka) && std::isnan(kb));
    });
}

}  // namespace vq

namespace vq {

Extent2 point_extent(std::span<const Point2> points) {
    if (points.empty()) return {};
    Extent2 e{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point2& p : points) {
        e.min_x = std::min(e.min_x, p.x);
        e.min_y = std::min(e.min_y, p.y);
        e.max_x = std::max(e.max_x, p.x);
        e.max_y = std::max(e.max_y, p.y);
    }
    return e;
}

double signed_area(std::span<const Point2> polygon) {
    double sum = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point2 a = polygon[i];
        const Point2 b = polygon[(i + 1) % polygon.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return 0.5 * sum;
}

void orient_ccw(std::vector<Point2>& polygon) {
    if (signed_area(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
}

void dedup_points(std::vector<Point2>& polygon) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        if (kept > 0 && !(std::fabs(polygon[i].x - polygon[kept - 1].x) >= 1e-6 ||
                          std::fabs(polygon[i].y - polygon[kept - 1].y) >= 1e-6)) {
            continue;
        }
        polygon[kept++] = polygon[i];
    }
    polygon.resize(kept);
}

namespace poly_detail {

bool is_simple_polygon_by_scan(std::span<const Point2> polygon) {
    const std::size_t n = polygon.size();
    if (n <= 2 || !(std::fabs(signed_area(polygon)) >= 1e-9)) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Point2 p = polygon[i];
        const Point2 q = polygon[(i + 1) % n];
        if (std::fabs(q.x - p.x) < 1e-9 && std::fabs(q.y - p.y) < 1e-9) return false;
        // Edge n − 1 shares the first point of edge 0.
        const std::size_t last = i == 0 ? n - 1 : n;
        for (std::size_t j = i + 2; j < last; ++j) {
            if (properly_crosses(p, q, polygon[j], polygon[(j + 1) % n])) return false;
        }
    }
    return true;
}

std::vector<Triangle> triangulate_polygon_by_scan(std::span<const Point2> polygon) {
    const std::size_t n = polygon.size();
    std::vector<Triangle> triangles;
    if (n < 3) return triangles;
    std::vector<std::size_t> work(n);
    for (std::size_t i = 0; i < n; ++i) work[i] = i;
    if (signed_area(polygon) < 0) std::reverse(work.begin(), work.end());
    const std::size_t max_passes = n * n;
    for (std::size_t pass = 0; work.size() > 3 && pass < max_passes; ++pass) {
        const std::size_t m = work.size();
        bool removed = false;
        for (std::size_t c = 0; c < m && !removed; ++c) {
            const std::size_t prev = work[(c + m - 1) % m], cur = work[c], next = work[(c + 1) % m];
            const Point2 a = polygon[prev], b = polygon[cur], d = polygon[next];
            if (!(cross(b - a, d - a) > 1e-9)) continue;
            const bool blocked = std::any_of(work.begin(), work.end(), [&](std::size_t other) {
                return other != prev && other != cur && other != next && in_triangle(polygon[other], a, b, d);
            });
            if (blocked) continue;
            triangles.push_back({prev, cur, next});
            work.erase(work.begin() + static_cast<std::ptrdiff_t>(c));
            removed = true;
        }
        if (removed) continue;
        for (std::size_t c = 0; c < m && !removed; ++c) {
            const Point2 a = polygon[work[(c + m - 1) % m]], b = polygon[work[c]], d = polygon[work[(c + 1) % m]];
            if (std::fabs(cross(d - a, b - a)) <= 1e-9) {
                work.erase(work.begin() + static_cast<std::ptrdiff_t>(c));
                removed = true;
            }
        }
        if (!removed) break;
    }
    if (work.size() == 3) triangles.push_back({work[0], work[1], work[2]});
    return triangles;
}

}  // namespace poly_detail

bool is_simple_polygon(std::span<const Point2> polygon) {
    const std::size_t n = polygon.size();
    if (n < indexed_from) return poly_detail::is_simple_polygon_by_scan(polygon);
    if (!(std::fabs(signed_area(polygon)) >= 1e-9)) return false;
    const Frame frame = finite_frame(polygon);
    std::vector<Extent2> boxes(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point2 p = polygon[i];
        const Point2 q = polygon[(i + 1) % n];
        if (std::fabs(q.x - p.x) < 1e-9 && std::fabs(q.y - p.y) < 1e-9) return false;
        boxes[i] = padded({std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)}, frame.pad);
    }
    // Only edges whose boxes meet can cross: each edge is tested against the
    // later ones near it, neither its neighbours nor twice the same.
    const CellGrid grid(boxes, frame.extent);
    std::vector<std::size_t> tested_with(n, no_item);
    for (std::size_t i = 0; i < n; ++i) {
        const Point2 p = polygon[i];
        const Point2 q = polygon[(i + 1) % n];
        const bool crossed = grid.any_near(boxes[i], [&](std::size_t j) {
            if (j <= i + 1 || (i == 0 && j == n - 1) || tested_with[j] == i) return false;
            tested_with[j] = i;
            return properly_crosses(p, q, polygon[j], polygon[(j + 1) % n]);
        });
        if (crossed) return false;
    }
    return true;
}

std::vector<Triangle> triangulate_polygon(std::span<const Point2> polygon) {
    const std::size_t n = polygon.size();
    if (n < indexed_from) return poly_detail::triangulate_polygon_by_scan(polygon);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (signed_area(polygon) < 0) std::reverse(order.begin(), order.end());
    return EarClipper(polygon, std::move(order)).run();
}

double polygon_overlap_area(std::span<const Point2> a, std::span<const Point2> b) {
    std::vector<Point2> first(a.begin(), a.end());
    std::vector<Point2> second(b.begin(), b.end());
    make_counter_clockwise(first);
    make_counter_clockwise(second);
    double total = 0;
    for (const Triangle& t : triangulate_polygon(first)) {
        const std::vector<Point2> clipped = clip_to_triangle(second, {first[t[0]], first[t[1]], first[t[2]]});
        if (clipped.size() <= 2) continue;
        total += std::fabs(signed_area(clipped));
    }
    return total;
}

namespace {

// A hole's corner on the outline (a cut-out in the inner corner of an
// inset) would hold the joined outline at a second place beside its bridge,
// which the ear clipping does not untangle: such a corner is drawn a
// thousandth of a millimetre inside its hole, towards the hole's middle.
void keep_off_outline(std::vector<Point2>& hole, std::span<const Point2> outline) {
    constexpr double step = 1e-3;
    Point2 middle{0, 0};
    for (const Point2& p : hole)
        middle = {middle.x + p.x / static_cast<double>(hole.size()), middle.y + p.y / static_cast<double>(hole.size())};
    for (Point2& p : hole) {
        bool on_outline = false;
        for (std::size_t k = 0; k < outline.size() && !on_outline; ++k) {
            const Point2 a = outline[k];
            on_outline = p == a || on_segment(a, outline[(k + 1) % outline.size()], p, true);
        }
        if (!on_outline) continue;
        const Point2 in = middle - p;
        const double length = std::hypot(in.x, in.y);
        if (length > 2 * step) p = {p.x + in.x / length * step, p.y + in.y / length * step};
    }
}

}  // namespace

MeshWithHoles triangulate_with_holes(std::span<const Point2> outer, std::span<const std::vector<Point2>> holes) {
    MeshWithHoles mesh;
    mesh.points.assign(outer.begin(), outer.end());
    make_counter_clockwise(mesh.points);
    std::vector<std::vector<Point2>> usable;
    for (const std::vector<Point2>& hole : holes) {
        if (hole.size() <= 2 || !(std::fabs(signed_area(hole)) > 1e-9)) continue;
        usable.push_back(hole);
        make_clockwise(usable.back());
        keep_off_outline(usable.back(), mesh.points);
    }
    const auto greatest_x = [](const std::vector<Point2>& hole) {
        double x = hole.front().x;
        for (const Point2& p : hole) x = std::max(x, p.x);
        return x;
    };
    std::stable_sort(usable.begin(), usable.end(), [&](const std::vector<Point2>& p, const std::vector<Point2>& q) {
        return greatest_x(p) > greatest_x(q);
    });
    for (std::size_t h = 0; h < usable.size(); ++h) {
        const std::vector<Point2>& hole = usable[h];
        std::size_t bridge = 0;
        for (std::size_t i = 1; i < hole.size(); ++i) {
            if (hole[i].x >= hole[bridge].x) bridge = i;
        }
        const Point2 from = hole[bridge];
        if (mesh.points.empty()) continue;
        std::vector<std::size_t> candidates(mesh.points.size());
        for (std::size_t i = 0; i < candidates.size(); ++i) candidates[i] = i;
        order_vertices_by_distance(candidates, mesh.points, from);
        const auto visible = std::find_if(candidates.begin(), candidates.end(), [&](std::size_t k) {
            const Point2 to = mesh.points[k];
            // A bridge that cut through its own hole, by an edge or by a
            // corner (along a diagonal), would join the outline across the
            // opening; one through another corner would touch the outline there.
            if (cuts_across(from, to, hole)) return false;
            if (cuts_across(from, to, mesh.points)) return false;
            for (std::size_t later = h + 1; later < usable.size(); ++later) {
                if (cuts_across(from, to, usable[later])) return false;
            }
            return true;
        });
        if (visible == candidates.end()) continue;
        const std::size_t k = *visible;
        std::vector<Point2> splice;
        splice.reserve(hole.size() + 2);
        for (std::size_t i = 0; i < hole.size(); ++i) splice.push_back(hole[(bridge + i) % hole.size()]);
        splice.push_back(from);
        splice.push_back(mesh.points[k]);
        mesh.points.insert(mesh.points.begin() + static_cast<std::ptrdiff_t>(k + 1), splice.begin(), splice.end());
    }
    mesh.triangles = triangulate_polygon(mesh.points);
    return mesh;
}

bool point_in_polygon(std::span<const Point2> polygon, double x, double y) {
    if (polygon.empty()) return false;
    bool inside = false;
    std::size_t j = polygon.size() - 1;
    for (std::size_t i = 0; i < polygon.size(); j = i++) {
        const Point2& pi = polygon[i];
        const Point2& pj = polygon[j];
        const double cross = (y - pj.y) * (pi.x - pj.x) - (x - pj.x) * (pi.y - pj.y);
        if (std::fabs(cross) < 1e-9 && x >= std::min(pi.x, pj.x) - 1e-9 && x <= std::max(pi.x, pj.x) + 1e-9 &&
            y >= std::min(pi.y, pj.y) - 1e-9 && y <= std::max(pi.y, pj.y) + 1e-9)
            return true;
        if ((y < pj.y) != (y < pi.y) && x < (y - pi.y) * (pj.x - pi.x) / (pj.y - pi.y) + pi.x) inside = !inside;
    }
    return inside;
}

}  // namespace vq
