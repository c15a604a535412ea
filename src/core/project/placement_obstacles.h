#pragma once
// What a cabinet must keep clear of in the plan at its own height: the other
// cabinets, the free-standing appliances, the room's obstacles and the
// keep-out zones in front of the openings. Each is a footprint of four
// corners in order around its rectangle.

#include <array>
#include <vector>

#include "model/common.h"

namespace vq {

struct Cabinet;
struct Project;
struct Room;

// The plan rectangle of an item: P0 = (x, z), width along (cos a, −sin a),
// depth along (sin a, cos a), corners P0, P0 + width, P0 + width + depth,
// P0 + depth.
std::array<PlanPoint, 4> item_footprint(double x, double z, double rotation_y_deg, double width, double depth);

// The footprints of the pillars, boxings, beams and radiators (clamped to
// their wall and the room's height) whose height overlaps bottom..top by more
// than 0.5 mm, in the room's order; each at least 5 mm deep.
std::vector<std::array<PlanPoint, 4>> obstacle_footprints(const Room& room, double bottom, double top);

// In this order: the other cabinets (another id) and the appliances (but
// built-in fridges, ovens, microwaves, hobs and sinks) whose height overlaps
// the cabinet's by more than 0.5 mm; then, with a room, its obstacles in that
// band and a keep-out zone in front of each opening: 60 mm before a window
// that the cabinet's height meets, 600 mm before a door or passage whose top
// is above the cabinet's bottom (at least the door's width for a door opening
// inwards).
std::vector<std::array<PlanPoint, 4>> placement_obstacles(const Project& project, const Cabinet& cabinet);

}  // namespace vq
