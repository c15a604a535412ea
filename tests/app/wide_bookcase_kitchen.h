#pragma once
// The demonstration kitchen with a bookcase far too wide for its shelves:
// its design report proposes corrections. Two bookcases standing alone
// beside a freezer and an oven, whose corrections include one that changes
// nothing once the one before it is made.

#include "app/session/project_files.h"
#include "examples/demo_kitchens.h"
#include "finishing/layout_helpers.h"
#include "model/project.h"
#include "templates/cabinet_templates.h"

namespace vq::test {

inline Project kitchen_with_wide_bookcase() {
    Project project = demo_kitchen_in_room();
    Cabinet bookcase = cabinet_from_template(CabinetTemplate::bookcase, 40, "Bibliothèque", 1600, 2000, 350, 0);
    bookcase.materials = project.cabinets.front().materials;
    bookcase.placement.position = {200, 0, 2000};
    project.cabinets.push_back(std::move(bookcase));
    return project;
}

// Each bookcase's open end offers "Générer les finitions"; once the first
// has generated them, the second changes nothing.
inline Project bookcases_beside_appliances() {
    Project project = new_project_document("Finitions", MarketRegion::France);
    Cabinet low = cabinet_from_template(CabinetTemplate::bookcase, 1, "M0", 1000, 870, 300, 0);
    low.placement.position = {817, 100, 2210};
    Cabinet tall = cabinet_from_template(CabinetTemplate::bookcase, 2, "M1", 800, 2000, 300, 0);
    tall.placement.position = {1571, 0, 2099};
    tall.placement.rotation_y_deg = 270;
    project.cabinets = {low, tall};
    Appliance oven = default_appliance(1, ApplianceKind::Oven);
    oven.position = {2067, 850, 1693};
    Appliance freezer = default_appliance(2, ApplianceKind::Freezer);
    freezer.position = {1461, 0, 1697};
    project.appliances = {oven, freezer};
    return project;
}

}  // namespace vq::test
