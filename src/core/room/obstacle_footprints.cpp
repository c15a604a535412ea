/*
 * Lays the obstacles along a room's walls out as rectangles on the plan, and names their kinds for
 * display. Each obstacle is clamped to the room first, then tested against the height band, then
 * measured out in its wall's frame, so both the test and the corners use clamped values.
 */
#include "room/obstacle_footprints.h"

#include <algorithm>

#include "finishing/walls.h"
#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

std::vector<PlanQuad> obstacle_footprints(const Room& room, double z_min, double z_max) {
    std::vector<PlanQuad> footprints;
    for (const Obstacle& obstacle : room.obstacles) {
        if (obstacle.kind == ObstacleKind::Water || obstacle.kind == ObstacleKind::Socket) continue;
        const ObstacleClamp c = clamp_obstacle(obstacle, room);
        // An obstacle that merely touches the band stays out: with `z_min` at 850, one whose top
        // is at 850 fails 850 > 850.5.
        if (!(c.elevation < z_max - 0.5 && c.elevation + c.height > z_min + 0.5)) continue;
        const WallFrame f = wall_frame(room, obstacle.wall);
        const double depth = std::max(obstacle.depth, 5.0);
        const PlanPoint a{f.start.x + c.offset * f.direction.x, f.start.z + c.offset * f.direction.z};
        const PlanPoint b{f.start.x + (c.offset + c.width) * f.direction.x,
                          f.start.z + (c.offset + c.width) * f.direction.z};
        const PlanPoint inward{depth * f.normal.x, depth * f.normal.z};
        footprints.push_back(
            {PlanPoint{a.x + inward.x, a.z + inward.z}, PlanPoint{b.x + inward.x, b.z + inward.z}, b, a});
    }
    return footprints;
}

std::string_view obstacle_kind_name(ObstacleKind kind) {
    // Indexed by the enum's value: the order must follow `ObstacleKind`, and a new kind needs its
    // name here.
    static constexpr std::string_view names[] = {"Poteau",    "Coffrage",      "Poutre",
                                                 "Radiateur", "Arrivée d'eau", "Prise électrique"};
    return translate(names[static_cast<std::size_t>(kind)], current_language());
}

}  // namespace vq
