// The assistant rebuilding the benchmarks' 60-cabinet kitchen one
// create_cabinet call at a time, each call a recorded undo step with the
// derived data brought in step, against one full build of the same project
// (every cabinet built, cut list and design report). Goal: each call within
// twice a full build and under 5 ms.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "cabinet_runs.h"

namespace {

using namespace vq;

constexpr std::uint32_t kitchen_size = 60;

Project demo_kitchen() {
    Project project = new_project_document("Cuisine", MarketRegion::France);
    std::vector<CabinetBuild> builds;
    bench_kitchen::add_cabinet_runs(project, builds, kitchen_size);
    return project;
}

// The create_cabinet arguments that give back each cabinet of the kitchen:
// its template (the runs cycle through four), sizes, name and position.
std::vector<nlohmann::json> creation_calls(const Project& kitchen) {
    static constexpr const char* kinds[] = {"base_doors", "base_drawers", "wall", "column"};
    std::vector<nlohmann::json> calls;
    for (std::size_t i = 0; i < kitchen.cabinets.size(); ++i) {
        const Cabinet& c = kitchen.cabinets[i];
        calls.push_back({{"template", kinds[i % 4]},
                         {"name", c.name},
                         {"width", c.width},
                         {"height", c.height},
                         {"depth", c.depth},
                         {"plinth_elevation", c.plinth_elevation},
                         {"x", c.placement.position.x},
                         {"y", c.placement.position.y},
                         {"z", c.placement.position.z}});
    }
    return calls;
}

void BM_FullBuild(benchmark::State& state) {
    App app;
    replace_open_project(app, demo_kitchen(), std::nullopt, {});
    for (auto _ : state) refresh_after_edit(app);
    state.counters["cabinets"] = static_cast<double>(app.project.cabinets.size());
}
BENCHMARK(BM_FullBuild)->Unit(benchmark::kMillisecond);

// One iteration: the 60 calls on a new project; the time per call is the
// iteration's time divided by 60.
void BM_SixtyCreateCabinetCalls(benchmark::State& state) {
    const std::vector<nlohmann::json> calls = creation_calls(demo_kitchen());
    std::size_t refused = 0;
    for (auto _ : state) {
        state.PauseTiming();
        App app;
        replace_open_project(app, new_project_document("Cuisine", MarketRegion::France), std::nullopt, {});
        state.ResumeTiming();
        for (const nlohmann::json& arguments : calls) {
            if (!mcp::dispatch_tool_call(app, "create_cabinet", arguments).ok()) ++refused;
        }
        state.PauseTiming();
        state.counters["steps"] = static_cast<double>(app.history.undo_steps().size());
        state.ResumeTiming();
    }
    state.counters["refused"] = static_cast<double>(refused);
    state.counters["seconds_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations() * calls.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SixtyCreateCabinetCalls)->Unit(benchmark::kMillisecond);

}  // namespace
