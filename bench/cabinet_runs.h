#pragma once
// Runs of four cabinets one behind the other, 900 mm apart: base cabinets
// with doors or drawers on the floor, wall cabinets above them, tall columns;
// widths vary from 300 to 800 mm. The kitchens the costing and document
// benchmarks measure.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "construction/build_cabinet.h"
#include "model/project.h"
#include "templates/cabinet_templates.h"

namespace bench_kitchen {

// Adds `count` cabinets to the project and their builds to `items`.
inline void add_cabinet_runs(vq::Project& project, std::vector<vq::CabinetBuild>& items, std::uint32_t count) {
    const vq::CabinetTemplate kinds[] = {vq::CabinetTemplate::base_doors, vq::CabinetTemplate::base_drawers,
                                         vq::CabinetTemplate::wall, vq::CabinetTemplate::column};
    const double widths[] = {300, 400, 450, 500, 600, 800};
    for (std::uint32_t i = 0; i < count; ++i) {
        const vq::CabinetTemplate kind = kinds[i % 4];
        const bool wall = kind == vq::CabinetTemplate::wall;
        const bool column = kind == vq::CabinetTemplate::column;
        const double width = widths[(i * 7) % 6];
        const double height = column ? 2100 : wall ? 700 : 720;
        const double depth = wall ? 350 : 560;
        vq::Cabinet c = vq::cabinet_from_template(kind, i + 1, "Meuble " + std::to_string(i + 1), width, height, depth,
                                                  wall ? 0 : 100);
        c.placement.position = {(i / 4) * 900.0, wall ? 1450.0 : 0.0, (i % 4) * 1000.0};
        items.push_back(vq::build_cabinet(c, project.library));
        project.cabinets.push_back(std::move(c));
    }
}

}  // namespace bench_kitchen
