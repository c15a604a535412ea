#pragma once
// A 60-cabinet kitchen on the default library whose ten first sheet materials
// each carry a 1 MB texture image: the project of the benchmarks of the undo
// history's copies and comparisons.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "materials/default_library.h"
#include "model/default_catalogue.h"
#include "model/project.h"
#include "templates/cabinet_templates.h"

namespace vq::bench {

// 60 cabinets in rows, and ten sheet materials each textured by a 1 MB image.
inline Project textured_kitchen() {
    Project project;
    project.name = "Cuisine texturée";
    project.library = default_material_library();
    project.library.hardware = default_hardware_library();
    const CabinetTemplate kinds[] = {CabinetTemplate::base_doors, CabinetTemplate::base_drawers, CabinetTemplate::wall,
                                     CabinetTemplate::column};
    for (std::uint32_t id = 1; id <= 60; ++id) {
        const CabinetTemplate kind = kinds[id % 4];
        Cabinet cabinet = cabinet_from_template(kind, id, "Meuble " + std::to_string(id), 600, 820, 560, 100);
        cabinet.placement.position = {600.0 * ((id - 1) % 15), kind == CabinetTemplate::wall ? 1450.0 : 0.0,
                                      1500.0 * ((id - 1) / 15)};
        project.cabinets.push_back(std::move(cabinet));
    }
    std::mt19937_64 random(7);
    for (std::size_t i = 0; i < 10 && i < project.library.panels.size(); ++i) {
        std::string image(1 << 20, '\0');
        for (char& byte : image) byte = static_cast<char>(random());
        project.library.panels[i].texture =
            MaterialTexture{"decor" + std::to_string(i) + ".png", texture_bytes(std::move(image)), 600};
    }
    return project;
}

}  // namespace vq::bench
