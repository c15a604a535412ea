/*
 * Builds one project showing special cabinets in a row, followed by free panels with special
 * structures and outlines. A table gives each cabinet's template and sizes, and apply_row_changes
 * then adds what the template call does not take, going by the row's index. Each position is
 * computed from the cabinet before it, and the panels start after the last cabinet, so the table
 * can change widths without anything overlapping.
 */
#include "examples/shapes_example.h"

#include <algorithm>
#include <utility>

#include "construction/free_part_helpers.h"
#include "construction/part_making.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "templates/cabinet_templates.h"

namespace vq {

namespace shapes_example {

struct ShapeRow {
    std::string_view name;
    CabinetTemplate kind;
    double width, height, depth, plinth;
};

// The order matters: apply_row_changes picks rows 1, 3 and 5 by index, so inserting or moving a
// row means renumbering there.
constexpr ShapeRow kShapeRows[] = {
    {"Meuble d'angle", CabinetTemplate::corner, 900, 820, 560, 100},
    {"Meuble d'angle à pan coupé", CabinetTemplate::corner, 900, 820, 560, 100},
    {"Sous pente (côté gauche bas)", CabinetTemplate::sloped, 900, 2000, 560, 100},
    {"Sous pente (avant bas)", CabinetTemplate::sloped, 900, 2000, 560, 100},
    {"Armoire coulissante", CabinetTemplate::sliding_wardrobe, 1800, 2200, 600, 100},
    {"Caisson en onglets", CabinetTemplate::base_doors, 800, 720, 560, 0},
};

void apply_row_changes(std::size_t row, Cabinet& c) {
    // Rows 0 and 1 share template and sizes; this change alone sets them apart. The test on
    // `corner` guards the accesses below.
    if (row == 1 && c.corner) {
        c.corner->diagonal = true;
        c.corner->depth_a = 450;
        c.corner->depth_b = 450;
    }
    if (row == 3) {
        // Rows 2 and 3 are the same until here, where the low side moves to the front. A roof that
        // is not a Slope is left alone.
        if (auto* slope = std::get_if<Roof::Slope>(&c.roof.value)) slope->low = RoofLowSide::Front;
    }
    if (row == 5) {
        c.priority = CarcassPriority::Mitre;
        Leaf open;
        open.mobile_shelves = 2;
        // The whole interior made by the door template is replaced by a single open compartment
        // with two shelves.
        c.root = make_zone(1, translated("Meuble"), std::move(open));
        c.fittings.system32 = System32{32, 37, 37, 32, 5, 12};
    }
}

SimplePanel shaped_panel(std::uint32_t id, std::string_view name, double length, double width, Orientation orientation,
                         V3 position) {
    SimplePanel panel = new_simple_panel(id, translated(name), "Mélaminé blanc 19mm", length, width, 19, orientation);
    panel.position = position;
    return panel;
}

}  // namespace shapes_example

Project example_cabinet_shapes() {
    using namespace shapes_example;
    Project p = new_named_project(translated("Formes de meubles"));
    for (std::size_t row = 0; row < std::size(kShapeRows); ++row) {
        const ShapeRow& r = kShapeRows[row];
        // The id 1 passed here is provisional; the real one is set below, after the largest
        // already in the project.
        Cabinet c = cabinet_from_template(r.kind, 1, translated(r.name), r.width, r.height, r.depth, r.plinth);
        apply_row_changes(row, c);
        std::uint32_t largest = 0;
        for (const Cabinet& other : p.cabinets) largest = std::max(largest, other.id);
        c.id = largest + 1;
        if (!p.cabinets.empty()) {
            const Cabinet& previous = p.cabinets.back();
            // A gap of 100 separates neighbours. With the table's widths the cabinets start at 0,
            // 1000, 2000, 3000, 4000 and 5900.
            c.placement.position.x = previous.placement.position.x + previous.width + 100;
        } else {
            c.placement.position.x = 0;
        }
        p.cabinets.push_back(std::move(c));
    }
    // back() needs at least one cabinet, so the table must not be empty. Here x is 5900 + 800 +
    // 100 = 6800.
    const double x = p.cabinets.back().placement.position.x + p.cabinets.back().width + 100;

    SimplePanel framed = shaped_panel(1, "Porte à cadre", 720, 400, Orientation::FrontY, {x, 0, 0});
    framed.structure.value = PanelStructure::Frame{.stile = 60, .rail = 70, .mitre = false, .arch = 0,
                                                   .infill = Infill{"MDF brut 6mm", 6, 10}};
    SimplePanel arched = shaped_panel(2, "Porte chapeau de gendarme", 800, 400, Orientation::FrontY, {x + 500, 0, 0});
    // Unlike the framed door above, this one has an arch of 80 and no infill.
    arched.structure.value =
        PanelStructure::Frame{.stile = 60, .rail = 70, .mitre = false, .arch = 80, .infill = std::nullopt};
    SimplePanel slatted = shaped_panel(3, "Claire-voie", 720, 400, Orientation::FrontY, {x + 1000, 0, 0});
    slatted.structure.value = PanelStructure::Bars{.count = 5, .bar = 30, .border = 40, .along_length = true};
    SimplePanel desk = shaped_panel(4, "Plateau de bureau", 700, 1400, Orientation::HorizontalX, {x + 1600, 730, 0});
    ShapeSpec shape;
    shape.corners = {CornerTreatment{CornerTreatment::Radius{60}}, CornerTreatment{CornerTreatment::Square{}},
                     CornerTreatment{CornerTreatment::Chamfer{150, 260}}, CornerTreatment{CornerTreatment::Radius{60}}};
    shape.notches = {EdgeNotch{PanelEdge::Haut, 400, 120, 40}};
    shape.cutouts = {Cutout{Cutout::Circle{600, 1000, 80}}, Cutout{Cutout::Rect{620, 250, 60, 120}}};
    desk.shape.value = std::move(shape);
    desk.edges = edge_bands_all_round(std::string("Chant ABS blanc 1mm"));
    // The loop goes over pointers because the elements of a braced list are const: listing the
    // panels themselves would copy them and prevent the move.
    for (SimplePanel* panel : {&framed, &arched, &slatted, &desk}) p.panels.push_back(std::move(*panel));
    return p;
}

}  // namespace vq
