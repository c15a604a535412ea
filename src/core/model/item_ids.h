#pragma once
// Identifiers shared by the project's plinths and free panels, and the rule
// that gives the next free one.

#include <cstdint>
#include <vector>

#include "model/project.h"

namespace vq {

// The identifier of a new plinth or free panel: one more than the largest
// identifier among all plinths and free panels (compared as unsigned 32-bit
// numbers), 1 when there are none. Should the largest be 4294967295, the
// smallest identifier from 1 up that no plinth or free panel holds.
std::uint32_t next_item_id(const Project& project);

// The same rule over any list of identifiers in use (the offcut stock's numbers too).
std::uint32_t next_free_id(std::vector<std::uint32_t> ids);

}  // namespace vq
