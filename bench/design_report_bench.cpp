// The whole design report of a 60-cabinet kitchen, as the refresh after
// every recorded edit runs it: the cabinets are built once beforehand (the
// refresh builds them before the report) and every check runs each iteration.

#include <benchmark/benchmark.h>

#include <vector>

#include "bilan/design_report.h"
#include "construction/build_cabinet.h"
#include "materials/default_library.h"
#include "model/cabinet_build.h"
#include "model/default_catalogue.h"
#include "model/project.h"
#include "templates/cabinet_templates.h"

namespace {

using namespace vq;

Cabinet unit(CabinetTemplate kind, std::uint32_t id, double x, double y, double z, double rotation, double height) {
    const double depth = kind == CabinetTemplate::wall ? 350 : 560;
    Cabinet c = cabinet_from_template(kind, id, "Meuble " + std::to_string(id), 600, height, depth,
                                      kind == CabinetTemplate::wall ? 0 : 100);
    c.placement.position = {x, y, z};
    c.placement.rotation_y_deg = rotation;
    return c;
}

Appliance appliance(std::uint32_t id, ApplianceKind kind, V3 position, double width, double depth, double height) {
    Appliance a;
    a.id = id;
    a.kind = kind;
    a.name = "Appareil " + std::to_string(id);
    a.position = position;
    a.width = width;
    a.depth = depth;
    a.height = height;
    a.clearance.front = 600;
    return a;
}

// Room 9000 × 6000 with a window and a door: 15 base units with doors or
// drawers and 15 wall units along the north wall, 8 base units along the west
// and 8 along the east wall, 14 columns along the south wall; a hob, a sink,
// an oven, a built-in fridge and a dishwasher; worktop pieces over the runs.
Project kitchen() {
    Project p;
    p.library = default_material_library();
    p.library.hardware = default_hardware_library();
    Room room;
    room.width = 9000;
    room.depth = 6000;
    room.height = 2500;
    room.openings = {{OpeningKind::Window, 0, 3000, 1200, 1000, 1100, {}, false, false},
                     {OpeningKind::Door, 1, 2500, 900, 2040, 0, {}, false, true}};
    room.obstacles = {{ObstacleKind::Socket, 0, 1000, 80, 0, 80, 1100}, {ObstacleKind::Water, 0, 4800, 100, 0, 100, 400}};
    p.room = room;
    std::uint32_t id = 1;
    for (int i = 0; i < 15; ++i) {
        const CabinetTemplate kind = i % 2 ? CabinetTemplate::base_drawers : CabinetTemplate::base_doors;
        p.cabinets.push_back(unit(kind, id++, 600.0 * i, 0, 0, 0, 870));
    }
    for (int i = 0; i < 15; ++i) p.cabinets.push_back(unit(CabinetTemplate::wall, id++, 600.0 * i, 1450, 0, 0, 700));
    for (int i = 0; i < 8; ++i) p.cabinets.push_back(unit(CabinetTemplate::base_doors, id++, 0, 0, 1160 + 600.0 * i, 90, 870));
    for (int i = 0; i < 8; ++i) p.cabinets.push_back(unit(CabinetTemplate::base_doors, id++, 9000, 0, 560 + 600.0 * i, 270, 870));
    for (int i = 0; i < 14; ++i) p.cabinets.push_back(unit(CabinetTemplate::column, id++, 900 + 600.0 * i, 0, 6000, 180, 2100));
    Appliance hob = appliance(1, ApplianceKind::Hob, {2400, 870, 20}, 600, 520, 50);
    hob.cutout = {{560, 490}};
    Appliance sink = appliance(2, ApplianceKind::Sink, {4800, 700, 20}, 600, 520, 200);
    sink.cutout = {{560, 460}};
    p.appliances = {hob, sink, appliance(3, ApplianceKind::Oven, {2400, 100, 0}, 595, 550, 595),
                    appliance(4, ApplianceKind::FridgeBuiltIn, {7020, 0, 5980}, 560, 540, 1770),
                    appliance(5, ApplianceKind::Dishwasher, {5400, 0, 0}, 600, 560, 820)};
    for (int i = 0; i < 3; ++i) {
        SimplePanel top;
        top.id = static_cast<std::uint32_t>(i + 1);
        top.name = "Plan " + std::to_string(i + 1);
        top.material = "Plan de travail";
        top.thickness = 38;
        top.orientation = Orientation::HorizontalX;
        top.length = 3000;
        top.width = 620;
        top.position = {3000.0 * i, 870, 0};
        p.panels.push_back(top);
    }
    return p;
}

void BM_DesignReport60Cabinets(benchmark::State& state) {
    const Project project = kitchen();
    std::vector<CabinetBuild> builds;
    for (const Cabinet& c : project.cabinets) builds.push_back(build_cabinet(c, project.library));
    std::size_t findings = 0;
    for (auto _ : state) {
        const std::vector<BilanFinding> report = collect_bilan_findings(project, builds);
        findings = report.size();
        benchmark::DoNotOptimize(report);
    }
    std::size_t parts = 0;
    for (const CabinetBuild& b : builds) parts += b.parts.size();
    state.counters["cabinets"] = static_cast<double>(builds.size());
    state.counters["parts"] = static_cast<double>(parts);
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_DesignReport60Cabinets)->Unit(benchmark::kMillisecond);

}  // namespace
