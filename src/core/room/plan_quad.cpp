/*
 * Computes the turned rectangle an item covers in the plan, and the upright box around any set of
 * plan points.
 */
#include "room/plan_quad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vq {

// At 90°, a width of 600 and a depth of 300 give P1 at (x, z − 600), P2 at (x + 300, z − 600) and
// P3 at (x + 300, z).
PlanQuad footprint_quad(double x, double z, double width, double depth, double rotation_deg) {
    const double a = rotation_deg * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const PlanPoint p0{x, z};
    const PlanPoint p1{x + width * c, z - width * s};
    const PlanPoint p2{p1.x + depth * s, p1.z + depth * c};
    const PlanPoint p3{x + depth * s, z + depth * c};
    return {p0, p1, p2, p3};
}

PlanExtent plan_bounds(std::span<const PlanPoint> points) {
    if (points.empty()) return {};
    // Starts from the first point, not from zeros, which would pull the origin into the box.
    PlanExtent b{points[0].x, points[0].x, points[0].z, points[0].z};
    for (const PlanPoint& p : points) {
        b.min_x = std::min(b.min_x, p.x);
        b.max_x = std::max(b.max_x, p.x);
        b.min_z = std::min(b.min_z, p.z);
        b.max_z = std::max(b.max_z, p.z);
    }
    return b;
}

PlanExtent quad_bounds(const PlanQuad& quad) { return plan_bounds(quad); }

}  // namespace vq
