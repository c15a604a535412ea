/*
 * Decides whether plan polygons meet by projecting both on the normal of each edge: one axis on
 * which the projections stay apart is enough to say no. The swing check builds on that test. It
 * first keeps the swing inside the room, then compares it with the footprints whose height range
 * it shares. The worktop search does not use polygons: it turns flat parts into intervals along
 * the appliance's width and merges them outward from its centre. Nothing is stored between calls.
 */
#include "finishing/overlap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "construction/free_part_helpers.h"
#include "finishing/walls.h"
#include "geom/plan_frame.h"

namespace vq {

namespace {

// Starts inverted, so the first projected point sets both ends; with no point it stays inverted.
struct AxisRange {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
};

AxisRange project_on_axis(std::span<const PlanPoint> points, double ax, double az) {
    AxisRange r;
    for (const PlanPoint& p : points) {
        const double v = p.x * ax + p.z * az;
        r.lo = std::min(r.lo, v);
        r.hi = std::max(r.hi, v);
    }
    return r;
}

// True when an edge of `edges` gives an axis along which the two sets are
// separated by at least `margin`.
bool separated_by_edges(std::span<const PlanPoint> edges, std::span<const PlanPoint> a, std::span<const PlanPoint> b,
                        double margin) {
    const std::size_t n = edges.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PlanPoint& p = edges[i];
        const PlanPoint& q = edges[(i + 1) % n];
        const double ex = q.x - p.x;
        const double ez = q.z - p.z;
        const double len = std::hypot(ex, ez);
        // An edge this short has no usable direction and dividing by its length would spoil the
        // axis. The negated test also skips a length that is not a number.
        if (!(len >= 1e-9)) continue;
        const double ax = -ez / len;
        const double az = ex / len;
        const AxisRange ra = project_on_axis(a, ax, az);
        const AxisRange rb = project_on_axis(b, ax, az);
        // With margin 1, ranges 0 to 600 and 599.5 to 1200 count as apart, since 600 <= 600.5.
        // With margin -5, a gap of 3 mm still counts as a meeting, since 600 <= 598 fails.
        if (ra.hi <= rb.lo + margin || rb.hi <= ra.lo + margin) return true;
    }
    return false;
}

// The edges of both sets must be tried, as the separating axis may come from either one.
// Projections do not see hollows, so a shape lying in the notch of a concave polygon counts as
// overlapping it.
bool point_sets_overlap(std::span<const PlanPoint> a, std::span<const PlanPoint> b, double margin) {
    return !separated_by_edges(a, a, b, margin) && !separated_by_edges(b, a, b, margin);
}

}  // namespace

bool footprints_overlap(const std::array<PlanPoint, 4>& a, const std::array<PlanPoint, 4>& b, double margin) {
    return point_sets_overlap(a, b, margin);
}

bool polygons_overlap(std::span<const PlanPoint> a, std::span<const PlanPoint> b) {
    // Two empty polygons pass this line and, having no edge to separate them, are reported as
    // overlapping.
    if (a.empty() != b.empty()) return false;
    return point_sets_overlap(a, b, 1.0);
}

bool swing_area_is_clear(const Room* room, std::span<const PlanPoint> swing, double bottom, double top,
                         std::uint32_t element, std::span<const ElementFootprint> footprints,
                         std::span<const LowFootprint> low_footprints) {
    if (room && !swing.empty()) {
        // Starts at 1 because point 0 is the hinge, which may lie on the wall itself.
        for (std::size_t i = 1; i < swing.size(); ++i) {
            if (!point_in_room(*room, swing[i].x, swing[i].z, 1.0)) return false;
        }
    }
    for (const ElementFootprint& f : footprints) {
        // Height ranges that merely touch do not clash: a swing starting at 720 clears an element
        // whose top is 720.
        if (f.element == element || f.bottom >= top || bottom >= f.top) continue;
        if (polygons_overlap(swing, f.polygon)) return false;
    }
    for (const LowFootprint& f : low_footprints) {
        // With no bottom given, the footprint counts as reaching down without end. It carries no
        // element number either, so those of the swinging element are not left out here.
        if (bottom >= f.top) continue;
        if (polygons_overlap(swing, f.polygon)) return false;
    }
    return true;
}

std::optional<std::pair<double, double>> worktop_span_at(const Appliance& appliance,
                                                         std::span<const PlacedParts> elements, double top) {
    const PlanFrame own = PlanFrame::of(appliance.position.x, appliance.position.z, appliance.rotation_y_deg);
    std::vector<std::pair<double, double>> intervals;
    for (const PlacedParts& element : elements) {
        const PlanFrame frame = PlanFrame::of(element.position[0], element.position[2], element.rotation_y_deg);
        for (const BuiltPart& part : element.parts) {
            if (part.role != PartRole::FreePanelPart || !lies_flat(part)) continue;
            const PartBounds b = part_bounds(part);
            const double part_top = b.max[1] + element.position[1];
            if (!(std::fabs(part_top - top) <= 3)) continue;
            double lx_min = std::numeric_limits<double>::infinity();
            double lx_max = -lx_min;
            double lz_min = lx_min;
            double lz_max = -lx_min;
            // The corners go from the part's element to the plan, then into the appliance's frame.
            // For a part turned relative to the appliance, the interval is that of its enclosing
            // box.
            for (const auto& [px, pz] : {std::pair{b.min[0], b.min[2]}, std::pair{b.max[0], b.min[2]},
                                         std::pair{b.max[0], b.max[2]}, std::pair{b.min[0], b.max[2]}}) {
                const PlanPoint local = own.to_local(frame.to_plan(px, pz));
                lx_min = std::min(lx_min, local.x);
                lx_max = std::max(lx_max, local.x);
                lz_min = std::min(lz_min, local.z);
                lz_max = std::max(lz_max, local.z);
            }
            // The part must reach more than 1 mm into the appliance's depth; one that only touches
            // its back or front line is ignored.
            if (lz_max > 1 && lz_min < appliance.depth - 1) intervals.emplace_back(lx_min, lx_max);
        }
    }
    const double centre = appliance.width / 2;
    const auto first = std::find_if(intervals.begin(), intervals.end(),
                                    [&](const auto& i) { return i.first <= centre && centre <= i.second; });
    if (first == intervals.end()) return std::nullopt;
    double lo = first->first;
    double hi = first->second;
    // The intervals are unsorted, so passes repeat until nothing grows. From 0 to 600 with the
    // list 1205 to 1800, 603 to 1200, the first pass reaches 1200 and the second 1800. Requiring
    // an actual extension is what ends the loop.
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [a, b] : intervals) {
            if (a <= hi + 5 && b >= lo - 5 && (a < lo || b > hi)) {
                lo = std::min(lo, a);
                hi = std::max(hi, b);
                changed = true;
            }
        }
    }
    return std::pair{lo, hi};
}

}  // namespace vq
