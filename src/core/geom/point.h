#pragma once

namespace vq {

// A point of the plane, in millimetres.
struct Point2 {
    double x = 0;
    double y = 0;

    bool operator==(const Point2&) const = default;
};

}  // namespace vq
