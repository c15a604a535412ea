#pragma once

namespace vq {

// A point of the plane, in millimetres.
struct Point2 {
    double x = 0;
    double y = 0;

    bool operator==(const Point2&) const = default;
};

// A point in 3-D, in millimetres: X width, Y height, Z depth.
struct V3 {
    double x = 0;
    double y = 0;
    double z = 0;

    bool operator==(const V3&) const = default;
};

// A point of the floor plan, in millimetres: x across, z in depth.
struct PlanPoint {
    double x = 0;
    double z = 0;

    bool operator==(const PlanPoint&) const = default;
};

}  // namespace vq
