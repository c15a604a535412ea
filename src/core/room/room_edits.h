#pragma once
// Changes of the room's shape made on the project: a new outline with the
// furniture kept where it stands relative to the walls, and a wall cut in two.

#include <cstdint>
#include <span>

#include "error.h"
#include "model/common.h"
#include "model/project.h"
#include "room/room_model.h"

namespace vq {

// Replaces the outline (cleaned and checked as `set_room_outline` does) and
// moves the cabinets, appliances, simple panels and decor objects by the shift
// the outline took; the room's own walls moved (`OutlinePoints::RoomWalls`)
// keep what they carry within them (`keep_wall_items_on_their_walls`). Fails
// without a room or with the outline's refusal; the project is then
// unchanged.
Result<void> set_project_room_outline(Project& project, std::span<const PlanPoint> points,
                                      OutlinePoints kind = OutlinePoints::New);

// What stands on walls that may have been made shorter, kept as the plan
// draws it: each bulge at most half its wall (`limit_wall_bulges`), each
// opening and obstacle within its wall, from 0 to the wall's length less its
// width. Left past a wall's end, they would be out of sight.
void keep_wall_items_on_their_walls(Room& room);

// Adds a corner on wall n at `distance` along it (more than 50 mm from both
// ends); the openings, obstacles and roof slopes of the later walls, and those
// of wall n that start past the new corner, follow their wall. False without a
// room, for a wall the room does not have or a distance out of range.
bool split_wall(Project& project, std::uint16_t wall, double distance);

}  // namespace vq
