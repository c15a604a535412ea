#pragma once
// Small values shared by many records: points in space and in plan and
// colours (kept with the geometry and the colours, which stand below the
// records), and the names of the four walls of a rectangular room.

#include <cstdint>

#include "color/rgb.h"
#include "geom/point.h"

namespace vq {

// The walls of a rectangular room by their index; a wall reference is held as
// the index itself, and indexes above 3 name the walls of a free outline.
enum class WallSide : std::uint16_t { North = 0, East = 1, South = 2, West = 3 };

}  // namespace vq
