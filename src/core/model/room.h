#pragma once
// The room the furniture stands in: its plan (a width × depth rectangle or a
// free outline), walls, openings, obstacles, lowered ceilings and roof slopes.
// Lengths in mm, angles in degrees; the plan has x along the width and z from
// the back wall towards the front, heights are y above the floor. A wall is
// held as its index (see WallSide for the four walls of a rectangle).

#include <cstdint>
#include <optional>
#include <vector>

#include "model/common.h"

namespace vq {

// The finish of one wall; stored in the project by its name ("Paint", "Tile"…).
enum class WallMaterial : std::uint8_t { Paint = 0, Tile = 1, Concrete = 2, Wood = 3 };

inline constexpr int wall_material_count = 4;

enum class FloorKind : std::uint8_t { Parquet, Tile, Concrete, Plain };

enum class OpeningKind : std::uint8_t { Door, Window, Passage };

// A door, window or passage in one wall.
struct Opening {
    OpeningKind kind = OpeningKind::Door;
    std::uint16_t wall = 0;
    double offset = 0;  // from the wall's start to the opening's first edge
    double width = 0;
    double height = 0;
    double sill = 0;  // bottom above the floor
    Rgb color;
    bool hinge_right = false;
    bool swing_in = true;  // the door leaf swings into the room

    bool operator==(const Opening&) const = default;
};

enum class ObstacleKind : std::uint8_t { Pillar, Boxing, Beam, Radiator, Water, Socket };

// A fixed object against one wall.
struct Obstacle {
    ObstacleKind kind = ObstacleKind::Pillar;
    std::uint16_t wall = 0;
    double offset = 0;  // from the wall's start to its first side
    double width = 0;
    double depth = 0;  // how far it stands out into the room
    double height = 0;
    double elevation = 0;  // bottom above the floor

    bool operator==(const Obstacle&) const = default;
};

// Settings of one wall; what is absent comes from the room.
struct WallSpec {
    std::optional<double> height_start;  // top of the wall at its start
    std::optional<double> height_end;    // top at its end
    std::optional<double> thickness;
    WallMaterial material = WallMaterial::Paint;
    double bulge = 0;  // 0 straight; else an arc this far from the chord, outward when positive

    bool operator==(const WallSpec&) const = default;
};

// An axis-aligned rectangle of the plan (corners in either order) where the ceiling is lower.
struct CeilingZone {
    double x0 = 0;
    double z0 = 0;
    double x1 = 0;
    double z1 = 0;
    double height = 0;

    bool operator==(const CeilingZone&) const = default;
};

// A sloping ceiling coming down along one wall.
struct RoofSlope {
    std::uint16_t wall = 0;
    double knee = 0;              // height where the slope meets the wall
    double angle_deg = 0;         // pitch, used clamped to 1..85
    std::optional<double> ridge;  // a height the slope does not rise above

    bool operator==(const RoofSlope&) const = default;
};

struct Room {
    double width = 0;  // of the rectangle, or of the outline's bounding box
    double depth = 0;
    double height = 0;  // ceiling height, the default top of every wall
    Rgb wall_color;
    FloorKind floor = FloorKind::Parquet;
    Rgb floor_color;
    Rgb ceiling_color;
    bool show_ceiling = false;
    double wall_thickness = 100;
    std::vector<Opening> openings;
    std::vector<std::optional<Rgb>> wall_colors;  // entry i for wall i; none: `wall_color`
    std::vector<Obstacle> obstacles;
    std::vector<PlanPoint> outline;    // fewer than three points: the width × depth rectangle
    std::vector<WallSpec> wall_specs;  // entry i for wall i
    std::vector<CeilingZone> ceiling_zones;
    std::vector<RoofSlope> roof_slopes;

    bool operator==(const Room&) const = default;
};

}  // namespace vq
