// One frame of the cabinet inspector on a toolkit context without a window:
// the largest example opened, its cabinet with the most interior zones
// selected, every section open (VQ_SECTIONS set), then the zone editor of its
// first drawer or door compartment. The frame includes the library copies
// the inspector takes each time it is drawn.

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdlib>
#include <vector>

#include "app/state/app.h"
#include "app/ui/cabinet_inspector.h"
#include "app/ui/free_panel_inspector.h"
#include "construction/interior_tree.h"
#include "headless_frame.h"

namespace inspector_frame_bench {

using vq::bench::largest_example;

std::size_t zone_count(const vq::Cabinet& cabinet) {
    std::vector<const vq::Zone*> nodes;
    vq::collect_interior_nodes(cabinet.root, nodes);
    return nodes.size();
}

struct Context : vq::bench::HeadlessContext {
    void frame(vq::App& app) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(420, 900));
        ImGui::Begin("Propriétés");
        vq::draw_cabinet_inspector(app);
        ImGui::End();
        ImGui::Render();
    }
};

void run(benchmark::State& state, bool zone) {
    setenv("VQ_SECTIONS", "1", 1);
    vq::App app;
    app.project = largest_example();
    const auto biggest = std::ranges::max_element(app.project.cabinets, {}, zone_count);
    app.selection = biggest->id;
    if (zone) {
        std::vector<const vq::Zone*> nodes;
        vq::collect_interior_nodes(biggest->root, nodes);
        app.selected_zone = nodes.back()->id;
    }
    Context ui;
    for (int i = 0; i < 3; ++i) ui.frame(app);
    for (auto _ : state) ui.frame(app);
    state.counters["zones"] = static_cast<double>(zone_count(*biggest));
    state.counters["cabinets"] = static_cast<double>(app.project.cabinets.size());
}

void BM_CabinetInspectorFrame(benchmark::State& state) { run(state, false); }
void BM_ZoneEditorFrame(benchmark::State& state) { run(state, true); }

// The copies alone that each inspector frame takes: the materials library and
// the hardware catalogue of the largest example.
void BM_InspectorLibraryCopies(benchmark::State& state) {
    const vq::Project project = largest_example();
    for (auto _ : state) {
        const vq::MaterialLibrary library = project.library;
        const vq::HardwareLibrary hardware = project.library.hardware;
        benchmark::DoNotOptimize(library.panels.data());
        benchmark::DoNotOptimize(hardware.hinges.data());
    }
    state.counters["panels"] = static_cast<double>(project.library.panels.size());
}

// A frame of the free-panel inspector on a composite panel of that example:
// the panel editor with its shape editor.
void BM_FreePanelInspectorFrame(benchmark::State& state) {
    vq::App app;
    app.project = largest_example();
    vq::SimplePanel panel;
    panel.id = 900;
    panel.name = "Forme";
    panel.material = app.project.library.panels.front().name;
    panel.length = 2000;
    panel.width = 600;
    panel.thickness = 19;
    vq::ShapeSpec shape;
    shape.corners[2].value = vq::CornerTreatment::Radius{100};
    shape.notches.push_back({vq::PanelEdge::Droite, 1000, 400, 75});
    shape.cutouts.push_back(vq::Cutout{vq::Cutout::Circle{1000, 300, 35}});
    panel.shape.value = shape;
    app.project.panels.push_back(panel);
    app.selection = vq::kFreeItemIdBase + panel.id;
    Context ui;
    const auto frame = [&] {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(420, 900));
        ImGui::Begin("Propriétés");
        vq::simple_panel_inspector(app, *app.selection);
        ImGui::End();
        ImGui::Render();
    };
    for (int i = 0; i < 3; ++i) frame();
    for (auto _ : state) frame();
}

BENCHMARK(BM_CabinetInspectorFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InspectorLibraryCopies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreePanelInspectorFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoneEditorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace inspector_frame_bench
