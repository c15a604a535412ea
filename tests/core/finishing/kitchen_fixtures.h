#pragma once
// Cabinets, boards and appliances of the kitchens that the worktop and
// finishing tests lay out.

#include <cstdint>
#include <string>
#include <utility>

#include "model/appliance.h"
#include "model/cabinet.h"
#include "model/free_panel.h"

namespace vq::test {

// A base unit 600 wide and 560 deep, on 100 mm of plinth, its top at 870.
inline Cabinet base_unit(std::uint32_t id, double x, double z, double width = 600, double rotation = 0) {
    Cabinet c;
    c.id = id;
    c.width = width;
    c.depth = 560;
    c.height = 770;
    c.plinth_elevation = 100;
    c.placement.position = {x, 100, z};
    c.placement.rotation_y_deg = rotation;
    return c;
}

// A board lying flat, its length along X.
inline SimplePanel flat_board(std::string name, V3 position, double length, double width, double thickness) {
    SimplePanel p;
    p.name = std::move(name);
    p.orientation = Orientation::HorizontalX;
    p.position = position;
    p.length = length;
    p.width = width;
    p.thickness = thickness;
    return p;
}

inline Appliance appliance(ApplianceKind kind, double width, double depth, double height, V3 position) {
    Appliance a;
    a.kind = kind;
    a.width = width;
    a.depth = depth;
    a.height = height;
    a.position = position;
    return a;
}

}  // namespace vq::test
