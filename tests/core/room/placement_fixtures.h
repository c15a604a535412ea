#pragma once
// A small kitchen for the placement and kitchen-check tests: cabinets built
// by construction, worktop pieces as flat free-panel parts, appliances.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "construction/build_cabinet.h"
#include "model/appliance.h"
#include "model/cabinet.h"
#include "model/cabinet_build.h"
#include "model/default_catalogue.h"
#include "model/project.h"

namespace vq::placement_fixtures {

inline PanelMaterial sheet_material(std::string name, double thickness) {
    PanelMaterial p;
    p.name = std::move(name);
    p.thickness = thickness;
    p.sheet = {2800, 2070};
    return p;
}

inline MaterialLibrary kitchen_library() {
    MaterialLibrary lib;
    lib.panels = {sheet_material("Mélaminé blanc 19mm", 19), sheet_material("Mélaminé blanc 8mm", 8),
                  sheet_material("Façade 19", 19), sheet_material("Plan 38", 38)};
    lib.hardware = default_hardware_library();
    lib.edge_matching.auto_match = false;
    return lib;
}

// A carcass in 19 mm with an 8 mm grooved back, open (no front), standing at
// `y` on the floor plan at (x, z), turned by `rotation`; its parts start
// `plinth` above its underside.
inline Cabinet carcass(std::uint32_t id, std::string name, double x, double z, double width, double height,
                       double depth, double y = 0, double plinth = 0, double rotation = 0) {
    Cabinet c;
    c.id = id;
    c.name = std::move(name);
    c.width = width;
    c.height = height;
    c.depth = depth;
    c.plinth_elevation = plinth;
    c.front_recess = 19;
    c.materials.body = "Mélaminé blanc 19mm";
    c.materials.back = "Mélaminé blanc 8mm";
    c.materials.faces = "Façade 19";
    c.materials.drawer_inner = "Mélaminé blanc 19mm";
    c.back.value = BackStyle::Grooved{10, 0.5, 10, true};
    c.root.id = 1;
    c.root.label = "Meuble";
    c.placement.position = {x, y, z};
    c.placement.rotation_y_deg = rotation;
    return c;
}

// A base unit 600 × 870 × 560 on the floor, its carcass on a 100 mm plinth:
// sides from 100 to 870, bottom 100–119, top 851–870, back 10–18 deep.
inline Cabinet base_unit(std::uint32_t id, std::string name, double x, double z = 0) {
    return carcass(id, std::move(name), x, z, 600, 870, 560, 0, 100);
}

// A column 600 × 2100 × 560 on the floor: bottom 0–19, top 2081–2100, a fixed
// shelf under an upper zone `upper` high (its niche from 2081 − upper up).
inline Cabinet column_unit(std::uint32_t id, std::string name, double x, double upper) {
    Cabinet c = carcass(id, std::move(name), x, 0, 600, 2100, 560);
    Split split;
    split.axis = SplitAxis::Stacked;
    Part lower;
    lower.size.value = PartSize::Weight{1};
    lower.zone.id = 2;
    lower.zone.label = "Bas";
    Part top;
    top.size.value = PartSize::Fixed{upper};
    top.zone.id = 3;
    top.zone.label = "Haut";
    split.parts = {lower, top};
    c.root.content = split;
    return c;
}

inline Appliance appliance(std::uint32_t id, ApplianceKind kind, std::string name, double width, double depth,
                           double height, V3 position) {
    Appliance a;
    a.id = id;
    a.kind = kind;
    a.name = std::move(name);
    a.width = width;
    a.depth = depth;
    a.height = height;
    a.position = position;
    return a;
}

// A worktop piece lying flat from (x0, z0) to (x1, z1), its top at `top`, as
// the built element of free panel `id`.
inline CabinetBuild worktop_element(std::uint32_t id, double x0, double z0, double x1, double z1, double top,
                                    double thickness = 38) {
    BuiltPart part;
    part.id = std::to_string(id);
    part.label = "Plan de travail";
    part.material = "Plan 38";
    part.role = PartRole::FreePanelPart;
    part.origin = {x0, top, z0};  // the thickness runs along x × z, downwards
    part.length_axis = {1, 0, 0};
    part.width_axis = {0, 0, 1};
    part.length = x1 - x0;
    part.width = z1 - z0;
    part.thickness = thickness;
    CabinetBuild element;
    element.name = "Plan de travail";
    element.cabinet_id = kFreeItemIdBase + id;
    element.parts.push_back(std::move(part));
    return element;
}

// The project's build as placement reads it: every cabinet in project order,
// then the given free-item elements.
inline std::vector<CabinetBuild> build_elements(const Project& project, const std::vector<CabinetBuild>& free_items) {
    std::vector<CabinetBuild> elements;
    for (const Cabinet& c : project.cabinets) elements.push_back(build_cabinet(c, project.library));
    elements.insert(elements.end(), free_items.begin(), free_items.end());
    return elements;
}

inline Room rectangular_room(double width, double depth, double height = 2500) {
    Room room;
    room.width = width;
    room.depth = depth;
    room.height = height;
    return room;
}

// A window in the north wall (wall 0) from `offset` along it, `width` wide.
inline Opening north_window(double offset, double width, double sill, double height) {
    Opening window;
    window.kind = OpeningKind::Window;
    window.wall = 0;
    window.offset = offset;
    window.width = width;
    window.sill = sill;
    window.height = height;
    return window;
}

}  // namespace vq::placement_fixtures
