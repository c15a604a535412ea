// The copy and the comparison that the undo history makes of the whole
// project: a copy for every recorded step, and a comparison with the last
// step at every frame. On the largest example project and on a 60-cabinet
// kitchen whose materials carry 10 MB of texture images, which the copies
// share. The memory of 200 undo-style copies is reported beside that of one
// project.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>
#include <string>
#include <vector>

#include "examples/builtin_examples.h"
#include "model/project.h"
#include "project/project_writer.h"
#include "textured_kitchen.h"

namespace {

using namespace vq;
using bench::textured_kitchen;

// The example whose project file is the longest.
Project largest_example() {
    Project largest;
    std::size_t longest = 0;
    for (int i = 0; i < example_project_count; ++i) {
        Project example = build_example_project(static_cast<ExampleProject>(i));
        const std::size_t length = project_to_text(example).size();
        if (length > longest) {
            longest = length;
            largest = std::move(example);
        }
    }
    return largest;
}

const Project& project_of(int which) {
    static const Project example = largest_example();
    static const Project kitchen = textured_kitchen();
    return which == 0 ? example : kitchen;
}

const char* name_of(int which) { return which == 0 ? "largest example" : "60 cabinets, 10 MB of textures"; }

// Bytes allocated and not yet freed, as the C library counts them.
std::size_t allocated_bytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_CloneProject(benchmark::State& state) {
    const Project& project = project_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Project copy = clone_project(project);
        benchmark::DoNotOptimize(copy);
    }
    state.SetLabel(name_of(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_CloneProject)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The test of every frame: the project against the copy of the last step.
void BM_EqProjectUnchanged(benchmark::State& state) {
    const Project& project = project_of(static_cast<int>(state.range(0)));
    const Project copy = clone_project(project);
    for (auto _ : state) benchmark::DoNotOptimize(eq_project(project, copy));
    state.SetLabel(name_of(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EqProjectUnchanged)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same content, its images read apart (as after opening the same file twice).
void BM_EqProjectImagesReadApart(benchmark::State& state) {
    const Project& project = project_of(1);
    Project apart = clone_project(project);
    for (PanelMaterial& panel : apart.library.panels) {
        if (panel.texture) panel.texture->data = texture_bytes(panel.texture->bytes());
    }
    for (auto _ : state) benchmark::DoNotOptimize(eq_project(project, apart));
    state.SetLabel(name_of(1));
}
BENCHMARK(BM_EqProjectImagesReadApart)->Unit(benchmark::kMicrosecond);

// 200 steps of an undo history: one edit, then a copy, each time.
void BM_UndoHistoryOf200Copies(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    std::size_t history_bytes = 0;
    std::size_t project_bytes = 0;
    for (auto _ : state) {
        const std::size_t before_project = allocated_bytes();
        Project project = clone_project(project_of(which));
        // The images of the one project count with it, not with its copies.
        for (PanelMaterial& panel : project.library.panels) {
            if (panel.texture) panel.texture->data = texture_bytes(panel.texture->bytes());
        }
        project_bytes = allocated_bytes() - before_project;
        const std::size_t before = allocated_bytes();
        std::vector<Project> steps;
        steps.reserve(200);
        for (int step = 0; step < 200; ++step) {
            project.cabinets[static_cast<std::size_t>(step) % project.cabinets.size()].width += 1;
            steps.push_back(clone_project(project));
        }
        history_bytes = allocated_bytes() - before;
        benchmark::DoNotOptimize(steps);
    }
    state.counters["project_MB"] = static_cast<double>(project_bytes) / 1e6;
    state.counters["200_copies_MB"] = static_cast<double>(history_bytes) / 1e6;
    state.counters["copies_per_project"] = static_cast<double>(history_bytes) / static_cast<double>(project_bytes);
    state.SetLabel(name_of(which));
}
BENCHMARK(BM_UndoHistoryOf200Copies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
