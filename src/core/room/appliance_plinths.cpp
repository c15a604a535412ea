#include "room/appliance_plinths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "finishing/runs.h"
#include "room/plan_quad.h"

namespace vq {

namespace appliance_plinths_detail {

// A segment seen along its own axis.
struct SegmentAxis {
    bool along_x = true;
    double line = 0;
    double start = 0;
    double end = 0;
};

SegmentAxis axis_of(const PlinthSegment& s) {
    if (std::fabs(s.z0 - s.z1) < 0.5) return {true, s.z0, s.x0, s.x1};
    return {false, s.x0, s.z0, s.z1};
}

// The line in half-millimetre steps, halves away from zero; NaN as 0,
// beyond the range as the largest integer.
std::int64_t line_steps(double line) {
    const double r = std::round(line * 2);
    if (std::isnan(r)) return 0;
    if (r >= 9.2e18 || r <= -9.2e18) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(r);
}

// The line a segment of the run stands on: segments on one line join into
// one plinth, segments on another are another plinth.
struct PlinthLine {
    bool along_x = true;
    std::int64_t line = 0;
    bool flip = false;

    bool operator==(const PlinthLine&) const = default;
};

PlinthLine plinth_line(const PlinthSegment& s) {
    const SegmentAxis axis = axis_of(s);
    return {axis.along_x, line_steps(axis.line), s.flip};
}

bool segment_before(const PlinthSegment& a, const PlinthSegment& b) {
    const PlinthLine la = plinth_line(a);
    const PlinthLine lb = plinth_line(b);
    if (la.along_x != lb.along_x) return !la.along_x;
    if (la.line != lb.line) return la.line < lb.line;
    if (la.flip != lb.flip) return !la.flip;
    return total_less(axis_of(a).start, axis_of(b).start);
}

struct DishwasherBox {
    PlanExtent plan;
};

struct Span {
    double low = 0;
    double high = 0;
    std::size_t box = 0;
};

// The extents along the axis of the boxes whose cross extent overlaps the
// band around the line strictly, sorted by their start.
std::vector<Span> spans_near_line(std::span<const DishwasherBox> boxes, bool along_x, double line) {
    std::vector<Span> spans;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const DishwasherBox& box = boxes[i];
        const double cross_min = along_x ? box.plan.min_z : box.plan.min_x;
        const double cross_max = along_x ? box.plan.max_z : box.plan.max_x;
        if (!(cross_max > line - 150 && cross_min < line + 150)) continue;
        spans.push_back(along_x ? Span{box.plan.min_x, box.plan.max_x, i} : Span{box.plan.min_z, box.plan.max_z, i});
    }
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.low < b.low; });
    return spans;
}

// `crossed_by[i]` is the line of the segment that went on in front of box i,
// if one did: a segment on another line leaves that dishwasher alone, or a
// dishwasher between a run of tall units and a run of base units at other
// depths would have two plinths in front of it.
void extend_segment(PlinthSegment& segment, std::span<const DishwasherBox> boxes,
                    std::vector<std::optional<PlinthLine>>& crossed_by) {
    const SegmentAxis axis = axis_of(segment);
    if (std::isnan(axis.start) || std::isnan(axis.end) || axis.end < axis.start) return;
    const PlinthLine own = plinth_line(segment);
    std::vector<Span> spans = spans_near_line(boxes, axis.along_x, axis.line);
    std::erase_if(spans, [&](const Span& span) { return crossed_by[span.box] && *crossed_by[span.box] != own; });
    double s = axis.start;
    double e = axis.end;
    for (bool changed = true; changed;) {
        changed = false;
        for (const Span& span : spans) {
            if (span.low >= s - 0.5 && span.high > e + 0.5 && span.low <= e + 25) {
                e = span.high;
                crossed_by[span.box] = own;
                changed = true;
            }
            if (span.high <= e + 0.5 && span.low < s - 0.5 && span.high >= s - 25) {
                s = span.low;
                crossed_by[span.box] = own;
                changed = true;
            }
        }
    }
    for (double& limit : segment.limites) limit += axis.start - s;
    if (axis.along_x) {
        segment.x0 = s;
        segment.x1 = e;
    } else {
        segment.z0 = s;
        segment.z1 = e;
    }
}

void set_end(PlinthSegment& segment, double end) {
    if (axis_of(segment).along_x) {
        segment.x1 = end;
    } else {
        segment.z1 = end;
    }
}

}  // namespace appliance_plinths_detail

void sort_plinth_segments(std::vector<PlinthSegment>& segments) {
    // One stable order for any length: the same result as an insertion sort.
    std::stable_sort(segments.begin(), segments.end(), appliance_plinths_detail::segment_before);
}

void extend_plinth_over_dishwashers(std::span<const Appliance> appliances, Plinth& plinth) {
    using namespace appliance_plinths_detail;
    std::vector<DishwasherBox> boxes;
    for (const Appliance& a : appliances) {
        if (a.kind != ApplianceKind::Dishwasher || !(a.position.y < 300) || !(a.position.y + a.height <= 1200) ||
            a.integration == Integration::Encastrable) {
            continue;
        }
        boxes.push_back({quad_bounds(footprint_quad(a.position.x, a.position.z, a.width, a.depth, a.rotation_y_deg))});
    }
    std::vector<PlinthSegment> segments = std::move(plinth.segments);
    std::vector<std::optional<PlinthLine>> crossed_by(boxes.size());
    for (PlinthSegment& segment : segments) extend_segment(segment, boxes, crossed_by);
    sort_plinth_segments(segments);

    std::vector<PlinthSegment> merged;
    for (PlinthSegment& segment : segments) {
        if (!merged.empty()) {
            PlinthSegment& last = merged.back();
            const SegmentAxis a = axis_of(last);
            const SegmentAxis b = axis_of(segment);
            if (a.along_x == b.along_x && std::fabs(a.line - b.line) < 0.5 && last.flip == segment.flip &&
                b.start - a.end <= 25) {
                const double d = b.start - a.start;
                if (d > 1) last.limites.push_back(d);
                for (const double limit : segment.limites) last.limites.push_back(limit + d);
                set_end(last, std::max(a.end, b.end));
                continue;
            }
        }
        merged.push_back(std::move(segment));
    }
    plinth.segments = std::move(merged);
}

}  // namespace vq
