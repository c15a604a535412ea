#pragma once
// Whether a plinth runs in front of a stretch of a row along x: one of its
// segments along x covers the whole stretch (within half a millimetre).

#include <algorithm>
#include <cmath>

#include "model/plinth.h"

namespace vq::test {

inline bool plinth_runs_along_x(const Plinth& plinth, double from, double to) {
    return std::ranges::any_of(plinth.segments, [&](const PlinthSegment& s) {
        return std::fabs(s.z0 - s.z1) < 0.5 && std::min(s.x0, s.x1) <= from + 0.5 && std::max(s.x0, s.x1) >= to - 0.5;
    });
}

}  // namespace vq::test
