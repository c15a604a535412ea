#pragma once
// The consistency pass of an opened project: identifiers made unique within
// each kind of element, and every sheet-material and edge-band reference made
// to name something the project's own library holds. Every value changed is
// listed as a correction, so the file opens instead of failing.

#include <cstdint>
#include <optional>
#include <vector>

#include "i18n/correction.h"
#include "project/core_error.h"

namespace vq {

struct Project;
struct Zone;

// Renumbers duplicate identifiers of cabinets, free panels, plinths and
// appliances, and of the zones within each cabinet, replaces missing sheet materials and clears missing edge bands,
// in place; gives the corrections in that order. Refuses (an `Invalid` error
// with a translated message) a project that references sheet materials while
// its library holds none; the project is then left half-changed and must be
// dropped.
CoreResult<std::vector<Correction>> validate_project(Project& project);

// The first identifier that two zones of the tree share, in walk order.
std::optional<std::uint32_t> repeated_zone_id(const Zone& root);

}  // namespace vq
