#pragma once
// Small scans of the built elements and the room that appliance placement
// and the kitchen checks share: free niches inside a cabinet, the flat
// worktop parts, the tall units standing on the floor, plan boxes of parts
// and footprints of appliances.

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "construction/placed_parts.h"
#include "geom/plan_box.h"
#include "geom/plan_frame.h"
#include "model/appliance.h"
#include "model/cabinet_build.h"
#include "model/common.h"
#include "model/project.h"
#include "room/plan_quad.h"

namespace vq {

// A free opening inside a cabinet, between the inner faces of its sides and
// between two horizontal parts, in the cabinet's frame (mm).
struct Niche {
    double x_min = 0;
    double x_max = 0;
    double y_min = 0;
    double y_max = 0;

    bool operator==(const Niche&) const = default;
};

// The niches of one built cabinet, from the bottom up. None when a side is
// missing (or of an excluded material) or when the cabinet has an upright or
// a rear rail. Mobile shelves bound niches unless `ignore_mobile_shelves`.
std::vector<Niche> cabinet_niches(std::span<const BuiltPart> parts, bool ignore_mobile_shelves);

// A part's height range in its cabinet's frame.
struct HeightSpan {
    double bottom = 0;
    double top = 0;

    bool operator==(const HeightSpan&) const = default;
};

// Stable sort by bottom, in the total order of floating-point numbers.
void sort_spans_by_start(std::vector<HeightSpan>& spans);

// The plan box in the room of every flat free-panel part (a worktop piece),
// element after element and part after part, with its height range.
std::vector<PlanBox> flat_panel_parts(std::span<const CabinetBuild> elements);

// Footprints of the cabinets, then of the appliances, standing below 300 mm
// and at least 1500 mm high, in project order.
std::vector<PlanQuad> tall_unit_footprints(const Project& project);

// The frame of a built element in the plan.
PlanFrame element_frame(const CabinetBuild& element);

// A part's bounding box in the room: its corners (min x, min z), (max x,
// min z), (max x, max z), (min x, max z) carried into the plan, and its
// height range raised by the element's height.
PlanBox part_plan_box(const CabinetBuild& element, const BuiltPart& part);

// The appliance's and the cabinet's width × depth rectangles in the plan.
PlanQuad appliance_footprint(const Appliance& appliance);
PlanQuad cabinet_footprint(const Cabinet& cabinet);

// The centre of that rectangle.
PlanPoint appliance_centre(const Appliance& appliance);

// Whether the point lies in the quadrilateral: the cross products of every
// edge with the point share one sign, those below 1e-6 in size not counted
// (a point on an edge lies inside).
bool point_in_footprint(const PlanQuad& corners, PlanPoint point);

// The water supply points of the room: the centres of its water obstacles'
// plan rectangles (depth taken at least 5 mm), in room order; none without a room.
std::vector<PlanPoint> water_points(const Project& project);

// Views of the elements' parts with their placements, for the worktop searches.
std::vector<PlacedParts> placed_parts_of(std::span<const CabinetBuild> elements);

// The French text translated into the current language and filled.
std::string placement_text(std::string_view french, std::initializer_list<std::string_view> values = {});

// A length rounded to the whole millimetre (halves away from zero) and written
// by `format_number`.
std::string whole_mm_text(double value);

}  // namespace vq
