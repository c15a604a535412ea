#pragma once
// Where a dragged footprint lands: pulled flush against the walls within the
// snap distance, its edges aligned with those of its neighbours, pushed out
// of the items it overlaps and held inside the room, sliding along the walls
// when the pointer goes beyond. Plan only: x and z change, y never does.

#include <span>

#include "model/common.h"
#include "model/project.h"
#include "model/room.h"
#include "room/plan_quad.h"

namespace vq {

// Moves the footprint flush against the nearest wall within `snap`, then
// against a second wall at 60° to 120° to the first. Curved walls count as chords.
V3 snap_to_walls(const Room& room, double width, double depth, V3 point, double rotation, double snap);

// Moves the footprint out of the obstacles it overlaps, at most 12 moves.
V3 push_out_of_obstacles(double width, double depth, V3 point, double rotation, std::span<const PlanQuad> obstacles);

// The last point on the way from `from` to `to` where the footprint still
// fits in the room, or `to` when it fits all the way.
V3 limit_move_to_room(const Room& room, double width, double depth, V3 from, V3 to, double rotation);

// The three stages, each switched by the caller; only the project's room is read.
V3 snap_footprint(const Project& project, double width, double depth, V3 current, V3 target, double rotation,
                  std::span<const PlanQuad> neighbours, std::span<const PlanQuad> obstacles, bool walls_on,
                  bool align_on, bool collisions_on, double snap);

}  // namespace vq
