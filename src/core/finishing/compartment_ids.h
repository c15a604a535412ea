#pragma once
// Identifiers of a cabinet's interior tree for the editors and corrections
// that add compartments.

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/cabinet.h"
#include "model/zone.h"

namespace vq {

// One more than the largest node id of the cabinet's interior tree, 1 for none.
std::uint32_t next_interior_node_id(const Cabinet& cabinet);

// Two equal parts (weight 1) holding copies of `content`, labelled "<label> 1"
// and "<label> 2", their zones numbered in pre-order from `next_id`, which
// is advanced past them.
std::vector<Part> split_in_two_parts(std::string_view label, ZoneContent content, std::uint32_t& next_id);

}  // namespace vq
