#pragma once
// The plan footprint of an item: a rectangle from its reference corner (x, z),
// its width along (cos a, −sin a) and its depth along (sin a, cos a), a being
// its turn about the vertical axis in degrees. Corners in the order P0 (the
// reference), P1 (along the width), P2 (the far corner), P3 (along the depth).

#include <array>
#include <span>

#include "model/common.h"

namespace vq {

using PlanQuad = std::array<PlanPoint, 4>;

PlanQuad footprint_quad(double x, double z, double width, double depth, double rotation_deg);

// Smallest and largest x and z of the four corners.
struct PlanExtent {
    double min_x = 0;
    double max_x = 0;
    double min_z = 0;
    double max_z = 0;

    bool operator==(const PlanExtent&) const = default;
};
PlanExtent quad_bounds(const PlanQuad& quad);
// The same over any list of points; all zero for none.
PlanExtent plan_bounds(std::span<const PlanPoint> points);

}  // namespace vq
