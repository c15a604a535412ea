#pragma once
// The plinth continues in front of integrated dishwashers as if they were
// cabinets: each straight segment of a run is lengthened across the
// dishwashers standing at its line within 25 mm of its ends, and segments
// that meet are joined, with their joints remembered.

#include <span>
#include <vector>

#include "model/appliance.h"
#include "model/plinth.h"

namespace vq {

// Extends the run's segments over the semi- or fully integrated dishwashers
// standing on the floor under the worktop (bottom below 300 mm, top at most
// 1200 mm), then sorts the segments and merges the contiguous ones (also when
// no dishwasher qualifies). Never fails.
void extend_plinth_over_dishwashers(std::span<const Appliance> appliances, Plinth& plinth);

// Stable sort: segments along z before those along x, then by line (in half
// millimetres), then `flip` false first, then by start.
void sort_plinth_segments(std::vector<PlinthSegment>& segments);

}  // namespace vq
