#pragma once
// Small computations of corner-cabinet construction: the outline of a corner
// panel cut parallel to the diagonal front, the weight of a door from its
// material's density, and the mapping of a point of an arm into the cabinet.

#include <array>
#include <vector>

#include "geom/point.h"

namespace vq {

struct BuiltPart;
struct MaterialLibrary;

struct CornerOutline {
    std::array<Point2, 5> outline;  // relative to (x0, y0)
    double y_cut = 0;               // where the cut meets x = x1
    double x_cut = 0;               // where the cut meets y = y1
};

// The rectangle x0..x1 × y0..y1 with its corner (x1, y1) cut by the line
// through p1 and p2 moved `offset` to the left of the direction p1 → p2. The
// diagonal must be neither horizontal nor vertical.
CornerOutline cut_corner_outline(double x0, double x1, double y0, double y1, Point2 p1, Point2 p2, double offset);

// Volume × density of the library panel named like the door's material (650
// kg/m³ when there is none) plus the hinge chart's `handle_kg`.
double door_weight_kg(const MaterialLibrary& library, const BuiltPart& door);

// A point (a, b, c) of an arm's own coordinates in the cabinet's, with (p, q,
// r) taken from the cabinet when the mapper is made.
struct ArmPointMapper {
    double p = 0;
    double q = 0;
    double r = 0;
    bool second_arm = false;

    std::array<double, 3> operator()(double a, double b, double c) const;
};

// (p − q, a + b, r − c).
ArmPointMapper first_arm_point(double p, double q, double r);
// (p − c, a + b, q − r).
ArmPointMapper second_arm_point(double p, double q, double r);

}  // namespace vq
