#pragma once
// What lies under the pointer on the top plan: cabinet footprints,
// appliances, decor objects, walls, obstacles and openings. The tests take
// a screen point, turn it into plan millimetres with the view and only read.

#include <imgui.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "app/ui/plan_view.h"
#include "geom/point.h"

namespace vq {

struct Appliance;
struct Obstacle;
struct Project;
struct Room;

// The view's mapping as the picking functions take it: the plan point
// `origin` is shown at the screen point `anchor`.
struct PlanTransform {
    ImVec2 anchor;
    float scale = 0.1f;
    PlanPoint origin;
};
PlanTransform plan_transform(const RoomPlanView& view, ImVec2 rect_min);
PlanPoint screen_to_plan(const PlanTransform& transform, ImVec2 screen);

using Quad = std::array<PlanPoint, 4>;

// Whether the point lies inside the four corners (on an edge counts as
// inside), whichever way they turn. Corners of no size hold their own point,
// corners along a line the points between them.
bool point_in_quad(PlanPoint p, const Quad& corners);

// The corners of a width × depth footprint standing at (x, z) turned by
// `rotation_deg`: (0, 0), (W, 0), (W, D), (0, D) of its own frame.
Quad footprint_corners(double width, double depth, double x, double z, double rotation_deg);

struct CabinetFootprint {
    std::uint32_t id = 0;
    Quad corners{};
};

struct DecorFootprint {
    Quad corners{};
    std::uint32_t id = 0;
    bool low = false;  // a flat object, such as a rug
};

// One per cabinet, in project order.
std::vector<CabinetFootprint> cabinet_footprints(const Project& project);
// One per decor object that is not hidden, in project order.
std::vector<DecorFootprint> decor_footprints(const Project& project);

enum class ApplianceClass : std::uint8_t { Standing, HobHoodSink };

std::optional<std::uint32_t> pick_cabinet(const PlanTransform& transform, std::span<const CabinetFootprint> cabinets,
                                          ImVec2 pointer);
std::optional<std::uint32_t> pick_appliance(const PlanTransform& transform, std::span<const Appliance> appliances,
                                            ImVec2 pointer, ApplianceClass kind_class);
// Objects standing up first; then nothing where a cabinet covers the point;
// then flat objects too.
std::optional<std::uint32_t> pick_decor_object(const PlanTransform& transform, std::span<const DecorFootprint> decor,
                                               std::span<const CabinetFootprint> cabinets, ImVec2 pointer);
// The first wall whose band (from `tolerance` inside the room to the
// thickness plus the tolerance behind its line) holds the point.
std::optional<std::uint16_t> pick_wall(const PlanTransform& transform, const Room& room, double tolerance,
                                       ImVec2 pointer);
// Obstacles first, then openings; kind None when nothing is there.
PlanSelection pick_obstacle_or_opening(const PlanTransform& transform, const Room& room, double tolerance,
                                       ImVec2 pointer);

// An obstacle's rectangle against the inner face of its wall, held within
// the wall and at least 5 mm deep: its start and end on the wall, then
// the same points out in the room.
Quad obstacle_plan_quad(const Room& room, const Obstacle& obstacle);

// The wall's thickness used in plan: its own or the room's, at least 10 mm.
double plan_wall_thickness(const Room& room, std::uint16_t wall);

}  // namespace vq
