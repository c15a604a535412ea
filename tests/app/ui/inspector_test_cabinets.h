#pragma once
// The cabinet the inspector's tests start from: sizes given, an open
// compartment "Intérieur" (zone 1) as its interior.

#include <cstdint>
#include <string>

#include "model/cabinet.h"

namespace vq::test {

inline Cabinet inspector_cabinet(std::uint32_t id, std::string name, double width, double height, double depth) {
    Cabinet cabinet;
    cabinet.id = id;
    cabinet.name = std::move(name);
    cabinet.width = width;
    cabinet.height = height;
    cabinet.depth = depth;
    cabinet.root.id = 1;
    cabinet.root.label = "Intérieur";
    return cabinet;
}

}  // namespace vq::test
