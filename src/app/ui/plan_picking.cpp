/*
 * Turns a pointer position into plan millimetres and finds the cabinet, appliance, decor object,
 * wall, obstacle or opening beneath it. The pickers convert the point once with screen_to_plan,
 * then go through their candidates and return at the first hit, or an empty result. Solid
 * footprints are tested as four corners with point_in_quad, while walls and openings are tested by
 * distance along and across the wall, with a separate calculation for curved ones. Nothing is
 * cached here, so footprint lists passed in are only as fresh as the caller's last build of them.
 */
#include "app/ui/plan_picking.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "finishing/walls.h"
#include "model/project.h"
#include "room/decor_objects.h"
#include "room/room_model.h"

namespace vq {

namespace plan_picking_detail {

double dot(PlanPoint a, PlanPoint b) { return a.x * b.x + a.z * b.z; }
PlanPoint minus(PlanPoint a, PlanPoint b) { return {a.x - b.x, a.z - b.z}; }

// Splits the kinds for pick_appliance: these three form the HobHoodSink class and every other kind
// counts as Standing.
bool hob_hood_or_sink(ApplianceKind kind) {
    return kind == ApplianceKind::Hob || kind == ApplianceKind::Hood || kind == ApplianceKind::Sink;
}

}  // namespace plan_picking_detail

PlanTransform plan_transform(const RoomPlanView& view, ImVec2 rect_min) { return {rect_min, view.scale, view.origin}; }

// Rebuilds a view from the transform so that the mapping itself stays in the plan view's own
// overload.
PlanPoint screen_to_plan(const PlanTransform& transform, ImVec2 screen) {
    return screen_to_plan(RoomPlanView{transform.origin, transform.scale}, transform.anchor, screen);
}

bool point_in_quad(PlanPoint p, const Quad& corners) {
    // Within the corners' bounds first: a footprint of no size (an empty
    // mesh's) or a flat one has edges that the sign test below leaves out,
    // and would otherwise hold every point, or every point of its line.
    constexpr double tolerance = 1e-9;
    const auto [least_x, most_x] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [least_z, most_z] = std::minmax({corners[0].z, corners[1].z, corners[2].z, corners[3].z});
    if (p.x < least_x - tolerance || p.x > most_x + tolerance || p.z < least_z - tolerance || p.z > most_z + tolerance)
        return false;
    // Each edge's cross product tells by its sign which side the point is on, and inside a convex
    // shape the signs agree whichever way the corners run. In the square (0,0), (10,0), (10,10),
    // (0,10) the point (5,5) gives 50 four times.
    int sign = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const PlanPoint a = corners[i];
        const PlanPoint b = corners[(i + 1) % 4];
        const double c = (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
        // A point on the edge's line, or an edge of no length, has no side and must not count
        // against the others.
        if (std::fabs(c) < tolerance) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign == 0) {
            sign = s;
        } else if (s != sign) {
            return false;
        }
    }
    return true;
}

// The footprint turns about its corner (x, z), not its centre. At 90 degrees a 600 × 500 footprint
// standing at (0, 0) gets the corners (0, 0), (0, -600), (500, -600) and (500, 0).
Quad footprint_corners(double width, double depth, double x, double z, double rotation_deg) {
    const double theta = rotation_deg * std::numbers::pi / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const auto local = [&](double u, double w) { return PlanPoint{x + u * c + w * s, z - u * s + w * c}; };
    return {local(0, 0), local(width, 0), local(width, depth), local(0, depth)};
}

// The height of the placement is left out, so cabinets standing one above the other give
// overlapping footprints and the picking order decides between them.
std::vector<CabinetFootprint> cabinet_footprints(const Project& project) {
    std::vector<CabinetFootprint> out;
    out.reserve(project.cabinets.size());
    for (const Cabinet& cabinet : project.cabinets) {
        const V3& p = cabinet.placement.position;
        out.push_back({cabinet.id, footprint_corners(cabinet.width, cabinet.depth, p.x, p.z,
                                                     cabinet.placement.rotation_y_deg)});
    }
    return out;
}

std::vector<DecorFootprint> decor_footprints(const Project& project) {
    std::vector<DecorFootprint> out;
    for (const DecorObject& object : project.decor) {
        // Skipping hidden objects shifts the positions in the list, so an entry is matched to its
        // object by id, not by index.
        if (object.hidden) continue;
        const V3 size = decor_model_size(project.decor_models, object.model, object.scale);
        out.push_back({footprint_corners(size.x, size.z, object.position.x, object.position.z, object.rotation_y_deg),
                       object.id, size.y < 30.0});
    }
    return out;
}

std::optional<std::uint32_t> pick_cabinet(const PlanTransform& transform, std::span<const CabinetFootprint> cabinets,
                                          ImVec2 pointer) {
    const PlanPoint p = screen_to_plan(transform, pointer);
    // Runs from the back, so that where footprints overlap the later entry in the list wins.
    for (auto it = cabinets.rbegin(); it != cabinets.rend(); ++it) {
        if (point_in_quad(p, it->corners)) return it->id;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> pick_appliance(const PlanTransform& transform, std::span<const Appliance> appliances,
                                            ImVec2 pointer, ApplianceClass kind_class) {
    const PlanPoint p = screen_to_plan(transform, pointer);
    const bool want_top = kind_class == ApplianceClass::HobHoodSink;
    for (auto it = appliances.rbegin(); it != appliances.rend(); ++it) {
        // Appliances of the other class are passed over even when they cover the point, so a
        // caller wanting both classes asks twice, in the order it prefers.
        if (plan_picking_detail::hob_hood_or_sink(it->kind) != want_top) continue;
        if (point_in_quad(p, footprint_corners(it->width, it->depth, it->position.x, it->position.z,
                                               it->rotation_y_deg)))
            return it->id;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> pick_decor_object(const PlanTransform& transform, std::span<const DecorFootprint> decor,
                                               std::span<const CabinetFootprint> cabinets, ImVec2 pointer) {
    const PlanPoint p = screen_to_plan(transform, pointer);
    // Low objects wait for the last pass: a rug must not hide what stands on it, nor be picked
    // through a cabinet.
    for (auto it = decor.rbegin(); it != decor.rend(); ++it) {
        if (!it->low && point_in_quad(p, it->corners)) return it->id;
    }
    for (const CabinetFootprint& cabinet : cabinets) {
        if (point_in_quad(p, cabinet.corners)) return std::nullopt;
    }
    for (auto it = decor.rbegin(); it != decor.rend(); ++it) {
        if (point_in_quad(p, it->corners)) return it->id;
    }
    return std::nullopt;
}

// The offset and width come from clamp_obstacle rather than from the obstacle itself, so the
// picked area stays within the wall even when the stored values run past it.
Quad obstacle_plan_quad(const Room& room, const Obstacle& obstacle) {
    const ObstacleClamp clamp = clamp_obstacle(obstacle, room);
    const double depth = std::max(obstacle.depth, 5.0);
    const WallFrame f = wall_frame(room, obstacle.wall);
    const auto at = [&](double u, double v) {
        return PlanPoint{f.start.x + u * f.direction.x + v * f.normal.x, f.start.z + u * f.direction.z + v * f.normal.z};
    };
    return {at(clamp.offset, 0), at(clamp.offset + clamp.width, 0), at(clamp.offset + clamp.width, depth),
            at(clamp.offset, depth)};
}

// Only a thickness that is not finite is replaced. With NaN the comparisons in pick_wall would all
// be false, and the wall could never be picked.
double plan_wall_thickness(const Room& room, std::uint16_t wall) {
    const double t = wall_thickness_at(room, wall);
    return std::isfinite(t) ? t : 10.0;
}

std::optional<std::uint16_t> pick_wall(const PlanTransform& transform, const Room& room, double tolerance,
                                       ImVec2 pointer) {
    using plan_picking_detail::dot;
    using plan_picking_detail::minus;
    const PlanPoint p = screen_to_plan(transform, pointer);
    const std::size_t count = room_wall_count(room);
    for (std::size_t i = 0; i < count; ++i) {
        const auto wall = static_cast<std::uint16_t>(i);
        const double t = plan_wall_thickness(room, wall);
        if (const std::optional<WallArc> arc = wall_arc(room, wall)) {
            // On a curved wall the position along it is measured on the chord, and a point beyond
            // either end of the chord is not on this wall.
            const double along = dot(minus(p, arc->start), arc->direction);
            if (along < 0 || along > arc->chord) continue;
            const double from_centre = std::hypot(p.x - arc->centre.x, p.z - arc->centre.z);
            // The sign of the bulge decides on which side of the arc the thickness lies. With
            // radius 2000, thickness 100 and tolerance 20, a positive bulge accepts distances from
            // the centre of 1980 to 2120, a negative one 1880 to 2020.
            const double r = (from_centre - arc->radius) * (arc->bulge < 0 ? -1.0 : 1.0);
            if (r >= -tolerance && r <= t + tolerance) return wall;
            continue;
        }
        const WallFrame frame = wall_frame(room, wall);
        const double length = wall_length(room, wall);
        // Positive towards the room and negative into the wall: with thickness 100 and tolerance
        // 20 the band runs from 20 down to -120.
        const double d = dot(minus(p, frame.start), frame.normal);
        const double along = dot(minus(p, frame.start), frame.direction);
        if (d <= tolerance && along >= 0 && along <= length && -d <= t + tolerance) return wall;
    }
    return std::nullopt;
}

PlanSelection pick_obstacle_or_opening(const PlanTransform& transform, const Room& room, double tolerance,
                                       ImVec2 pointer) {
    using plan_picking_detail::dot;
    using plan_picking_detail::minus;
    const PlanPoint p = screen_to_plan(transform, pointer);
    for (std::size_t k = 0; k < room.obstacles.size(); ++k) {
        const Quad quad = obstacle_plan_quad(room, room.obstacles[k]);
        const PlanPoint centre{(quad[0].x + quad[1].x + quad[2].x + quad[3].x) / 4,
                               (quad[0].z + quad[1].z + quad[2].z + quad[3].z) / 4};
        // The circle round the centre keeps an obstacle pickable when it is drawn smaller than the
        // pointer tolerance. The value returned is the index in room.obstacles, so it goes stale
        // when that list changes.
        if (point_in_quad(p, quad) || std::hypot(p.x - centre.x, p.z - centre.z) <= 1.2 * tolerance)
            return {PlanSelection::Obstacle, static_cast<std::int64_t>(k)};
    }
    for (std::size_t k = 0; k < room.openings.size(); ++k) {
        const Opening& opening = room.openings[k];
        const WallFrame f = wall_frame(room, opening.wall);
        const double along = dot(minus(p, f.start), f.direction);
        const double h = plan_wall_thickness(room, opening.wall) / 2;
        // The point in the middle of the wall's thickness beside the pointer. Staying within half
        // the thickness plus the tolerance of it covers the same band across the wall as pick_wall
        // does.
        PlanPoint q{f.start.x + along * f.direction.x - h * f.normal.x,
                    f.start.z + along * f.direction.z - h * f.normal.z};
        if (const std::optional<WallArc> arc = wall_arc(room, opening.wall)) q = arc_point_at(*arc, along, h);
        // The tolerance also widens the opening along the wall: offset 1000, width 800 and
        // tolerance 20 accept 980 to 1820.
        if (std::hypot(p.x - q.x, p.z - q.z) <= h + tolerance && along >= opening.offset - tolerance &&
            along <= opening.offset + opening.width + tolerance)
            return {PlanSelection::Opening, static_cast<std::int64_t>(k)};
    }
    return {};
}

}  // namespace vq
