#pragma once
// The warnings of automatic edge-band matching for one cabinet: a fronts or
// carcass band that does not match its board's decor, where the market's
// catalogue offers no band that would.

#include <string>
#include <vector>

#include "model/cabinet.h"
#include "model/material_library.h"

namespace vq {

// Empty unless the library's automatic matching is on. Checks the fronts
// (`faces` with its band) and then the carcass (`body` with `body_front`);
// each distinct text once, translated. Changes nothing.
std::vector<std::string> edge_band_warnings(const Cabinet& cabinet, const MaterialLibrary& library);

}  // namespace vq
