#pragma once
// Small values shared by many records: points in space and in plan, colours
// and the names of the four walls of a rectangular room.

#include <cstdint>

namespace vq {

// A point in 3-D, in millimetres: X width, Y height, Z depth.
struct V3 {
    double x = 0;
    double y = 0;
    double z = 0;

    bool operator==(const V3&) const = default;
};

// A colour: red, green and blue, normally from 0 to 1.
struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;

    bool operator==(const Rgb&) const = default;
};

// A point of the floor plan, in millimetres: x across, z in depth.
struct PlanPoint {
    double x = 0;
    double z = 0;

    bool operator==(const PlanPoint&) const = default;
};

// The walls of a rectangular room by their index; a wall reference is held as
// the index itself, and indexes above 3 name the walls of a free outline.
enum class WallSide : std::uint16_t { North = 0, East = 1, South = 2, West = 3 };

}  // namespace vq
