#pragma once
// The consistency pass of an opened project: identifiers made unique within
// each kind of element, and every sheet-material and edge-band reference made
// to name something the project's own library holds. Every value changed is
// listed as a correction, so the file opens instead of failing.

#include <vector>

#include "i18n/correction.h"
#include "project/core_error.h"

namespace vq {

struct Project;

// Renumbers duplicate identifiers of cabinets, free panels, plinths and
// appliances, replaces missing sheet materials and clears missing edge bands,
// in place; gives the corrections in that order. Refuses (an `Invalid` error
// with a translated message) a project that references sheet materials while
// its library holds none; the project is then left half-changed and must be
// dropped.
CoreResult<std::vector<Correction>> validate_project(Project& project);

}  // namespace vq
