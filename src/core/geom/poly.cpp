#include "poly.h"

#include <algorithm>
#include <cmath>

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

bool is_simple_polygon(std::span<const Point2> polygon) {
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

std::vector<Triangle> triangulate_polygon(std::span<const Point2> polygon) {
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

MeshWithHoles triangulate_with_holes(std::span<const Point2> outer, std::span<const std::vector<Point2>> holes) {
    MeshWithHoles mesh;
    mesh.points.assign(outer.begin(), outer.end());
    make_counter_clockwise(mesh.points);
    std::vector<std::vector<Point2>> usable;
    for (const std::vector<Point2>& hole : holes) {
        if (hole.size() <= 2 || !(std::fabs(signed_area(hole)) > 1e-9)) continue;
        usable.push_back(hole);
        make_clockwise(usable.back());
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
            // A bridge that cut through its own hole would join the outline across the opening.
            if (crosses_any_edge(from, to, hole)) return false;
            if (crosses_any_edge(from, to, mesh.points)) return false;
            for (std::size_t later = h + 1; later < usable.size(); ++later) {
                if (crosses_any_edge(from, to, usable[later])) return false;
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
