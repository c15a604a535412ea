/*
 * Derives a wall's start, direction and normal from two consecutive corners of the room.
 */
#include "room/walls.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vq {

WallFrame wall_frame(const Room& room, std::uint16_t wall) {
    PlanPoint first;
    PlanPoint second;
    if (room.outline.size() >= 3) {
        const std::size_t count = room.outline.size();
        first = room.outline[wall % count];
        // The second modulo closes the outline: the last wall ends at corner 0.
        second = room.outline[(wall % count + 1) % count];
    } else {
        const std::array<PlanPoint, 4> corners = {PlanPoint{0, 0}, PlanPoint{room.width, 0},
                                                  PlanPoint{room.width, room.depth}, PlanPoint{0, room.depth}};
        first = corners[wall % 4];
        second = corners[(wall + 1) % 4];
    }
    const double dx = second.x - first.x;
    const double dz = second.z - first.z;
    // The floor avoids dividing by zero when both corners coincide.
    const double length = std::max(std::sqrt(dx * dx + dz * dz), 1e-9);
    // Direction (1, 0) gives normal (0, 1).
    return {first, {dx / length, dz / length}, {-dz / length, dx / length}};
}

}  // namespace vq
