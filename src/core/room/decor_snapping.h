#pragma once
// Where a decor object lands when it is placed or dragged: against the walls,
// aligned with and outside of the items that stand at its height, inside the room.

#include <cstdint>
#include <optional>

#include "model/common.h"
#include "model/project.h"

namespace vq {

// The position to give the object asked at (x, z), its y unchanged; none when
// no decor object has that id. Cabinets, appliances other than hobs and sinks,
// other visible decor objects and the room's obstacles block it when they
// overlap its height band by more than 0.5 mm. The project is only read.
std::optional<V3> snap_decor_object(const Project& project, std::uint32_t decor_id, double x, double z, bool snap);

}  // namespace vq
