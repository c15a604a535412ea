#pragma once
// The material names that an assistant's cabinet request gives by name.

#include <string>
#include <vector>

#include "templates/cabinet_args.h"

namespace vq {

// The texts of the six material arguments (body, faces, back, drawer bottom,
// drawer box, shelves), in that order, leaving out absent ones and the
// keywords "auto" and "body" (exactly, byte for byte). Used as a set.
std::vector<std::string> explicit_material_names(const CabinetArgs& request);

}  // namespace vq
