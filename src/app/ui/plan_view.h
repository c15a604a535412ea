#pragma once
// The top plan's view of the room: the mapping between plan millimetres and
// screen points, how the view is fitted around the room, and the element of
// the room picked in the plan, which the room form reads and writes too.

#include <imgui.h>

#include <cstdint>
#include <optional>

#include "format/lengths.h"
#include "geom/point.h"
#include "model/room.h"

namespace vq {

// The plan point shown at the top-left corner of the drawing rectangle, and
// the scale in points per millimetre.
struct RoomPlanView {
    PlanPoint origin;
    float scale = 0.1f;

    bool operator==(const RoomPlanView&) const = default;
};

// screen = rect min + (p − origin) × scale; the difference is taken in
// doubles, the product in floats.
ImVec2 plan_to_screen(const RoomPlanView& view, ImVec2 rect_min, PlanPoint p);
// The inverse: the division in floats, widened before the origin is added.
PlanPoint screen_to_plan(const RoomPlanView& view, ImVec2 rect_min, ImVec2 screen);

// The room element picked in the plan.
struct PlanSelection {
    enum Kind : std::int32_t { None = 0, Opening = 1, Obstacle = 2, Appliance = 3, Wall = 4 };
    std::int32_t kind = None;
    std::int64_t index = 0;

    bool operator==(const PlanSelection&) const = default;
};

// The view fitted around a box of the plan (min, max in mm) for a panel
// `available_width` points wide: the scale keeps 600 mm of margin on every
// side within the width (at least 160 points) and 560 points of height, and
// beyond it `label_room` points on either side (x) and above and below (y)
// for the walls' dimension texts.
struct FittedPlan {
    RoomPlanView view;
    float width = 160;   // of the drawing area, points
    float height = 260;  // of the drawing area, points
};
FittedPlan fit_plan_view(PlanPoint box_min, PlanPoint box_max, float available_width,
                         ImVec2 label_room = ImVec2(0, 0));
// The drawing area's height for a box under a scale: between 260 and 560 points.
float plan_area_height(PlanPoint box_min, PlanPoint box_max, float scale, float label_room_y = 0);

}  // namespace vq
