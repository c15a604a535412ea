// The quote tool on the demo kitchen at nesting effort 1, 3 (the default) and
// 5, against the cutting optimisation of the same cut list alone. Each timed
// call of `get_quote` follows an edit that changes one cabinet's width, so
// that its cutting plans are searched afresh as after a real edit; the plain
// search gets a cache of its own at every iteration.
//
//   build/release/bench/vq_bench_get_quote

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "examples/demo_kitchens.h"
#include "nesting/nest_parts.h"
#include "nesting/search.h"

namespace get_quote_bench {

void open_demo_kitchen(vq::App& app, std::uint32_t effort) {
    app.project = vq::demo_kitchen_in_room();
    app.project.nesting.effort = effort;
    vq::commit_edit(app);
}

void BM_GetQuote(benchmark::State& state) {
    vq::App app;
    open_demo_kitchen(app, static_cast<std::uint32_t>(state.range(0)));
    const double width = app.project.cabinets.front().width;
    int edit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.project.cabinets.front().width = width - 0.5 * ++edit;
        vq::commit_edit(app);
        state.ResumeTiming();
        const vq::mcp::ToolResult result = vq::mcp::dispatch_tool_call(app, "get_quote", nlohmann::json::object());
        if (!result.ok()) state.SkipWithError(result.failure.c_str());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_GetQuote)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CuttingOptimisationAlone(benchmark::State& state) {
    vq::App app;
    open_demo_kitchen(app, static_cast<std::uint32_t>(state.range(0)));
    for (auto _ : state) {
        vq::LayoutCache fresh;
        const std::vector<vq::NestingResult> plans =
            vq::nest_parts(app.cut_list_rows, app.project.library.panels, app.project.nesting,
                           vq::SearchContext{vq::wall_clock(), fresh});
        benchmark::DoNotOptimize(plans);
    }
}
BENCHMARK(BM_CuttingOptimisationAlone)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace get_quote_bench

BENCHMARK_MAIN();
