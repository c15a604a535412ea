// Regenerating the generated items of a 60-cabinet kitchen after one edit, as
// the refresh after every recorded change does: one base unit is moved by
// 10 mm (back and forth on alternate iterations), then the worktops, the
// finishing parts and the hob and sink seating are brought in step.

#include <benchmark/benchmark.h>

#include <vector>

#include "finishing/regeneration.h"
#include "finishing/worktop_materials.h"
#include "room/row_refresh.h"

namespace {

using namespace vq;

Cabinet unit(std::uint32_t id, double x, double y, double z, double rotation, double height) {
    Cabinet c;
    c.id = id;
    c.width = 600;
    c.depth = y >= 300 ? 350 : 560;
    c.height = height;
    c.plinth_elevation = y >= 300 ? 0 : 100;
    c.placement.position = {x, y, z};
    c.placement.rotation_y_deg = rotation;
    c.materials.faces = "Façade blanche 19mm";
    c.materials.plinth = "Plinthe grise 16mm";
    return c;
}

// Room 9000 × 6000: 15 base and 15 wall units along the north wall, 8 base
// units along the west and 8 along the east wall, 14 tall units along the south wall.
Project kitchen() {
    Project p;
    p.room = Room{};
    p.room->width = 9000;
    p.room->depth = 6000;
    p.room->height = 2500;
    p.room->openings = {{OpeningKind::Window, 0, 3000, 1200, 1000, 1100, {}, false, false}};
    std::uint32_t id = 1;
    for (int i = 0; i < 15; ++i) p.cabinets.push_back(unit(id++, 600.0 * i, 0, 0, 0, 870));
    for (int i = 0; i < 15; ++i) p.cabinets.push_back(unit(id++, 600.0 * i, 1450, 0, 0, 700));
    for (int i = 0; i < 8; ++i) p.cabinets.push_back(unit(id++, 0, 0, 1160 + 600.0 * i, 90, 870));
    for (int i = 0; i < 8; ++i) p.cabinets.push_back(unit(id++, 9000, 0, 560 + 600.0 * i, 270, 870));
    for (int i = 0; i < 14; ++i) p.cabinets.push_back(unit(id++, 900 + 600.0 * i, 0, 6000, 180, 2100));
    Appliance hob;
    hob.id = 1;
    hob.kind = ApplianceKind::Hob;
    hob.width = 600;
    hob.depth = 520;
    hob.height = 50;
    hob.cutout = {{560, 490}};
    hob.position = {2400, 860, 20};
    Appliance sink = hob;
    sink.id = 2;
    sink.kind = ApplianceKind::Sink;
    sink.height = 200;
    sink.position = {4800, 700, 20};
    p.appliances = {hob, sink};
    PanelMaterial worktop;
    worktop.name = "Plan de travail stratifié bois 38mm";
    worktop.thickness = 38;
    worktop.sheet = {4100, 650};
    PanelMaterial faces;
    faces.name = "Façade blanche 19mm";
    faces.thickness = 19;
    faces.sheet = {2800, 2070};
    p.library.panels = {worktop, faces};
    p.finitions.actif = true;
    generate_worktops(p, worktop.name, 20, 0);
    return p;
}

void BM_RegenerateAfterOneEdit(benchmark::State& state) {
    Project project = kitchen();
    regenerate_row_accessories(project);
    Cabinet& moved = project.cabinets[45];  // the last base unit of the east run
    double step = 10;
    std::size_t changed = 0;
    for (auto _ : state) {
        moved.placement.position.z += step;
        step = -step;
        const RowRefresh refresh = regenerate_row_accessories(project);
        changed += refresh.changed;
    }
    state.counters["panels"] = static_cast<double>(project.panels.size());
    state.counters["changed"] = benchmark::Counter(static_cast<double>(changed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RegenerateAfterOneEdit)->Unit(benchmark::kMillisecond);

}  // namespace
