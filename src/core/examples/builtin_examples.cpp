/*
 * Builds the example projects from fixed data and shared kitchen helpers. build_example_project is
 * the hub: it makes the room and an empty project, lets one builder add the cabinets, then places
 * the decor. The cabinet shapes sampler arrives as a complete project instead and is only
 * adjusted. Builders work directly on the Project they are given, and order matters throughout:
 * cabinets must stand in their final place before plinths, worktops and finishing parts are
 * derived from them.
 */
#include "examples/builtin_examples.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "bilan/design_report.h"
#include "examples/example_scaffolding.h"
#include "examples/kitchen_assembly.h"
#include "examples/shapes_example.h"
#include "examples/standard_cabinets.h"
#include "finishing/finition_parts.h"
#include "finishing/plinths.h"
#include "finishing/regeneration.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/bulk_edits.h"
#include "room/project_build.h"
#include "room/room_model.h"
#include "templates/cabinet_templates.h"

namespace vq {

namespace builtin_examples {

#include "builtin_examples.inc"

// The enum value is the row number, so the table must keep the order of ExampleProject; at()
// throws for a value beyond the table.
const ExampleText& texts(ExampleProject example) { return kExampleTexts.at(static_cast<std::size_t>(example)); }

// Starts from the kitchen template and overwrites only what the example defines; whatever else the
// template sets stays.
Room example_room(ExampleProject example) {
    const ExampleRoom data = example_room_data(example);
    Room room = room_from_template(RoomTemplate::Kitchen);
    room.width = data.width;
    room.depth = data.depth;
    room.openings.clear();
    room.obstacles.clear();
    if (example == ExampleProject::KitchenInDrawnRoom) {
        (void)set_room_outline(room, kDrawnRoomOutline);  // a refused outline leaves the rectangle
    }
    // Doors and other openings differ here in their colour and in the flag that is true for doors
    // alone.
    for (const ExampleOpening& o : data.openings) {
        const bool door = o.kind == OpeningKind::Door;
        room.openings.push_back(Opening{o.kind, o.wall, o.offset, o.width, o.height, o.sill,
                                        door ? Rgb{0.93f, 0.93f, 0.91f} : Rgb{0.96f, 0.96f, 0.96f}, door, true});
    }
    for (const ExampleObstacle& o : data.obstacles) {
        // Two sets of dimensions serve all obstacles: one for water, the other for every other
        // kind.
        const bool water = o.kind == ObstacleKind::Water;
        room.obstacles.push_back(water ? Obstacle{o.kind, o.wall, o.offset, 150, 40, 150, 450}
                                       : Obstacle{o.kind, o.wall, o.offset, 80, 30, 80, 1100});
    }
    // Without colours of its own, the example keeps those of the template.
    if (data.wall_colors) room.wall_colors = *data.wall_colors;
    return room;
}

// The old plinths go first, so the project ends up with none when generate_plinths yields nothing.
void replace_plinth(Project& p, std::string_view material, double setback) {
    p.plinths.clear();
    if (auto plinth = generate_plinths(1, p.cabinets, material, 19, setback)) p.plinths.push_back(std::move(*plinth));
}

// Cabinets are added in a fixed order: corner, back row, left row, then columns. The corner takes
// id 1 and the columns 7 to 9; the 9 given to furnish_example_kitchen at the end is the fridge
// column, so the two must change together.
void l_shaped_kitchen(Project& p, const std::string& first, const std::string& second) {
    using Kind = BaseRowSlot::Kind;
    Cabinet corner = cabinet_from_template(CabinetTemplate::corner, 1, "Meuble d'angle", 1000, 860, 580, 150);
    apply_example_materials(corner, first);
    p.cabinets.push_back(std::move(corner));
    // The widths add up to 2400, which from 1000, the width of the corner cabinet, leads to 3400.
    const BaseRowSlot back_row[] = {{Kind::DrawerBase, 450}, {Kind::SinkBase, 800}, {Kind::DishwasherGap, 600},
                                    {Kind::DrawerBase, 550}};
    // From 1050, 600 + 350 leads to 2000, the offset of the fridge column below.
    const BaseRowSlot left_row[] = {{Kind::HobBase, 600}, {Kind::DrawerBase, 350}};
    // Elements of a braced list are evaluated left to right, so the back row is certain to be
    // added before the left one.
    const std::array<RowFixtures, 2> rows{add_base_row(p, RowWall::Back, 1000, back_row, first),
                                          add_base_row(p, RowWall::Left, 1050, left_row, first)};
    // The columns stand along the left wall, turned 90°: z is their width plus the offset.
    const auto along_left = [&](Cabinet c, double offset) {
        // A cabinet turned 90° extends from its position towards smaller z. With width 600 and
        // offset 2000 it is placed at z = 2600 and covers 2000 to 2600.
        c.placement = Placement{V3{0, 0, c.width + offset}, 90};
        p.cabinets.push_back(std::move(c));
    };
    along_left(make_oven_column(7, first), 2900);
    along_left(make_storage_column(8, 300, first), 2600);
    along_left(make_fridge_column(9, first), 2000);
    const double pair[] = {550, 550};
    const double wide[] = {800};
    const double narrow[] = {350};
    // These positions follow the base rows: 2600 + 800 = 3400 is where the back row ends, and 1650
    // = 1050 + 600 is where the 350 drawer base of the left row starts.
    add_wall_row(p, false, 50, pair, second);
    add_wall_row(p, false, 2600, wide, second);
    add_wall_row(p, true, 1650, narrow, second);
    furnish_example_kitchen(p, rows, 9, RowWall::Back, first);
}

// The columns take ids 1 to 3 and the x range before 1900, where the back row begins. The 3 given
// to furnish_example_kitchen is the fridge column.
void kitchen_in_room(Project& p, const std::string& first, const std::string& second) {
    using Kind = BaseRowSlot::Kind;
    const auto at_x = [&](Cabinet c, double x) {
        c.placement = Placement{V3{x, 0, 0}, 0};
        p.cabinets.push_back(std::move(c));
    };
    at_x(make_storage_column(1, 700, first), 600);
    at_x(make_oven_column(2, first), 0);
    at_x(make_fridge_column(3, first), 1300);
    const BaseRowSlot back_row[] = {{Kind::DrawerBase, 650}, {Kind::HobBase, 600}, {Kind::DrawerBase, 700}};
    // Both rows end at the same place: 1900 + 650 + 600 + 700 = 3850, and these five widths also
    // add up to 3850.
    const BaseRowSlot opposite_row[] = {{Kind::DrawerBase, 950}, {Kind::DishwasherGap, 600}, {Kind::SinkBase, 800},
                                        {Kind::DrawerBase, 700}, {Kind::DrawerBase, 800}};
    const std::array<RowFixtures, 2> rows{add_base_row(p, RowWall::Back, 1900, back_row, first),
                                          add_base_row(p, RowWall::Opposite, 0, opposite_row, first)};
    // The wall units match the drawer bases on either side of the hob: 1900 + 650 + 600 = 3150,
    // which leaves 600 free between them.
    const double first_unit[] = {650};
    const double second_unit[] = {700};
    add_wall_row(p, false, 1900, first_unit, second);
    add_wall_row(p, false, 3150, second_unit, second);
    furnish_example_kitchen(p, rows, 3, RowWall::Opposite, first);
}

// The middle of the plan box around the cabinet's turned footprint.
PlanPoint footprint_centre(const Cabinet& c) {
    // The position is one corner of the footprint; the width and depth edges are turned around it
    // and the box is taken over the four corners. At 90°, a cabinet 600 wide and 580 deep at x =
    // 0, z = 2600 covers x 0 to 580 and z 2000 to 2600, so its centre is (290, 2300).
    const double r = c.placement.rotation_y_deg * std::numbers::pi / 180;
    const double x0 = c.placement.position.x, z0 = c.placement.position.z;
    const double wx = c.width * std::cos(r), wz = -c.width * std::sin(r);
    const double dx = c.depth * std::sin(r), dz = c.depth * std::cos(r);
    const std::array<double, 4> xs{x0, x0 + wx, x0 + dx, x0 + wx + dx};
    const std::array<double, 4> zs{z0, z0 + wz, z0 + dz, z0 + wz + dz};
    return {(std::ranges::min(xs) + std::ranges::max(xs)) / 2, (std::ranges::min(zs) + std::ranges::max(zs)) / 2};
}

// Both tests are needed: the first drops units hung on the wall, the second drops tall columns
// standing on the floor.
bool is_low(const Cabinet& c) { return c.placement.position.y < 300 && c.placement.position.y + c.height <= 1200; }

}  // namespace builtin_examples

// Works on centres, not edges, and changes one coordinate of one cabinet. Plinths and worktops are
// left as they were, so the caller has to rebuild them.
void move_away_from_nearest_low_cabinet(Project& p, std::uint32_t id) {
    using namespace builtin_examples;
    const auto self = std::ranges::find_if(p.cabinets, [&](const Cabinet& c) { return c.id == id; });
    if (self == p.cabinets.end()) return;
    const PlanPoint centre = footprint_centre(*self);
    const Cabinet* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const Cabinet& other : p.cabinets) {
        if (other.id == id || !is_low(other)) continue;
        const PlanPoint o = footprint_centre(other);
        // The squared distance is enough for a comparison. On a tie the strict test below keeps
        // the cabinet that comes first in the list.
        const double d = (o.x - centre.x) * (o.x - centre.x) + (o.z - centre.z) * (o.z - centre.z);
        if (d < best) {
            best = d;
            nearest = &other;
        }
    }
    if (!nearest) return;
    const PlanPoint neighbour = footprint_centre(*nearest);
    // Brings the angle into 0 to 180, since a half turn keeps the same axis: 270 becomes 90, and
    // -90 becomes -90 + 180 = 90.
    double turn = std::fmod(self->placement.rotation_y_deg, 180.0);
    if (turn < 0) turn += 180;
    const double w = p.finitions.fileur_angle;
    // Level centres count as positive, so the cabinet still moves by the full width.
    const auto sign = [](double d) { return d < 0 ? -1.0 : 1.0; };
    // One degree of tolerance absorbs rounding in the stored angle.
    if (std::abs(turn - 90) <= 1) {
        self->placement.position.z += sign(centre.z - neighbour.z) * w;
    } else {
        self->placement.position.x += sign(centre.x - neighbour.x) * w;
    }
}

namespace builtin_examples {

// The design report itself decides which cabinets need room for a corner filler, so the check runs
// before any finishing part is generated.
Project cabinet_shapes() {
    Project p = example_cabinet_shapes();
    const std::vector<BilanFinding> findings = collect_bilan_findings(p, build_item_parts(p));
    std::vector<std::uint32_t> flagged;
    for (const BilanFinding& f : findings) {
        // Findings without an object are ignored. An id is listed once per finding, so a cabinet
        // flagged twice moves twice.
        if (f.rule == "angle_sans_fileur" && f.object_id) flagged.push_back(*f.object_id);
    }
    if (!flagged.empty()) {
        for (const std::uint32_t id : flagged) move_away_from_nearest_low_cabinet(p, id);
        // Plinths and worktops follow the cabinets' positions, so they are redone once after the
        // last move, and not at all when nothing moved.
        replace_plinth(p, "Mélaminé gris clair 19mm", 50);
        ensure_worktops(p);
    }
    p.finitions.actif = true;
    regenerate_finitions(p);
    return p;
}

// The label is translated when the zone is built, so the project keeps the text in the language of
// that moment.
Zone open_zone(std::uint32_t id, std::string_view label, std::uint32_t shelves) {
    Leaf leaf;
    leaf.mobile_shelves = shelves;
    return make_zone(id, translated(label), std::move(leaf));
}

// Sizes for the parts of a stacked zone: fixed gives a length, weighted a share of weight 1.
Part fixed(double length, Zone zone) { return Part{PartSize{PartSize::Fixed{length}}, std::move(zone)}; }
Part weighted(Zone zone) { return Part{PartSize{PartSize::Weight{1.0}}, std::move(zone)}; }

// Last step of the furniture examples, to be called once all cabinets are in the project. The
// switches are set before regenerate_finitions so that it sees them.
void finish_furniture(Project& p, std::string_view plinth_material) {
    replace_plinth(p, plinth_material, 0);
    // The ids are copied first so that no iterator into the cabinets is held while
    // match_cabinet_edges works on the whole project.
    std::vector<std::uint32_t> ids;
    for (const Cabinet& c : p.cabinets) ids.push_back(c.id);
    for (const std::uint32_t id : ids) match_cabinet_edges(p, id);
    p.finitions.corniche = false;
    p.finitions.credence = false;
    p.finitions.actif = true;
    regenerate_finitions(p);
}

void open_dressing(Project& p) {
    Leaf drawers;
    Drawer drawer;
    drawer.system.value = DrawerSystem::Prefab{500, 79, 60};
    // The front holds four copies of the same drawer.
    drawers.front.value = std::vector<Drawer>(4, drawer);
    std::vector<Cabinet> cabinets;
    cabinets.push_back(cabinet_with_root_zone("Penderie longue", 1, 900, 2400, 580, 80,
                                              stacked_root_zone({weighted(hanging_space_zone(false)), fixed(330, box_shelf_zone())})));
    cabinets.push_back(cabinet_with_root_zone(
        "Colonne à tiroirs", 2, 800, 2400, 580, 80,
        stacked_root_zone({fixed(760, make_zone(3, translated("Tiroirs"), std::move(drawers))),
                           weighted(open_zone(4, "Étagères", 4))})));
    cabinets.push_back(cabinet_with_root_zone("Penderie double", 3, 900, 2400, 580, 80,
                                              stacked_root_zone({weighted(hanging_space_zone(true)), fixed(180, box_shelf_zone())})));
    cabinets.push_back(cabinet_with_root_zone("Étagères à chaussures", 4, 400, 2400, 580, 80, open_zone(1, "Meuble", 7)));
    // Each cabinet starts where the previous one ends: widths 900, 800, 900 and 400 give x = 0,
    // 900, 1700 and 2600, for a run of 3000.
    double x = 0;
    for (Cabinet& c : cabinets) {
        c.materials.body = "Mélaminé greige 19mm";
        c.materials.faces = "Mélaminé chêne clair 19mm";
        c.materials.plinth = "Mélaminé greige 19mm";
        c.placement.position.x = x;
        x += c.width;
    }
    // Built after the loop because it has its own place and body material. It stands in front of
    // the run, from z = 1700, while the wardrobes are 580 deep.
    Cabinet bench = cabinet_with_root_zone("Banc", 5, 900, 460, 450, 60, open_zone(1, "Meuble", 1));
    bench.materials.body = bench.materials.faces = "Mélaminé chêne clair 19mm";
    bench.materials.plinth = "Mélaminé greige 19mm";
    bench.placement.position = V3{1070, 0, 1700};
    cabinets.push_back(std::move(bench));
    p.cabinets = std::move(cabinets);
    finish_furniture(p, "Mélaminé greige 19mm");
}

// Five identical modules side by side; only the name, the id and x change.
void wall_bookcase(Project& p) {
    for (std::uint32_t n = 1; n <= 5; ++n) {
        Leaf doors;
        Door door;
        door.double_door = true;
        doors.front.value = door;
        doors.mobile_shelves = 1;
        Cabinet c = cabinet_with_root_zone(
            "Module " + std::to_string(n), n, 720, 2400, 350, 80,
            stacked_root_zone({fixed(700, make_zone(2, translated("Soubassement"), std::move(doors))),
                               weighted(open_zone(3, "Niches", 4))}));
        c.separators.shelf_load = ShelfLoad::Books;
        c.materials.body = "Mélaminé chêne clair 19mm";
        c.materials.faces = "Mélaminé greige 19mm";
        c.materials.plinth = "Mélaminé chêne clair 19mm";
        // n starts at 1, so the unsigned subtraction cannot wrap. The modules start at 0, 720,
        // 1440, 2160 and 2880.
        c.placement.position.x = (n - 1) * 720.0;
        p.cabinets.push_back(std::move(c));
    }
    finish_furniture(p, "Mélaminé chêne clair 19mm");
}

}  // namespace builtin_examples

std::string_view example_menu_label(ExampleProject example) { return builtin_examples::texts(example).menu; }

std::string_view example_welcome_label(ExampleProject example) { return builtin_examples::texts(example).welcome; }

Project build_example_project(ExampleProject example) {
    using namespace builtin_examples;
    Project p;
    if (example == ExampleProject::CabinetShapes) {
        p = cabinet_shapes();
    } else {
        const ExampleText& text = texts(example);
        const std::string first(text.first_panel), second(text.second_panel);
        p = make_example_project(std::string(text.name), example_room(example), first, second);
        switch (example) {
            case ExampleProject::LineKitchen:
            // The drawn room reuses the straight kitchen; only its texts, room and decor data can
            // differ.
            case ExampleProject::KitchenInDrawnRoom:
                build_straight_kitchen(p, KitchenMaterials{first, second});
                break;
            case ExampleProject::LShapedKitchen:
                l_shaped_kitchen(p, first, second);
                break;
            case ExampleProject::KitchenInRoom:
                kitchen_in_room(p, first, second);
                break;
            case ExampleProject::OpenDressing:
                open_dressing(p);
                break;
            case ExampleProject::WallBookcase:
                wall_bookcase(p);
                break;
            // Handled before the switch; listed so that every enum value has its case.
            case ExampleProject::CabinetShapes:
                break;
        }
    }
    // Decor comes last and applies to every example, the cabinet shapes included.
    for (const ExampleDecor& d : example_decor_data(example)) place_example_decor(p, d.word, d.x, d.y, d.z);
    return p;
}

// The sentence is translated with its marker still in place, then the project name goes in
// unchanged.
std::string example_loaded_status(const Project& example) {
    return fill_placeholders(
        translate("Exemple « {} » chargé : « Enregistrer sous… » pour en faire votre projet.", current_language()),
        {example.name});
}

}  // namespace vq
