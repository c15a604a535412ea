#pragma once
// Boxes in the plan: four corners in order around the box and a height range.

#include <array>

#include "geom/point.h"

namespace vq {

struct PlanBox {
    std::array<PlanPoint, 4> corners{};
    double bottom = 0;
    double top = 0;

    bool operator==(const PlanBox&) const = default;
};

}  // namespace vq
