#pragma once
// The plan footprints of the room's obstacles that stand in a band of
// heights, and the display names of the obstacle kinds.

#include <string_view>
#include <vector>

#include "model/room.h"
#include "room/plan_quad.h"

namespace vq {

// The footprints of the pillars, boxings, beams and radiators (water inlets
// and sockets never block) that overlap the band from `z_min` to `z_max` by
// more than 0.5 mm, in the room's order, each clamped to its wall and the
// room's height and at least 5 mm deep: the inner corners at its start and
// end, then the wall points at its end and start.
std::vector<PlanQuad> obstacle_footprints(const Room& room, double z_min, double z_max);

// "Poteau", "Coffrage"… in the calling thread's language; static text.
std::string_view obstacle_kind_name(ObstacleKind kind);

}  // namespace vq
