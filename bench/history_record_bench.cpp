// Recording one edit in the undo history (the comparison with the last
// recorded state, the label and the snapshot) of a 60-cabinet kitchen whose
// materials carry 10 MB of texture images. The snapshots share the images:
// the bytes allocated by 200 recorded steps are reported beside those of the
// images, which no step copies.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>

#include "app/session/history.h"
#include "textured_kitchen.h"

namespace {

using namespace vq;

std::size_t allocated_bytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_RecordAfterOneEdit(benchmark::State& state) {
    Project project = bench::textured_kitchen();
    double now = 0;
    History history(project, [&] { return now; });
    double step = 10;
    for (auto _ : state) {
        project.cabinets[7].width += step;
        step = -step;
        now += 1;  // beyond the merge window: a step of its own each time
        benchmark::DoNotOptimize(history.record(project));
    }
    const bool shared = history.current().library.panels[0].texture->data == project.library.panels[0].texture->data;
    state.counters["images_shared"] = shared ? 1 : 0;
}
BENCHMARK(BM_RecordAfterOneEdit)->Unit(benchmark::kMicrosecond);

void BM_TwoHundredSteps(benchmark::State& state) {
    std::size_t history_bytes = 0;
    std::size_t image_bytes = 0;
    for (auto _ : state) {
        Project project = bench::textured_kitchen();
        for (const PanelMaterial& panel : project.library.panels) {
            if (panel.texture) image_bytes += panel.texture->bytes().size();
        }
        double now = 0;
        const std::size_t before = allocated_bytes();
        {
            History history(project, [&] { return now; });
            for (int i = 0; i < 250; ++i) {
                project.cabinets[static_cast<std::size_t>(i) % project.cabinets.size()].width += 1;
                now += 1;
                history.record(project);
            }
            history_bytes = allocated_bytes() - before;
            benchmark::DoNotOptimize(history);
        }
    }
    state.counters["history_MB"] = static_cast<double>(history_bytes) / 1e6;
    state.counters["images_MB"] = static_cast<double>(image_bytes) / 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TwoHundredSteps)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
