/*
 * Starts an example project from the named one, copying wanted panels out of the France catalogue,
 * and adds decor objects to a project afterwards.
 */
#include "examples/example_scaffolding.h"

#include <algorithm>
#include <utility>

#include "examples/demo_kitchens.h"
#include "materials/france_catalogue.h"
#include "room/decor_builtin.h"
#include "room/decor_objects.h"

namespace vq {

Project make_example_project(std::string name, Room room, std::string_view first_panel,
                             std::string_view second_panel) {
    Project project = new_named_project(std::move(name));
    const std::vector<CatalogueEntry> catalogue = default_panels_france();
    // The library is checked again for each name, so asking for the same panel twice adds it once.
    for (const std::string_view wanted : {first_panel, second_panel}) {
        const auto named = [&](const PanelMaterial& p) { return p.name == wanted; };
        if (std::ranges::any_of(project.library.panels, named)) continue;
        const auto entry =
            std::ranges::find_if(catalogue, [&](const CatalogueEntry& e) { return named(e.material); });
        if (entry != catalogue.end()) project.library.panels.push_back(entry->material);
    }
    project.room = std::move(room);
    return project;
}

void place_example_decor(Project& project, std::string_view word, double x, double y, double z) {
    std::optional<BuiltinDecorModel> model = decor_model_by_name(word);
    if (!model) return;
    // The model must be registered first: placing it needs the id returned here. The name and mesh
    // are moved out, so `model` is not to be used after this line.
    const std::uint32_t id = add_decor_model(project, std::move(model->name), std::string(word), std::move(model->mesh));
    place_decor_model(project, id, V3{x, y, z});
}

}  // namespace vq
