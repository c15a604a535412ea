#pragma once
// The parts of one built element (a cabinet or a free item) with the
// element's placement in the room; the parts' coordinates are in the
// element's own frame. A view: the parts belong to the caller's build.

#include <array>
#include <span>

#include "model/built_part.h"

namespace vq {

struct PlacedParts {
    std::span<const BuiltPart> parts;
    std::array<double, 3> position{};
    double rotation_y_deg = 0;
};

}  // namespace vq
