// The menu bar's share of a frame with the largest example open, on a
// toolkit context without a window: the nine titles and the project's name
// with its unsaved-changes mark, which compares the project with its saved
// copy while the project is not marked modified. Beside it: the bar when the
// project is marked modified (no comparison), and the comparison alone.

#include <benchmark/benchmark.h>
#include <imgui.h>

#include "app/state/app.h"
#include "app/ui/menu_bar.h"
#include "headless_frame.h"
#include "model/project.h"

namespace menu_bar_bench {

using vq::bench::largest_example;

// The frame minus the bar, so that the bar's cost is the difference.
void frame(vq::App& app, bool with_bar) {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(1500, 60));
    ImGui::Begin("##haut", nullptr, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoDecoration);
    if (with_bar) vq::draw_menu_bar(app);
    ImGui::End();
    ImGui::Render();
}

void run(benchmark::State& state, bool modified, bool with_bar) {
    vq::App app;
    app.project = largest_example();
    app.history = vq::History(app.project);
    vq::keep_as_saved(app);
    app.modified = modified;
    vq::bench::HeadlessContext ui;
    for (int i = 0; i < 3; ++i) frame(app, with_bar);
    for (auto _ : state) frame(app, with_bar);
    state.counters["cabinets"] = static_cast<double>(app.project.cabinets.size());
}

void BM_MenuBarFrame(benchmark::State& state) { run(state, false, true); }
void BM_MenuBarFrameMarkedModified(benchmark::State& state) { run(state, true, true); }
void BM_EmptyTopPanelFrame(benchmark::State& state) { run(state, false, false); }

void BM_ProjectComparisonAlone(benchmark::State& state) {
    const vq::Project project = largest_example();
    const vq::Project saved = project;
    for (auto _ : state) benchmark::DoNotOptimize(vq::eq_project(project, saved));
}

BENCHMARK(BM_MenuBarFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuBarFrameMarkedModified)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyTopPanelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProjectComparisonAlone)->Unit(benchmark::kMicrosecond);

}  // namespace menu_bar_bench
