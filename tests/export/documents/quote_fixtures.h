#pragma once
// A small priced project for the quote documents: three base cabinets, two
// of them named alike and one 720.26 mm high, and two wall shelves of one
// name, built on the default materials and hardware.

#include <vector>

#include "construction/free_part_helpers.h"
#include "materials/default_library.h"
#include "model/default_catalogue.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "room/project_build.h"
#include "templates/cabinet_templates.h"

namespace vq::quote_fixtures {

struct PricedProject {
    Project project;
    std::vector<CabinetBuild> items;
    std::vector<CutListRow> rows;
};

inline void rebuild(PricedProject& p) {
    p.items = build_item_parts(p.project);
    std::vector<CutListItem> views;
    for (const CabinetBuild& item : p.items) views.push_back({item.name, item.parts});
    p.rows = build_cut_list(views);
}

inline PricedProject small_kitchen() {
    PricedProject p;
    Project& project = p.project;
    project.name = "Cuisine Martin";
    project.library = default_material_library();
    project.library.hardware = default_hardware_library();
    project.nesting.effort = 1;
    project.cabinets = {
        cabinet_from_template(CabinetTemplate::base_doors, 1, "Bas 60", 600, 720, 560, 100),
        cabinet_from_template(CabinetTemplate::base_doors, 2, "Bas 60", 600, 720.26, 560, 100),
        cabinet_from_template(CabinetTemplate::base_drawers, 3, "Tiroirs 40", 400, 720, 560, 100),
    };
    for (std::uint32_t i = 0; i < 3; ++i) project.cabinets[i].placement.position = {i * 600.0, 0, 0};
    const std::string& material = project.library.panels.front().name;
    project.panels = {
        new_simple_panel(1, "Étagère murale", material, 800, 250, 19, Orientation::HorizontalX),
        new_simple_panel(2, "Étagère murale", material, 600, 250, 19, Orientation::HorizontalX),
    };
    rebuild(p);
    return p;
}

}  // namespace vq::quote_fixtures
