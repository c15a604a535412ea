#pragma once
// Rooms, cabinets and built parts of the small kitchens that the design check
// tests lay out by hand. Lengths in mm; the plan has x across, z in depth.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/appliance.h"
#include "model/cabinet.h"
#include "model/cabinet_build.h"
#include "model/project.h"
#include "model/room.h"

namespace vq::checks_fixtures {

inline Room rectangle_room(double width, double depth, double height = 2500) {
    Room room;
    room.width = width;
    room.depth = depth;
    room.height = height;
    return room;
}

inline Cabinet cabinet(std::uint32_t id, std::string name, V3 position, double width = 600, double depth = 560,
                       double height = 870, double rotation = 0) {
    Cabinet c;
    c.id = id;
    c.name = std::move(name);
    c.width = width;
    c.depth = depth;
    c.height = height;
    c.plinth_elevation = 100;
    c.placement.position = position;
    c.placement.rotation_y_deg = rotation;
    return c;
}

// A board in the cabinet's frame: x from x0 to x1, y from y0 to y1, z from z0 to z1.
inline BuiltPart box_part(PartRole role, std::array<double, 3> lo, std::array<double, 3> hi) {
    BuiltPart p;
    p.role = role;
    p.origin = lo;
    p.length_axis = {1, 0, 0};
    p.width_axis = {0, 1, 0};
    p.length = hi[0] - lo[0];
    p.width = hi[1] - lo[1];
    p.thickness = hi[2] - lo[2];
    return p;
}

// A door leaf 19 thick across the front of a cabinet `depth` deep, from x0 to x1
// and y 100 to 870; hinge side 0 on its lower x edge, 1 on its higher, 2 none.
inline BuiltPart door_leaf(double x0, double x1, std::uint8_t hinge_side, double depth = 560,
                           std::optional<std::uint32_t> zone = 1) {
    BuiltPart p = box_part(PartRole::Door, {x0, 100, depth}, {x1, 870, depth + 19});
    p.hinge_side = hinge_side;
    p.zone = zone;
    return p;
}

// The built form of a cabinet with the given parts, placed as the cabinet.
inline CabinetBuild built(const Cabinet& c, std::vector<BuiltPart> parts) {
    CabinetBuild b;
    b.name = c.name;
    b.cabinet_id = c.id;
    b.position = {c.placement.position.x, c.placement.position.y, c.placement.position.z};
    b.rotation_y_deg = c.placement.rotation_y_deg;
    b.parts = std::move(parts);
    return b;
}

inline Appliance appliance(std::uint32_t id, ApplianceKind kind, std::string name, V3 position, double width,
                           double depth, double height, double rotation = 0) {
    Appliance a;
    a.id = id;
    a.kind = kind;
    a.name = std::move(name);
    a.position = position;
    a.width = width;
    a.depth = depth;
    a.height = height;
    a.rotation_y_deg = rotation;
    return a;
}

// A free item in the material "Chêne"; a finishing part when `sorte` is given.
inline SimplePanel free_item(std::uint32_t id, std::string name, Orientation orientation, V3 position, double length,
                             double width, double thickness, std::optional<SorteFinition> sorte = std::nullopt) {
    SimplePanel p;
    p.id = id;
    p.name = std::move(name);
    p.material = "Chêne";
    p.orientation = orientation;
    p.position = position;
    p.length = length;
    p.width = width;
    p.thickness = thickness;
    if (sorte) {
        p.finition = Finition{};
        p.finition->sorte = *sorte;
    }
    return p;
}

// A cabinet whose interior is one compartment closed by a door.
inline Cabinet with_door(Cabinet c) {
    Leaf leaf;
    leaf.front.value = Door{};
    c.root.content = leaf;
    return c;
}

}  // namespace vq::checks_fixtures
