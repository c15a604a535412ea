#pragma once
// Plan geometry of the room's walls: where a wall starts and which way it runs.

#include <cstdint>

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

// The corners are the outline's points, or the width × depth rectangle
// (0, 0), (width, 0), (width, depth), (0, depth) when the outline has fewer
// than three; wall i runs from corner i to the next, the last back to the
// first, and the wall number is taken modulo the wall count. A zero-length
// wall gives a zero direction and normal.
WallFrame wall_frame(const Room& room, std::uint16_t wall);

}  // namespace vq
