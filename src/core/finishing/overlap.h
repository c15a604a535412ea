#pragma once
// Overlap tests between plan footprints, the clear swing of a front, and the
// worktop surface under an appliance.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "construction/placed_parts.h"
#include "model/appliance.h"
#include "model/common.h"
#include "model/room.h"

namespace vq {

// How many other elements one element is found to meet, at most, by the
// checks and the worktop joints: elements stacked by the thousand in one
// place (a damaged or hand-made file) would otherwise give findings and
// joints in the square of their number, more than the memory holds.
inline constexpr std::size_t most_meetings_told = 20;

// Separating-axis test of two quadrilaterals: false when some edge's normal
// separates them by at least `margin` (a positive margin ignores contact and
// overlaps up to it, a negative one also reports near misses).
bool footprints_overlap(const std::array<PlanPoint, 4>& a, const std::array<PlanPoint, 4>& b, double margin);

// The same test over every edge of two closed polygons, margin 1 mm. An empty
// polygon overlaps nothing unless both are empty.
bool polygons_overlap(std::span<const PlanPoint> a, std::span<const PlanPoint> b);

// The footprint of another element that a swing may hit.
struct ElementFootprint {
    std::vector<PlanPoint> polygon;
    double bottom = 0;
    double top = 0;
    std::uint32_t element = 0;
};

// A low footprint (plinths, worktops…) that only its top matters for.
struct LowFootprint {
    std::vector<PlanPoint> polygon;
    double top = 0;
};

// Whether a front's swing stays in the room (every point but the hinge within
// 1 mm) and clear of the other elements' footprints in its height range.
bool swing_area_is_clear(const Room* room, std::span<const PlanPoint> swing, double bottom, double top,
                         std::uint32_t element, std::span<const ElementFootprint> footprints,
                         std::span<const LowFootprint> low_footprints);

// The stretch (from, to) along the appliance's width, from its origin, of the
// flat free-item parts whose top lies within 3 mm of `top`, starting from one
// under the appliance's centre line and joining neighbours within 5 mm; none
// when no such part lies under the centre line.
std::optional<std::pair<double, double>> worktop_span_at(const Appliance& appliance,
                                                         std::span<const PlacedParts> elements, double top);

}  // namespace vq
