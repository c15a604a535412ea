// Building a whole large project, as the interface does after every edit:
// 300 cabinets in rows, 40 free panels of every shape and structure (worktop
// pieces with their joints and cut-outs among them), 10 plinth runs and the
// appliances that change the parts around them.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "materials/default_library.h"
#include "model/default_catalogue.h"
#include "room/project_build.h"
#include "templates/cabinet_templates.h"

namespace {

// Times vq::build_item_parts on one synthetic project, made before the loop and kept const through
// the rounds. large_project sets out ten rows of the same layout along z, with cabinets, a plinth,
// worktops and appliances, then adds loose panels made by free_panel. That function starts from
// one base panel and picks a feature by the variant modulo eight, so consecutive variants go
// through all of them. The counters give the items and parts of a single build.
vq::SimplePanel free_panel(std::uint32_t id, double x, int variant) {
    vq::SimplePanel panel;
    panel.id = id;
    panel.name = "Panneau " + std::to_string(id);
    panel.material = "Mélaminé blanc 19mm";
    panel.length = 800;
    panel.width = 400;
    panel.thickness = 19;
    panel.orientation = vq::Orientation::FrontY;
    panel.position = {x, 0, 3000};
    // For the variants 0 to 19 used below, cases 0 to 3 come up three times and the others twice;
    // 7 and 15 reach the default and keep the base panel as it is.
    switch (variant % 8) {
        case 0: panel.shape = {vq::PanelShape::CornerCut{1, 100, 50}}; break;
        case 1: panel.shape = {vq::PanelShape::Chamfer{2, 100, 50}}; break;
        case 2: panel.shape = {vq::PanelShape::Notch{400, 100, 50}}; break;
        // Several treatments in one shape, where the cases above have one each: a corner of radius
        // 30, an entry on one edge and a round cut-out.
        case 3:
            panel.shape = {vq::ShapeSpec{{vq::CornerTreatment{vq::CornerTreatment::Radius{30}}, {}, {}, {}},
                                         {{vq::PanelEdge::Droite, 400, 100, 30}},
                                         {{vq::Cutout::Circle{400, 200, 35}}}}};
            break;
        case 4: panel.structure = {vq::PanelStructure::Frame{60, 60, false, 80, vq::Infill{"MDF brut 6mm", 6, 10}}}; break;
        case 5: panel.structure = {vq::PanelStructure::Bars{5, 40, 30, true}}; break;
        case 6:
            panel.finition = vq::Finition{vq::SorteFinition::Credence, 5, {{100, 100}, {600, 200}}, false};
            break;
        default: break;
    }
    return panel;
}

vq::Project large_project() {
    vq::Project project;
    project.library = vq::default_material_library();
    // Set after the library, whose assignment would otherwise overwrite it.
    project.library.hardware = vq::default_hardware_library();
    project.nesting.trim = 15;
    // Ten rows of 30 base units; each row has its plinth run and two worktop pieces.
    std::uint32_t id = 1;
    for (int row = 0; row < 10; ++row) {
        const double z = row * 1500.0;
        for (int i = 0; i < 30; ++i) {
            // Drawers at i = 1, 4, up to 28, so ten units of the thirty; the others have doors.
            const auto kind = i % 3 == 1 ? vq::CabinetTemplate::base_drawers : vq::CabinetTemplate::base_doors;
            vq::Cabinet cabinet = vq::cabinet_from_template(kind, id, "Meuble " + std::to_string(id), 600, 820, 560, 100);
            // Units 600 wide at steps of 600 touch each other, and the row runs from 0 to 18000.
            cabinet.placement.position = {i * 600.0, 0, z};
            project.cabinets.push_back(std::move(cabinet));
            ++id;
        }
        vq::Plinth plinth;
        plinth.id = 100 + static_cast<std::uint32_t>(row);
        plinth.name = "Plinthe";
        plinth.material = "Mélaminé gris clair 19mm";
        plinth.height = 100;
        plinth.thickness = 19;
        std::vector<double> joints;
        // One joint at each boundary between two cabinets, 600 to 17400: 29 joints for 30 units,
        // the ends of the run left out.
        for (int k = 1; k < 30; ++k) joints.push_back(k * 600.0);
        plinth.segments = {{0, z + 540, 18000, z + 540, false, joints}};
        project.plinths.push_back(std::move(plinth));

        for (int piece = 0; piece < 2; ++piece) {
            vq::SimplePanel worktop;
            // Worktops take 200 to 219 and the free panels below start at 300, so no id comes
            // twice in project.panels.
            worktop.id = 200 + static_cast<std::uint32_t>(row * 2 + piece);
            worktop.name = "Plan de travail";
            worktop.material = "Plan de travail stratifié bois 38mm";
            worktop.length = 3000;
            worktop.width = 620;
            worktop.thickness = 38;
            // The two pieces meet at x = 3000. Their top is at 870 + 38 = 908, the height at which
            // the hob is placed.
            worktop.position = {piece * 3000.0, 870, z};
            project.panels.push_back(std::move(worktop));
        }
        vq::Appliance hob;
        // Hobs take the odd ids and dishwashers the even ones, 1 to 20 over the ten rows without a
        // repeat.
        hob.id = static_cast<std::uint32_t>(row * 2 + 1);
        hob.kind = vq::ApplianceKind::Hob;
        hob.name = "Plaque";
        hob.width = 600;
        hob.depth = 520;
        hob.height = 50;
        hob.position = {1000, 908, z + 40};
        hob.cutout = std::pair{560.0, 490.0};
        project.appliances.push_back(hob);
        vq::Appliance dishwasher;
        dishwasher.id = static_cast<std::uint32_t>(row * 2 + 2);
        dishwasher.kind = vq::ApplianceKind::Dishwasher;
        dishwasher.name = "Lave-vaisselle";
        dishwasher.width = 600;
        dishwasher.depth = 560;
        dishwasher.height = 815;
        // Just past the last cabinet, which ends at 29 * 600 + 600 = 18000.
        dishwasher.position = {18000, 0, z};
        dishwasher.integration = vq::Integration::ToutIntegrable;
        project.appliances.push_back(dishwasher);
    }
    // Steps of 900 leave 100 between panels 800 long.
    for (int i = 0; i < 20; ++i) project.panels.push_back(free_panel(300 + static_cast<std::uint32_t>(i), i * 900.0, i));
    return project;
}

void BM_BuildItemParts(benchmark::State& state) {
    const vq::Project project = large_project();
    const vq::BuildSettings settings;
    std::size_t parts = 0;
    std::size_t items = 0;
    for (auto _ : state) {
        const std::vector<vq::CabinetBuild> built = vq::build_item_parts(project, settings);
        items = built.size();
        // Summed over all the rounds, then divided by their number below; items is simply
        // overwritten by each round.
        for (const vq::CabinetBuild& item : built) parts += item.parts.size();
        benchmark::DoNotOptimize(built);
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["parts"] = static_cast<double>(parts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildItemParts)->Unit(benchmark::kMillisecond);

}  // namespace
