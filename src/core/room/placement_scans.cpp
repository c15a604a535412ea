/*
 * Reads built parts and project items and turns them into plain geometry: height gaps inside a
 * cabinet, plan quadrilaterals, plan boxes and points. A cabinet's parts are measured in its own
 * frame, and `part_plan_box` carries them into the room through `element_frame`. Cabinets and
 * appliances take their footprints from `footprint_quad` instead, without looking at built parts.
 * The functions keep no state, so they can be called in any order.
 */
#include "room/placement_scans.h"

#include <algorithm>
#include <cmath>
#include <compare>

#include "construction/free_part_helpers.h"
#include "finishing/walls.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace placement_scans_impl {

// The first match in part order wins. An excluded side is passed over, so a later side of the same
// role can still be found.
const BuiltPart* first_side(std::span<const BuiltPart> parts, PartRole role) {
    for (const BuiltPart& part : parts) {
        if (part.role == role && !part.excluded) return &part;
    }
    return nullptr;
}

bool bounds_a_niche(PartRole role, bool ignore_mobile_shelves) {
    switch (role) {
        case PartRole::Top:
        case PartRole::Bottom:
        case PartRole::FixedShelf:
            return true;
        case PartRole::MobileShelf:
            return !ignore_mobile_shelves;
        default:
            return false;
    }
}

}  // namespace placement_scans_impl

std::vector<Niche> cabinet_niches(std::span<const BuiltPart> parts, bool ignore_mobile_shelves) {
    using namespace placement_scans_impl;
    const BuiltPart* left = first_side(parts, PartRole::LeftSide);
    const BuiltPart* right = first_side(parts, PartRole::RightSide);
    if (!left || !right) return {};
    // One upright anywhere empties the result, since the niches below are taken to run from side
    // to side.
    for (const BuiltPart& part : parts) {
        if (part.role == PartRole::Upright) return {};
    }
    // The inner faces: the left side's largest x and the right side's smallest.
    const double xl = part_bounds(*left).max[0];
    const double xr = part_bounds(*right).min[0];
    // The middle between the sides. Very large values are halved before they are added, because
    // their sum would overflow to infinity.
    const double m = std::fabs(xl) > 8.988465674311579e307 || std::fabs(xr) > 8.988465674311579e307 ? xl / 2 + xr / 2
                                                                                                    : (xl + xr) / 2;
    std::vector<HeightSpan> spans;
    for (const BuiltPart& part : parts) {
        if (part.excluded || !bounds_a_niche(part.role, ignore_mobile_shelves)) continue;
        const PartBounds b = part_bounds(part);
        // Only parts that cross the middle line count, so a shelf covering just one edge of the
        // cabinet bounds nothing.
        if (b.min[0] <= m && m <= b.max[0]) spans.push_back({b.min[1], b.max[1]});
    }
    // A niche needs a part below and a part above.
    if (spans.size() < 2) return {};
    sort_spans_by_start(spans);
    std::vector<Niche> niches;
    for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
        // The gap runs from the top of one part to the bottom of the next, and 1 mm or less is no
        // niche. Spans 0–18, 300–318 and 700–718 give the niches 18–300 and 318–700. This relies
        // on the sort just above.
        if (spans[i + 1].bottom - spans[i].top > 1) niches.push_back({xl, xr, spans[i].top, spans[i + 1].bottom});
    }
    return niches;
}

void sort_spans_by_start(std::vector<HeightSpan>& spans) {
    // A plain `<` is no valid ordering once a NaN is present, which `std::stable_sort` does not
    // allow; the total order places NaN too. Parts with equal bottoms stay in part order.
    std::stable_sort(spans.begin(), spans.end(), [](const HeightSpan& a, const HeightSpan& b) {
        return std::strong_order(a.bottom, b.bottom) < 0;
    });
}

PlanFrame element_frame(const CabinetBuild& element) {
    return PlanFrame::of(element.position[0], element.position[2], element.rotation_y_deg);
}

PlanBox part_plan_box(const CabinetBuild& element, const BuiltPart& part) {
    const PlanFrame frame = element_frame(element);
    const PartBounds b = part_bounds(part);
    // The corners go round the rectangle, so the quadrilateral stays a proper outline after the
    // turn. Heights need only the element's y added, as the turn is about the vertical axis.
    return {{frame.to_plan(b.min[0], b.min[2]), frame.to_plan(b.max[0], b.min[2]), frame.to_plan(b.max[0], b.max[2]),
             frame.to_plan(b.min[0], b.max[2])},
            b.min[1] + element.position[1],
            b.max[1] + element.position[1]};
}

std::vector<PlanBox> flat_panel_parts(std::span<const CabinetBuild> elements) {
    std::vector<PlanBox> boxes;
    for (const CabinetBuild& element : elements) {
        for (const BuiltPart& part : element.parts) {
            if (part.role == PartRole::FreePanelPart && lies_flat(part)) boxes.push_back(part_plan_box(element, part));
        }
    }
    return boxes;
}

PlanQuad appliance_footprint(const Appliance& a) {
    return footprint_quad(a.position.x, a.position.z, a.width, a.depth, a.rotation_y_deg);
}

PlanQuad cabinet_footprint(const Cabinet& c) {
    return footprint_quad(c.placement.position.x, c.placement.position.z, c.width, c.depth, c.placement.rotation_y_deg);
}

PlanPoint appliance_centre(const Appliance& a) {
    const auto c = appliance_footprint(a);
    // The mean of the four corners is the centre at any rotation, whereas the appliance's position
    // is only its reference corner.
    return {(c[0].x + c[1].x + c[2].x + c[3].x) / 4, (c[0].z + c[1].z + c[2].z + c[3].z) / 4};
}

std::vector<PlanQuad> tall_unit_footprints(const Project& project) {
    std::vector<PlanQuad> footprints;
    for (const Cabinet& c : project.cabinets) {
        if (c.placement.position.y < 300 && c.height >= 1500) footprints.push_back(cabinet_footprint(c));
    }
    for (const Appliance& a : project.appliances) {
        if (a.position.y < 300 && a.height >= 1500) footprints.push_back(appliance_footprint(a));
    }
    return footprints;
}

// Works for corners listed in either turning direction, but needs a convex quadrilateral. With
// corners (0,0), (600,0), (600,600), (0,600), the point (300,300) gives positive products
// throughout; (700,300) gives 180000 on the first edge and −60000 on the second, so it is outside.
bool point_in_footprint(const PlanQuad& c, PlanPoint p) {
    int sign = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const PlanPoint& a = c[i];
        const PlanPoint& b = c[(i + 1) % 4];
        const double cross = (p.z - a.z) * (b.x - a.x) - (p.x - a.x) * (b.z - a.z);
        if (std::fabs(cross) < 1e-6) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

std::vector<PlanPoint> water_points(const Project& project) {
    std::vector<PlanPoint> points;
    if (!project.room) return points;
    const Room& room = *project.room;
    for (const Obstacle& o : room.obstacles) {
        if (o.kind != ObstacleKind::Water) continue;
        // The position along the wall comes from the clamped obstacle, the depth from the obstacle
        // itself.
        const ObstacleClamp c = clamp_obstacle(o, room);
        const WallFrame w = wall_frame(room, o.wall);
        const double along = c.offset + c.width / 2;
        // Half the depth, measured from the wall along its normal: an obstacle of depth 0 gives a
        // point 2.5 mm off the wall line.
        const double out = std::max(o.depth, 5.0) / 2;
        points.push_back({w.start.x + w.direction.x * along + w.normal.x * out,
                          w.start.z + w.direction.z * along + w.normal.z * out});
    }
    return points;
}

std::vector<PlacedParts> placed_parts_of(std::span<const CabinetBuild> elements) {
    std::vector<PlacedParts> placed;
    placed.reserve(elements.size());
    for (const CabinetBuild& e : elements) placed.push_back({e.parts, e.position, e.rotation_y_deg});
    return placed;
}

std::string placement_text(std::string_view french, std::initializer_list<std::string_view> values) {
    // The text is translated with its placeholders still in it, then filled, so the lookup does
    // not depend on the values.
    return fill_placeholders(translate(french, current_language()), values);
}

std::string whole_mm_text(double value) { return format_number(std::round(value)); }

}  // namespace vq
