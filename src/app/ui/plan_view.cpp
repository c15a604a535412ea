/*
 * Maps between plan millimetres and screen points, and chooses the scale, origin and area size
 * that show a box of the plan with its margins. The two mappings undo each other up to float
 * rounding and need a non-zero scale.
 */
#include "app/ui/plan_view.h"

#include <algorithm>
#include <cmath>

namespace vq {

ImVec2 plan_to_screen(const RoomPlanView& view, ImVec2 rect_min, PlanPoint p) {
    const auto dx = static_cast<float>(p.x - view.origin.x);
    const auto dz = static_cast<float>(p.z - view.origin.z);
    return {rect_min.x + dx * view.scale, rect_min.y + dz * view.scale};
}

PlanPoint screen_to_plan(const RoomPlanView& view, ImVec2 rect_min, ImVec2 screen) {
    const float x = (screen.x - rect_min.x) / view.scale;
    const float z = (screen.y - rect_min.y) / view.scale;
    return {view.origin.x + static_cast<double>(x), view.origin.z + static_cast<double>(z)};
}

float plan_area_height(PlanPoint box_min, PlanPoint box_max, float scale, float label_room_y) {
    // The 1200 mm is the 600 mm margin on both sides.
    const double depth = box_max.z - box_min.z + 1200.0;
    return std::clamp(static_cast<float>(depth * scale) + 2 * label_room_y, 260.0f, 560.0f);
}

FittedPlan fit_plan_view(PlanPoint box_min, PlanPoint box_max, float available_width, ImVec2 label_room) {
    FittedPlan fitted;
    fitted.width = std::max(available_width, 160.0f);
    // The texts' room never takes more than half the drawing.
    const double across = std::max(fitted.width - 2 * label_room.x, fitted.width / 2);
    const double down = std::max(560.0f - 2 * label_room.y, 280.0f);
    // The tighter direction decides. A 4000 × 3000 box at 800 points wide without label room gives
    // min(800/5200, 560/4200) ≈ 0.133, so height limits it.
    const double scale = std::min(across / (box_max.x - box_min.x + 1200.0), down / (box_max.z - box_min.z + 1200.0));
    fitted.view.scale = static_cast<float>(scale);
    // The label room is in points, so it is divided by the scale to shift the origin in
    // millimetres.
    const double left = (fitted.width - across) / 2 / scale, top = label_room.y / scale;
    fitted.view.origin = {box_min.x - 600.0 - left, box_min.z - 600.0 - top};
    fitted.height = plan_area_height(box_min, box_max, fitted.view.scale, label_room.y);
    return fitted;
}

}  // namespace vq
