#pragma once
// The room shell that the 3-D scene draws beside the cabinets: floor and
// ceiling slabs, roof slopes, lowered ceilings, the walls cut around their
// openings with window glass, frames and door leaves, and the obstacles. Each
// solid is a RoomMesh: a box, a plan outline extruded upwards, or a vertical
// profile extruded across, in a local frame set on the plan.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "finishing/walls.h"
#include "geom/point.h"
#include "model/common.h"
#include "model/room.h"
#include "room/room_relief.h"

namespace vq {

enum class SurfaceFinish : std::uint8_t { Plain = 0, Wood = 1, Tile = 2, Concrete = 3, Glass = 4 };

// What a solid belongs to: the floor, the ceiling (slopes and lowered zones
// included) or one wall (its pieces, the elements set in its openings and the
// obstacles against it).
struct RoomElement {
    enum class Kind : std::uint8_t { Floor, Ceiling, Wall };
    Kind kind = Kind::Floor;
    std::uint16_t wall = 0;

    bool operator==(const RoomElement&) const = default;
};

struct RoomMesh {
    std::string name;
    std::optional<std::vector<PlanPoint>> plan;  // (x, z), extruded from min.y to max.y
    std::optional<std::vector<Point2>> profile;  // (x, y), extruded from min.z to max.z
    V3 min;
    V3 max;
    PlanPoint origin;         // of the local frame, at height 0
    double rotation_deg = 0;  // local x along (cos θ, 0, −sin θ), local z along (sin θ, 0, cos θ)
    RoomElement element;
    Rgb color;
    float opacity = 1;
    SurfaceFinish finish = SurfaceFinish::Plain;

    bool operator==(const RoomMesh&) const = default;
};

// Floor, ceiling, roof slopes, lowered ceiling zones, the walls in order, the obstacles.
std::vector<RoomMesh> build_room_meshes(const Room& room);

// The openings of the wall, clamped to it (width from 100 mm to the wall's
// length, sill to 100 mm under the ceiling, height at least 100 mm), sorted by offset.
std::vector<Opening> wall_openings(const Room& room, std::uint16_t wall);

// The ceiling height at position s along a wall of length L from its ceiling
// line, H when the line is empty.
double ceiling_height_at(std::span<const ProfilePoint> line, double s, double length, double room_height);

// What the wall's pieces share.
struct WallContext {
    const Room* room = nullptr;
    std::uint16_t wall = 0;
    std::string label;
    Rgb color;
    SurfaceFinish finish = SurfaceFinish::Plain;
    double thickness = 10;
    double length = 0;
    bool flat = true;
    std::vector<ProfilePoint> ceiling;
    WallFrame frame;             // straight walls
    double start_extension = 0;  // straight walls: outer face before the start
    double end_extension = 0;    // and past the end
    std::optional<WallArc> arc;  // curved walls
};

WallContext wall_context(const Room& room, std::uint16_t wall);

// The stretch u0…u1 of a straight wall between heights y0 and y1, its top
// following the ceiling when the wall is not flat and the stretch reaches it.
void add_straight_wall_piece(const WallContext& wall, std::vector<RoomMesh>& out, std::string_view code, double u0,
                             double u1, double y0, double y1);

// A depth band across a curved wall, from the room side (a, b in mm).
struct DepthBand {
    double from = 0;
    double to = 0;
};

// The stretch u0…u1 of a curved wall, one solid per arc step.
void add_curved_wall_piece(const WallContext& wall, std::vector<RoomMesh>& out, std::string_view code, double u0,
                           double u1, std::optional<DepthBand> band, double y0, double y1, bool follows_ceiling,
                           Rgb color, float opacity, SurfaceFinish finish);

}  // namespace vq
