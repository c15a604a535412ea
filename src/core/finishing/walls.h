#pragma once
// Plan geometry of the room's walls: corners, where a wall starts and which
// way it runs, curved walls, whether a point lies in the room, obstacles
// clamped to their wall, door swings and wall names.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/common.h"
#include "model/room.h"

namespace vq {

// A wall's first corner, its unit direction and its unit normal (the
// direction turned a quarter turn), which points into the room for an outline
// that turns the same way as the default rectangle.
struct WallFrame {
    PlanPoint start;
    PlanPoint direction;
    PlanPoint normal;

    bool operator==(const WallFrame&) const = default;
};

// A curved wall: its chord from `start` along `direction`, the inward
// `normal`, the circle's `centre`, the chord length, the signed bulge (clamped
// to half the chord; positive bows away from the room), the radius and the
// half-angle of the arc in radians.
struct WallArc {
    PlanPoint start;
    PlanPoint direction;
    PlanPoint normal;
    PlanPoint centre;
    double chord = 0;
    double bulge = 0;
    double radius = 0;
    double half_angle = 0;

    bool operator==(const WallArc&) const = default;
};

// The corners: the stored outline when it has three points or more, else the
// width × depth rectangle (0, 0), (width, 0), (width, depth), (0, depth).
// Wall i runs from corner i to the next, the last back to the first.
std::vector<PlanPoint> room_outline_points(const Room& room);

// The wall number is taken modulo the wall count. A zero-length wall gives a
// zero direction and normal.
WallFrame wall_frame(const Room& room, std::uint16_t wall);

// Distance between the wall's corners (0 for a zero-length wall); the wall
// number is taken modulo the wall count.
double wall_length(const Room& room, std::uint16_t wall);

// The slope of a roof slope's ceiling, its angle held between 1° and 85°.
double roof_slope_tangent(const RoofSlope& slope);
// The sloping ceiling above a plan point, rising from the slope's wall at its
// knee height and capped by its ridge; the wall must be one of the room's.
double roof_slope_height_at(const Room& room, const RoofSlope& slope, double x, double z);

// None for a straight wall (|bulge| below 0.5 mm, or not finite), a wall past
// the last one, or a chord shorter than 1 mm.
std::optional<WallArc> wall_arc(const Room& room, std::uint16_t wall);

// The point of the arc above the chord position `along` (clamped to the arc's
// ends), moved `offset` radially away from the room (into it when negative).
PlanPoint arc_point_at(const WallArc& arc, double along, double offset);

// Points of the arc from the wall's start to the chord position `along_to`,
// in equal steps of at most 4° (1 to 256 steps), each moved radially by
// `offset` (away from the room when positive).
std::vector<PlanPoint> arc_points(const WallArc& arc, double along_to, double offset);

// The distance in mm from the start of the wall to the projection of the
// point (x, z) on the wall's direction.
double distance_along_wall(const Room& room, std::uint16_t wall, double x, double z);

// Whether the plan point lies in the room, curved walls included, or within
// `tolerance` of a straight wall.
bool point_in_room(const Room& room, double x, double z, double tolerance);

// An obstacle's placement held within its wall and the room's height.
struct ObstacleClamp {
    double offset = 0;
    double width = 0;
    double elevation = 0;
    double height = 0;

    bool operator==(const ObstacleClamp&) const = default;
};
ObstacleClamp clamp_obstacle(const Obstacle& obstacle, const Room& room);

// The swing of the door at `opening` that opens into the room: the hinge
// point, then 13 points of the leaf's end from closed to square to the wall.
// None for a window, a passage, a door opening outwards or an index past the end.
std::optional<std::vector<PlanPoint>> room_door_swing(const Room& room, std::size_t opening);

// "Nord", "Est", "Sud", "Ouest" (translated) for walls 0 to 3; "M" and the
// number from 1 above.
std::string cardinal_name(std::uint16_t wall);

// The wall's name inside a sentence ("mur nord", or "mur M3" for an outline).
std::string wall_name_in_text(std::size_t outline_points, std::uint16_t wall);

}  // namespace vq
