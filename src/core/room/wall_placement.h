#pragma once
// Cabinets against walls: a list of cabinets lined up along a wall, one
// cabinet pushed against a wall where it stands, and the landing position of
// a cabinet dragged in the room.

#include <cstdint>
#include <optional>
#include <span>

#include "model/common.h"
#include "model/project.h"

namespace vq {

// Lines the cabinets up side by side along wall n from the start offset (a
// negative or non-finite offset counts as 0), backs to the wall; ids that no
// cabinet has are skipped. Gives how many were placed; 0 without a room.
unsigned place_cabinets_against_wall(Project& project, std::uint16_t wall, std::span<const std::uint32_t> ids,
                                     double start_offset);

// Turns the cabinet's back to wall n where it projects on it, held between
// the wall's ends. False without a room or when no cabinet has the id.
bool place_cabinet_against_wall(Project& project, std::uint32_t id, std::uint16_t wall);

// Where the cabinet lands when dragged to (x, z): snapped to the walls and
// its neighbours' edges when `snap_walls` is set, kept out of the items at
// its height and inside the room when `snap_collisions` is. None when no
// cabinet has the id; a target that is not finite leaves it where it is.
std::optional<V3> drag_cabinet(const Project& project, std::uint32_t id, double x, double z, bool snap_walls,
                               bool snap_collisions, double snap);

}  // namespace vq
