#pragma once
// The free space around a cabinet that the room plan draws: from the middle
// of each side, how far it is to the nearest item, obstacle, opening
// keep-out zone or wall straight ahead.

#include <cstdint>
#include <vector>

#include "model/common.h"

namespace vq {

struct Project;

// One measured side: from the middle of the side (`start`) along its outward
// direction to `end`, `length` mm away; room plan coordinates.
struct SideGap {
    PlanPoint start;
    PlanPoint end;
    double length = 0;

    bool operator==(const SideGap&) const = default;
};

// The gaps of the left, right, front and back sides of the first cabinet with
// the id, in that order. A side is left out when something touches it (within
// 0.5 mm) or when nothing lies within 4000 mm. An unknown id gives none;
// without a room only the items and obstacles count.
std::vector<SideGap> cabinet_side_gaps(const Project& project, std::uint32_t cabinet_id);

}  // namespace vq
