/*
 * Gathers the plan rectangles that a cabinet at a given height has to avoid. Each candidate is
 * first sorted out by kind and height, then turned into four corners, either from its own position
 * and rotation or from a stretch of wall. Nothing is compared in plan here: a rectangle at the far
 * end of the room is listed too, and the overlap test is left to the caller.
 */
#include "project/placement_obstacles.h"

#include <algorithm>

#include "model/project.h"
#include "room/plan_frame.h"
#include "room/walls.h"

namespace vq {

namespace placement_obstacles_detail {

// Bands that overlap by more than the 0.5 mm that touching items may share.
bool bands_meet(double bottom, double top, double other_bottom, double other_top) {
    // A cabinet from 0 to 720 and one from 720 to 1440 do not meet, since 719.5 is not above 720.
    return top - 0.5 > other_bottom && bottom + 0.5 < other_top;
}

// A kind added to the enum later falls under `default` and counts as an obstacle until it is
// listed here.
bool takes_floor_space(ApplianceKind kind) {
    switch (kind) {
        case ApplianceKind::FridgeBuiltIn:
        case ApplianceKind::Oven:
        case ApplianceKind::Microwave:
        case ApplianceKind::Hob:
        case ApplianceKind::Sink:
            return false;
        default:
            return true;
    }
}

// The rectangle standing against a wall from `from` to `to` along it, `depth` into the room.
std::array<PlanPoint, 4> against_wall(const WallFrame& wall, double from, double to, double depth) {
    const auto at = [&](double along, double out) {
        return PlanPoint{wall.start.x + along * wall.direction.x + out * wall.normal.x,
                         wall.start.z + along * wall.direction.z + out * wall.normal.z};
    };
    // The two corners on the room side come first, then the two on the wall in the opposite
    // direction, so that the points go round the rectangle without crossing.
    return {at(from, depth), at(to, depth), at(to, 0), at(from, 0)};
}

}  // namespace placement_obstacles_detail

using namespace placement_obstacles_detail;

std::array<PlanPoint, 4> item_footprint(double x, double z, double rotation_y_deg, double width, double depth) {
    const PlanFrame frame = PlanFrame::of(x, z, rotation_y_deg);
    return {frame.to_plan(0, 0), frame.to_plan(width, 0), frame.to_plan(width, depth), frame.to_plan(0, depth)};
}

std::vector<std::array<PlanPoint, 4>> obstacle_footprints(const Room& room, double bottom, double top) {
    std::vector<std::array<PlanPoint, 4>> footprints;
    for (const Obstacle& obstacle : room.obstacles) {
        if (obstacle.kind == ObstacleKind::Water || obstacle.kind == ObstacleKind::Socket) continue;
        // The height test and the place along the wall both use the clamped values; only the depth
        // is read from the obstacle itself.
        const ObstacleClamp c = clamp_obstacle(obstacle, room);
        if (!(c.elevation < top - 0.5 && c.elevation + c.height > bottom + 0.5)) continue;
        footprints.push_back(against_wall(wall_frame(room, obstacle.wall), c.offset, c.offset + c.width,
                                          std::max(5.0, obstacle.depth)));
    }
    return footprints;
}

std::vector<std::array<PlanPoint, 4>> placement_obstacles(const Project& project, const Cabinet& cabinet) {
    const double bottom = cabinet.placement.position.y;
    const double top = bottom + cabinet.height;
    std::vector<std::array<PlanPoint, 4>> obstacles;
    for (const Cabinet& other : project.cabinets) {
        // Compared by id, not by address: a copy of the cabinet moved to a trial place does not
        // meet its own old place in the project.
        if (other.id == cabinet.id) continue;
        const V3& p = other.placement.position;
        if (!bands_meet(bottom, top, p.y, p.y + other.height)) continue;
        obstacles.push_back(item_footprint(p.x, p.z, other.placement.rotation_y_deg, other.width, other.depth));
    }
    for (const Appliance& appliance : project.appliances) {
        const V3& p = appliance.position;
        if (!takes_floor_space(appliance.kind) || !bands_meet(bottom, top, p.y, p.y + appliance.height)) continue;
        obstacles.push_back(item_footprint(p.x, p.z, appliance.rotation_y_deg, appliance.width, appliance.depth));
    }
    if (!project.room) return obstacles;
    const Room& room = *project.room;
    std::ranges::copy(obstacle_footprints(room, bottom, top), std::back_inserter(obstacles));
    for (const Opening& opening : room.openings) {
        const double length = wall_length(room, opening.wall);
        const double width = std::min(opening.width, length);
        // On a wall of 3000, an opening of 900 at offset 2500 starts at 2100, so that it ends with
        // the wall. One wider than the wall starts at 0 and covers it whole.
        const double start = std::min(std::max(opening.offset, 0.0), std::max(length - width, 0.0));
        double depth = 0;
        if (opening.kind == OpeningKind::Window) {
            if (!(top > opening.sill + 0.5 && bottom < opening.sill + opening.height - 0.5)) continue;
            depth = 60;
        } else {
            // The sill is not read: the opening counts from the floor up. A cabinet hung at 2100
            // is clear of a door 2040 high.
            if (!(bottom < opening.height)) continue;
            // An inward door 900 wide keeps 900 clear, one 500 wide still 600.
            depth = opening.kind == OpeningKind::Door && opening.swing_in ? std::max(width, 600.0) : 600.0;
        }
        obstacles.push_back(against_wall(wall_frame(room, opening.wall), start, start + width, depth));
    }
    return obstacles;
}

}  // namespace vq
