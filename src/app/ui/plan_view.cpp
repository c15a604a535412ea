#include "app/ui/plan_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vq {

ImVec2 plan_to_screen(const PlanView& view, ImVec2 rect_min, PlanPoint p) {
    const auto dx = static_cast<float>(p.x - view.origin.x);
    const auto dz = static_cast<float>(p.z - view.origin.z);
    return {rect_min.x + dx * view.scale, rect_min.y + dz * view.scale};
}

PlanPoint screen_to_plan(const PlanView& view, ImVec2 rect_min, ImVec2 screen) {
    const float x = (screen.x - rect_min.x) / view.scale;
    const float z = (screen.y - rect_min.y) / view.scale;
    return {view.origin.x + static_cast<double>(x), view.origin.z + static_cast<double>(z)};
}

float plan_area_height(PlanPoint box_min, PlanPoint box_max, float scale) {
    const double depth = box_max.z - box_min.z + 1200.0;
    return std::clamp(static_cast<float>(depth * scale), 260.0f, 560.0f);
}

FittedPlan fit_plan_view(PlanPoint box_min, PlanPoint box_max, float available_width) {
    FittedPlan fitted;
    fitted.width = std::max(available_width, 160.0f);
    const double scale =
        std::min(fitted.width / (box_max.x - box_min.x + 1200.0), 560.0 / (box_max.z - box_min.z + 1200.0));
    fitted.view.scale = static_cast<float>(scale);
    fitted.view.origin = {box_min.x - 600.0, box_min.z - 600.0};
    fitted.height = plan_area_height(box_min, box_max, fitted.view.scale);
    return fitted;
}

PlanBounds plan_points_box(std::span<const PlanPoint> points, double margin) {
    PlanBounds box;
    if (points.empty()) return box;
    constexpr double inf = std::numeric_limits<double>::infinity();
    box.min = {inf, inf};
    box.max = {-inf, -inf};
    for (const PlanPoint& p : points) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.z, p.z)};
    }
    box.min = {box.min.x - margin, box.min.z - margin};
    box.max = {box.max.x + margin, box.max.z + margin};
    return box;
}

}  // namespace vq
