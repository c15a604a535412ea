#pragma once
// The frame of an element placed in the plan: its origin (x, z) and its turn
// about the vertical axis. A point (lx, lz) of the element's own frame, lx
// along its width and lz from its back towards its front, lies in the plan at
// (x + lx·cos θ + lz·sin θ, z − lx·sin θ + lz·cos θ).

#include <cmath>
#include <numbers>

#include "geom/point.h"

namespace vq {

struct PlanFrame {
    double x = 0;
    double z = 0;
    double cos_r = 1;
    double sin_r = 0;

    static PlanFrame of(double x, double z, double rotation_y_deg) {
        const double r = rotation_y_deg * std::numbers::pi / 180.0;
        return {x, z, std::cos(r), std::sin(r)};
    }

    PlanPoint to_plan(double lx, double lz) const {
        return {x + lx * cos_r + lz * sin_r, z - lx * sin_r + lz * cos_r};
    }

    // The element's own coordinates of a plan point.
    PlanPoint to_local(PlanPoint p) const {
        const double dx = p.x - x;
        const double dz = p.z - z;
        return {dx * cos_r - dz * sin_r, dx * sin_r + dz * cos_r};
    }
};

}  // namespace vq
