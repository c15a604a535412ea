#pragma once
// The demonstration kitchen with a bookcase far too wide for its shelves:
// its design report proposes corrections.

#include "examples/demo_kitchens.h"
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

}  // namespace vq::test
