/*
 * Builds cabinets and whole projects from literal sizes in millimetres, with x running along the
 * back wall, y upwards and z out from that wall. Small helpers make door leaves, fixed parts and
 * root zones, and the example cabinets are put together from them. demo_kitchen lines its cabinets
 * up before it asks for a plinth and lays a worktop on the bases. demo_kitchen_in_room starts from
 * that finished project, sets the room and the appliances, and only then moves the fridge, because
 * that call finds the appliance and the wall through the project.
 */
#include "examples/demo_kitchens.h"

#include <utility>

#include "construction/free_part_helpers.h"
#include "finishing/plinths.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "materials/default_library.h"
#include "room/appliance_walls.h"
#include "room/room_model.h"
#include "templates/cabinet_templates.h"
#include "templates/new_cabinet.h"

namespace vq {

namespace demo_kitchens {

// The hinge side is set for a pair of doors too, so double_door alone tells the two cases apart.
Leaf door_leaf(bool double_door, std::uint32_t shelves) {
    Door door;
    door.double_door = double_door;
    door.hinge_side = HingeSide::Right;
    Leaf leaf;
    leaf.front.value = std::move(door);
    leaf.mobile_shelves = shelves;
    return leaf;
}

// The callers number their parts from 2, because split_root gives the root zone id 1.
Part fixed_part(double length, std::uint32_t id, std::string_view label, Leaf leaf) {
    return Part{PartSize{PartSize::Fixed{length}}, make_zone(id, translated(label), std::move(leaf))};
}

// Parts keep the order given; for Stacked that is bottom to top, as "Bas", "Four", "Haut" in the
// oven column.
Zone split_root(SplitAxis axis, std::vector<Part> parts) {
    Split split;
    split.axis = axis;
    split.parts = std::move(parts);
    return make_zone(1, translated("Meuble"), std::move(split));
}

// `size` is read as width, depth, height, unlike `position`, where y is the height above the
// floor: {600, 500, 200} is 600 wide, 500 deep and 200 high. The integration is the same whatever
// the kind.
Appliance demo_appliance(std::uint32_t id, ApplianceKind kind, std::string_view name, V3 size, V3 position,
                         std::optional<std::pair<double, double>> cutout, Clearances clearance, Rgb color) {
    Appliance a;
    a.id = id;
    a.kind = kind;
    a.name = translated(name);
    a.width = size.x;
    a.depth = size.y;
    a.height = size.z;
    a.position = position;
    a.cutout = cutout;
    a.clearance = clearance;
    a.color = color;
    a.integration = Integration::Encastrable;
    return a;
}

}  // namespace demo_kitchens

Project new_named_project(std::string name) {
    Project project;
    project.name = std::move(name);
    project.library = default_material_library();
    return project;
}

Cabinet example_drawer_base(std::uint32_t id) {
    Cabinet c = new_cabinet(translated("Meuble 3 tiroirs"), 750, 820, 560);
    c.id = id;
    c.plinth_elevation = 100;
    c.front_recess = 21.5;
    std::vector<Drawer> drawers;
    // 180 + 292 + 239 = 711, which fits in the 820 − 100 = 720 mm above the plinth; a change to
    // one height has to respect that total.
    for (const double height : {180.0, 292.0, 239.0}) {
        Drawer drawer;
        drawer.front_height = height;
        drawer.system.value = DrawerSystem::Prefab{500, 79, 60};
        drawers.push_back(std::move(drawer));
    }
    Leaf leaf;
    leaf.front.value = std::move(drawers);
    c.root = make_zone(1, translated("Meuble"), std::move(leaf));
    return c;
}

// The left part is twice the right one (862 = 2 × 431), so the pair of doors and the single door
// have leaves of about the same width.
Cabinet example_three_door_base() {
    using namespace demo_kitchens;
    Cabinet c = new_cabinet(translated("Meuble 3 portes"), 1350, 820, 560);
    c.id = 3;
    c.plinth_elevation = 100;
    // 862 + 431 = 1293 = 1350 − 3 × 19.
    c.root = split_root(SplitAxis::SideBySide,
                        {fixed_part(862, 2, "Gauche", door_leaf(true, 1)), fixed_part(431, 3, "Droite", door_leaf(false, 1))});
    return c;
}

Cabinet example_wall_cabinet(std::uint32_t id, std::string name, bool double_door) {
    Cabinet c = new_cabinet(std::move(name), 550, 800, 300);
    c.id = id;
    // Only a starting place: demo_kitchen overwrites the whole position and so has to repeat the
    // 1400.
    c.placement.position = V3{0, 1400, 0};
    c.root = make_zone(1, translated("Meuble"), demo_kitchens::door_leaf(double_door, 1));
    return c;
}

Project demo_kitchen() {
    using namespace demo_kitchens;
    Project p = new_named_project(translated("Cuisine de démonstration"));

    Cabinet oven = new_cabinet(translated("Colonne four et micro onde"), 600, 2200, 590);
    oven.id = 1;
    oven.plinth_elevation = 100;
    oven.front_recess = 20;
    Leaf oven_niche = door_leaf(false, 0);
    // std::get throws if the front holds something other than a Door; door_leaf has just put one
    // there. The material has to be set before the leaf is moved into the split below, and it
    // applies to this front alone.
    std::get<Door>(oven_niche.front.value).material = "zz-Four encastré";
    Leaf top = door_leaf(true, 1);
    top.shelf_depth = 423;
    top.inner_back = true;
    // 700 + 880 + 444 = 2024 = 2200 − 100 − 4 × 19.
    oven.root = split_root(SplitAxis::Stacked, {fixed_part(700, 2, "Bas", door_leaf(true, 1)),
                                                fixed_part(880, 3, "Four", std::move(oven_niche)),
                                                fixed_part(444, 4, "Haut", std::move(top))});

    Cabinet pantry = new_cabinet(translated("Garde-manger 2 portes"), 700, 2200, 590);
    pantry.id = 2;
    pantry.plinth_elevation = 100;
    pantry.root = make_zone(1, translated("Meuble"), door_leaf(true, 5));

    std::vector<Cabinet> bases;
    bases.push_back(std::move(oven));
    bases.push_back(std::move(pantry));
    bases.push_back(example_three_door_base());
    bases.push_back(example_drawer_base(4));
    // Each cabinet starts where the previous one ends: 0, 600, 1300 and 2650, with the row ending
    // at 3400. The fixed x values of the wall cabinets, worktop and appliances rely on these sums,
    // so a changed width or order means changing them as well.
    double x = 0;
    for (Cabinet& c : bases) {
        c.placement.position.x = x;
        x += c.width;
        p.cabinets.push_back(std::move(c));
    }
    Cabinet single = example_wall_cabinet(5, translated("Meuble haut"), false);
    single.placement.position = V3{1300, 1400, 0};
    Cabinet pair = example_wall_cabinet(6, translated("Meuble haut 2 portes"), true);
    // The second wall cabinet touches the first: 1300 + 550 = 1850.
    pair.placement.position = V3{1300 + single.width, 1400, 0};
    p.cabinets.push_back(std::move(single));
    p.cabinets.push_back(std::move(pair));

    // Runs once all the cabinets are in the project, since the plinth is derived from them;
    // without a result the project simply has no plinth.
    if (auto plinth = generate_plinths(1, p.cabinets, "Mélaminé gris clair 19mm", 19, 50)) {
        p.plinths.push_back(std::move(*plinth));
    }
    // The worktop covers the two bases and not the columns: 1350 + 750 = 2100 from x 1300, resting
    // at 820, the height of those cabinets.
    SimplePanel worktop = new_simple_panel(2, translated("Plan de travail"), "Plan de travail stratifié bois 38mm", 600, 2100,
                                           38, Orientation::HorizontalZ);
    worktop.position = V3{1300, 820, 0};
    p.panels.push_back(std::move(worktop));
    return p;
}

Project demo_kitchen_in_room() {
    using namespace demo_kitchens;
    Project p = demo_kitchen();
    p.name = translated("Cuisine dans sa pièce");
    Room room = room_from_template(RoomTemplate::Kitchen);
    // Walls 0 to 3 are the north, east, south and west walls.
    room.openings = {
        Opening{OpeningKind::Window, 0, 2550, 900, 1100, 900, Rgb{0.96f, 0.96f, 0.96f}, false, true},
        Opening{OpeningKind::Door, 1, 1700, 830, 2040, 0, Rgb{0.93f, 0.93f, 0.91f}, true, true},
    };
    room.obstacles = {
        Obstacle{ObstacleKind::Water, 0, 1650, 150, 40, 150, 450},
        Obstacle{ObstacleKind::Socket, 0, 2440, 80, 30, 80, 1100},
        Obstacle{ObstacleKind::Radiator, 2, 900, 800, 100, 600, 150},
    };
    p.room = std::move(room);
    const Rgb steel{0.78f, 0.79f, 0.80f};
    // The top of the worktop is at 820 + 38 = 858. The sink reaches 662 + 200 = 862 and the hob
    // 814 + 50 = 864, so both stand slightly proud of it. The hob is centred on the drawer base:
    // 2730 + 295 = 2650 + 375 = 3025.
    p.appliances = {
        demo_appliance(1, ApplianceKind::Sink, "Évier 1 bac", {600, 500, 200}, {1400, 662, 50},
                       std::pair{580.0, 480.0}, Clearances{}, steel),
        demo_appliance(2, ApplianceKind::Hob, "Plaque de cuisson", {590, 520, 50}, {2730, 814, 35},
                       std::pair{560.0, 490.0}, Clearances{650, 0, 0, 0, 0}, Rgb{0.10f, 0.10f, 0.11f}),
        demo_appliance(3, ApplianceKind::Fridge, "Réfrigérateur posable", {600, 650, 1850}, {0, 0, 1800},
                       std::nullopt, Clearances{50, 50, 10, 10, 650}, steel),
    };
    const std::uint16_t west_wall = 3;
    // The first 3 is the fridge's appliance id, not the wall number, which happens to be equal.
    place_appliance_against_wall(p, 3, west_wall);
    return p;
}

}  // namespace vq
