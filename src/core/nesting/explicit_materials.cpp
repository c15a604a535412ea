/*
 * Walks pointers to the optional arguments so that one loop tests and copies them; a material
 * named in two arguments is returned twice.
 */
#include "nesting/explicit_materials.h"

namespace vq {

std::vector<std::string> explicit_material_names(const CabinetArgs& request) {
    std::vector<std::string> names;
    for (const auto* argument :
         {&request.body_material, &request.faces_material, &request.back_material, &request.drawer_bottom_material,
          &request.drawer_box_material, &request.shelf_material}) {
        if (!*argument || **argument == "auto" || **argument == "body") continue;
        names.push_back(**argument);
    }
    return names;
}

}  // namespace vq
