#pragma once
// Curved walls and the wall shell in plan: the validated bulge of a wall, the
// floor outline with its arcs, the outer boundary of the walls with their
// thickness and mitred corners, the quadrilaterals of a stretch of wall, and
// whether a footprint stays inside the room.

#include <cstdint>
#include <vector>

#include "error.h"
#include "finishing/walls.h"
#include "model/common.h"
#include "model/room.h"
#include "room/plan_quad.h"

namespace vq {

// Stores the wall's bulge (0 when below 0.5 mm in size), adding default wall
// settings up to that wall. Refuses a wall that does not exist, a bulge
// that is not finite or more than half the wall's length, and an arc that
// would cross another wall; the room is then unchanged.
Result<void> set_wall_bulge(Room& room, std::uint16_t wall, double bulge);
// Brings every bulge back within half its wall, as a wall made shorter can
// describe no more than a half circle; straight walls are left alone.
void limit_wall_bulges(Room& room);

bool has_curved_walls(const Room& room);

// The angles (radians, from the arc's apex) of the arc between the chord
// positions a and b, in equal steps of at most 4° (1 to 256 steps); the last
// is b's angle exactly.
std::vector<double> arc_angles(const WallArc& arc, double a, double b);

// The point of the wall above position `along` of its chord, moved `outward`
// away from the room (radially on a curved wall).
PlanPoint wall_point(const Room& room, std::uint16_t wall, double along, double outward);

// How far the outer face of the wall runs past its end (or before its start)
// to meet the outer face of the neighbour wall; 0 for parallel neighbours,
// at most four times the thicker wall.
double wall_corner_extension(const Room& room, std::uint16_t wall, bool at_end);

// The outer corner at each wall's start, in wall order.
std::vector<PlanPoint> outer_corners(const Room& room);
// The outer boundary of the walls, along the outer arcs of curved walls.
std::vector<PlanPoint> outer_outline(const Room& room);
// The floor outline, along the arcs of curved walls.
std::vector<PlanPoint> inner_outline(const Room& room);

// The wall's plan shape between two chord positions: one quadrilateral for a
// straight wall, one per arc step for a curved one, each inner-from,
// inner-to, outer-to, outer-from.
std::vector<PlanQuad> wall_piece_quads(const Room& room, std::uint16_t wall, double from, double to);

// Whether the footprint (width w, depth d at (x, z) turned by `rotation_deg`)
// leaves the room: a corner outside (0.5 mm of play at straight walls), or a
// room corner or a point of a curved wall more than 1 mm inside it.
bool footprint_outside_room(const Room& room, double w, double d, double x, double z, double rotation_deg);

}  // namespace vq
