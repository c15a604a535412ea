#pragma once
// The offcuts of a cutting plan that are worth keeping.

#include <span>
#include <string>
#include <vector>

#include "model/nesting_result.h"

namespace vq {

struct UsableOffcut {
    std::string material;  // the plan's material
    double width = 0;
    double height = 0;

    bool operator==(const UsableOffcut&) const = default;
};

// The offcuts of one plan whose shorter side exceeds the larger of the
// minimum size and 300 mm, once per sheet cut to their layout (once for a
// stock piece), largest area first (equal areas in sheet, then stock order).
std::vector<UsableOffcut> group_usable_offcuts(const NestingResult& plan, double min_size);

// The same over all plans, plans in order, then sorted once by area.
std::vector<UsableOffcut> usable_offcuts(std::span<const NestingResult> plans, double min_size);

}  // namespace vq
