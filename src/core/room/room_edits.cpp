#include "room/room_edits.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "finishing/walls.h"
#include "room/room_arc.h"
#include "room/room_model.h"

namespace vq {

Result<void> set_project_room_outline(Project& project, std::span<const PlanPoint> points, OutlinePoints kind) {
    if (!project.room) return std::unexpected(Error{"Aucune pièce définie.", {}});
    const Result<PlanPoint> shift = set_room_outline(*project.room, points, kind);
    if (!shift) return std::unexpected(shift.error());
    // The room's own walls moved, or merged at a dropped corner, may be
    // shorter than what they carry: it stays within them.
    if (kind == OutlinePoints::RoomWalls) keep_wall_items_on_their_walls(*project.room);
    const double dx = shift->x;
    const double dz = shift->z;
    if (std::fabs(dx) < 1e-9 && std::fabs(dz) < 1e-9) return {};
    const auto move = [&](V3& p) {
        p.x += dx;
        p.z += dz;
    };
    for (Cabinet& c : project.cabinets) move(c.placement.position);
    for (Appliance& a : project.appliances) move(a.position);
    for (SimplePanel& p : project.panels) move(p.position);
    // Decor objects stand in the room like the furniture: left behind, a vase
    // would end up in a wall or outside the room.
    for (DecorObject& d : project.decor) move(d.position);
    return {};
}

void keep_wall_items_on_their_walls(Room& room) {
    limit_wall_bulges(room);
    const std::size_t count = room_wall_count(room);
    for (Opening& opening : room.openings) {
        if (opening.wall >= count || !std::isfinite(opening.offset) || !std::isfinite(opening.width)) continue;
        const double last = std::max(wall_length(room, opening.wall) - opening.width, 0.0);
        opening.offset = std::clamp(opening.offset, 0.0, last);
    }
    // Where the plan draws an obstacle.
    for (Obstacle& obstacle : room.obstacles) {
        if (obstacle.wall < count && std::isfinite(obstacle.offset) && std::isfinite(obstacle.width))
            obstacle.offset = clamp_obstacle(obstacle, room).offset;
    }
}

bool split_wall(Project& project, std::uint16_t wall, double distance) {
    if (!project.room) return false;
    Room& room = *project.room;
    std::vector<PlanPoint> corners = room_outline_points(room);
    // Only a wall the room has can be split: a larger number would put the new
    // corner past the end of the outline.
    if (wall >= corners.size() || corners.size() >= 0xFFFF) return false;
    const double length = wall_length(room, wall);
    if (!(distance > 50 && distance < length - 50)) return false;
    const WallFrame f = wall_frame(room, wall);
    const PlanPoint corner{f.start.x + f.direction.x * distance, f.start.z + f.direction.z * distance};
    corners.insert(corners.begin() + wall + 1, corner);
    room.outline = std::move(corners);

    const auto after = static_cast<std::uint16_t>(wall + 1);
    const auto follow = [&](std::uint16_t& w, double* offset) {
        if (w > wall) {
            ++w;
        } else if (w == wall && offset && *offset >= distance) {
            w = after;
            *offset -= distance;
        }
    };
    for (Opening& o : room.openings) follow(o.wall, &o.offset);
    for (Obstacle& o : room.obstacles) follow(o.wall, &o.offset);
    // A roof slope comes down along a whole wall: one on wall n keeps the first half.
    for (RoofSlope& s : room.roof_slopes) follow(s.wall, nullptr);
    if (wall < room.wall_colors.size()) {
        const std::optional<Rgb> color = room.wall_colors[wall];
        room.wall_colors.insert(room.wall_colors.begin() + after, color);
    }
    if (wall < room.wall_specs.size()) {
        room.wall_specs[wall].bulge = 0;
        const WallSpec spec = room.wall_specs[wall];
        room.wall_specs.insert(room.wall_specs.begin() + after, spec);
    }
    return true;
}

}  // namespace vq
