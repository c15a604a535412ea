/*
 * Builds the demonstration projects, each chosen by a short word passed to build_demo_project.
 * Each call makes a new Project, either from an empty one or by altering a ready-made example
 * kitchen, and hands it over by value. Inside a builder the order counts: the material library or
 * the cabinets are put in first, and the steps that take the project as input, such as worktops,
 * plinths, decor and appliances, run afterwards. Lengths are in millimetres and y points up.
 */
#include "app/state/demo_projects.h"

#include <array>
#include <string>

#include "app/session/project_files.h"
#include "examples/demo_kitchens.h"
#include "examples/example_scaffolding.h"
#include "examples/shapes_example.h"
#include "finishing/plinths.h"
#include "finishing/worktops.h"
#include "construction/free_part_helpers.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/edge_band_catalogue.h"
#include "materials/france_catalogue.h"
#include "materials/library_updates.h"
#include "model/item_ids.h"
#include "room/appliance_walls.h"
#include "room/room_model.h"
#include "templates/cabinet_templates.h"

namespace vq {

namespace demo_projects_detail {


// Takes the cabinet by value and replaces its whole position and rotation, whatever the example or
// template had set.
Cabinet placed(Cabinet cabinet, double x, double y, double z, double rotation = 0) {
    cabinet.placement.position = V3{x, y, z};
    cabinet.placement.rotation_y_deg = rotation;
    return cabinet;
}

Project l_shaped_kitchen() {
    Project p = new_named_project(translated("Cuisine en L"));
    const double corner_width = 1000;
    p.cabinets.push_back(cabinet_from_template(CabinetTemplate::corner, 1, translated("Meuble d'angle"), corner_width, 820,
                                               560, 100));
    double x = corner_width;
    // Sets the cabinets side by side: each starts where the previous one ends. The width is read
    // before the cabinet is moved away, because a moved-from object should not be relied on. After
    // the loop, x is the right end of the row, used again for the end panel.
    for (Cabinet cabinet : {example_drawer_base(2), example_three_door_base()}) {
        const double width = cabinet.width;
        p.cabinets.push_back(placed(std::move(cabinet), x, 0, 0));
        x += width;
    }
    // Starts the other arm of the L, turned a quarter. Its z of 1600 is the corner's 1000 plus
    // this cabinet's own 600 of width.
    p.cabinets.push_back(placed(cabinet_from_template(CabinetTemplate::base_doors, 4, translated("Meuble bas 1 porte"), 600,
                                                      820, 560, 100),
                                0, 0, corner_width + 600, 90));
    // The wall cabinets have their own running position, so their widths need not match those of
    // the base cabinets below.
    double wall_x = corner_width;
    for (Cabinet cabinet : {example_wall_cabinet(5, translated("Meuble haut"), false),
                            example_wall_cabinet(6, translated("Meuble haut 2 portes"), true)}) {
        const double width = cabinet.width;
        p.cabinets.push_back(placed(std::move(cabinet), wall_x, 1400, 0));
        wall_x += width;
    }
    generate_worktops(p, "Plan de travail stratifié bois 38mm", 20, 0);
    // Works from the cabinets present at this moment, so it must come after the last one is added.
    // No plinth is added when none is returned.
    if (std::optional<Plinth> plinth = generate_plinths(1, p.cabinets, "Mélaminé gris clair 19mm", 19, 50)) {
        p.plinths.push_back(std::move(*plinth));
    }
    // The id is asked for once the worktop and plinth steps are over, so that it takes account of
    // what they added to the project.
    SimplePanel end_panel = new_simple_panel(next_item_id(p), translated("Joue de finition"), "Mélaminé blanc 19mm", 820, 560,
                                             19, Orientation::SideY);
    end_panel.position = V3{x, 0, 0};
    p.panels.push_back(std::move(end_panel));
    return p;
}

Project decorated_kitchen() {
    Project p = demo_kitchen_in_room();
    p.name = translated("Cuisine décorée");
    // Fallbacks for a project without a room. With one, the centre comes from its size, and a
    // height of 2500 gives 2500 - 1100 = 1400, the same as the fallback.
    double cx = 2000, cz = 1750, ceiling = 1400;
    if (p.room) {
        cx = p.room->width / 2;
        cz = p.room->depth / 2;
        ceiling = p.room->height - 1100;
    }
    struct Placed {
        std::string_view word;
        double x, y, z;
        double turn;
    };
    const std::array<Placed, 7> objects = {{
        {"coupe_fruits", 650, 858, 180, 0},
        {"vase", 1150, 858, 120, 0},
        {"bouteilles", 2100, 858, 60, 0},
        {"tapis", cx - 1000, 0, cz - 400, 0},
        {"suspension", cx - 170, ceiling, cz - 170, 0},
        {"chaise", cx - 600, 0, cz + 500, 180},
        {"chaise", cx + 150, 0, cz + 500, 180},
    }};
    for (const Placed& object : objects) {
        const std::size_t before = p.decor.size();
        place_example_decor(p, object.word, object.x, object.y, object.z);
        // The rotation applies only if the call really added an object. Otherwise back() would
        // turn the previous object, or be undefined on an empty list.
        if (p.decor.size() > before) p.decor.back().rotation_y_deg = object.turn;
    }
    return p;
}

Project drawn_room_kitchen() {
    Project p = demo_kitchen_in_room();
    p.name = translated("Cuisine dans une pièce dessinée");
    Room room = room_from_template(RoomTemplate::Kitchen);
    // The corners go round the room in order: a slanted corner joins (4200, 0) to (5000, 800), and
    // (2600, 3800) is an inward corner that makes the room an L. The openings below refer to walls
    // by index, so inserting or reordering corners means revisiting them.
    const std::array<PlanPoint, 7> corners = {
        {{0, 0}, {4200, 0}, {5000, 800}, {5000, 3800}, {2600, 3800}, {2600, 4600}, {0, 4600}}};
    (void)set_room_outline(room, corners);
    const Rgb white{0.96f, 0.96f, 0.96f};
    // Replaces the whole list, so no opening of the room template remains.
    room.openings = {
        Opening{OpeningKind::Window, 0, 2550, 900, 1100, 900, white, false, true},
        Opening{OpeningKind::Window, 2, 1000, 1200, 1200, 900, white, false, true},
        Opening{OpeningKind::Door, 6, 600, 830, 2040, 0, Rgb{0.93f, 0.93f, 0.91f}, true, true},
    };
    room.wall_colors = {std::nullopt, Rgb{0.67f, 0.76f, 0.67f}};
    // The finished room must be in the project before the next call, which receives only the
    // project and a wall number to place the appliance against.
    p.room = std::move(room);
    place_appliance_against_wall(p, 3, 1);
    return p;
}

Project materials_sampler() {
    Project p = new_named_project(translated("Matériaux"));
    // The library is filled before any cabinet is made, because the cabinets below name their
    // materials by text only. A look's names therefore have to match the catalogue's spelling
    // exactly.
    for (CatalogueEntry& entry : default_panels_france()) {
        upsert_panel_material(p.library, MarketRegion::France, std::move(entry.material));
    }
    for (EdgeMaterial& band : default_edge_bands(MarketRegion::France)) upsert_edge_material(p.library, std::move(band));
    struct Look {
        std::string_view carcass;
        std::string_view fronts;
        std::optional<std::string_view> band;
    };
    const std::array<Look, 8> looks = {{
        {"Mélaminé chêne clair 19mm", "Mélaminé chêne clair 19mm", "Chant ABS chêne clair 1mm"},
        {"OSB 19mm", "OSB 19mm", std::nullopt},
        {"Mélaminé blanc 19mm", "MDF laqué anthracite 19mm", "Chant ABS blanc 1mm"},
        {"Contreplaqué bouleau 18mm", "Contreplaqué bouleau 18mm", std::nullopt},
        {"Mélaminé noyer 19mm", "Panneau plaqué noyer 19mm", "Chant plaqué noyer 0.6mm"},
        {"Aggloméré brut 19mm", "MDF brut 19mm", std::nullopt},
        {"Lamellé-collé chêne 19mm", "Verre fumé 6mm", std::nullopt},
        {"Mélaminé gris anthracite 19mm", "Aluminium brossé 2mm", "Chant ABS anthracite 1mm"},
    }};
    // n serves as cabinet number and label, hence the start at 1, while the table and the
    // positions use n - 1: cabinets stand every 620 mm, from 0 for the first to 4340 for the
    // eighth.
    for (std::uint32_t n = 1; n <= looks.size(); ++n) {
        const Look& look = looks[n - 1];
        Cabinet cabinet = example_wall_cabinet(n, translate_and_fill("Meuble {}", {std::to_string(n)}), false);
        cabinet.placement.position = V3{620.0 * (n - 1), 900, 0};
        cabinet.materials.body = look.carcass;
        cabinet.materials.faces = look.fronts;
        if (look.band) {
            cabinet.edges.body_front = std::string(*look.band);
            cabinet.edges.faces = std::string(*look.band);
        } else {
            // Clears any band the example cabinet came with, so that a look without a band shows
            // bare edges.
            cabinet.edges.body_front.reset();
            cabinet.edges.faces.reset();
        }
        p.cabinets.push_back(std::move(cabinet));
    }
    return p;
}

}  // namespace demo_projects_detail

// The words are compared exactly, capitals included. Only "vide" uses the market; the other
// projects ignore it. An unknown word gives nullopt, which leaves the choice of project to the
// caller.
std::optional<Project> build_demo_project(std::string_view value, MarketRegion market) {
    using namespace demo_projects_detail;
    if (value == "L") return l_shaped_kitchen();
    if (value == "deco") return decorated_kitchen();
    if (value == "vide") return new_project_document(translated("Nouveau projet"), market);
    if (value == "piece") return demo_kitchen_in_room();
    if (value == "formes") return example_cabinet_shapes();
    if (value == "dessinee") return drawn_room_kitchen();
    if (value == "materiaux") return materials_sampler();
    return std::nullopt;
}

}  // namespace vq
