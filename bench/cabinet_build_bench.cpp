// Building 300 varied cabinets, as the interface does after an edit of a
// large project: every template at many sizes, with the built-in catalogues.

#include <benchmark/benchmark.h>

#include <vector>

#include "construction/build_cabinet.h"
#include "materials/default_library.h"
#include "model/default_catalogue.h"
#include "templates/cabinet_templates.h"

namespace {

// Times build_cabinet over one fixed list of cabinets. The list and the library are made before
// the timed loop, so neither counts in the figure, and the sizes come from the index alone, so
// every run builds the same cabinets.
std::vector<vq::Cabinet> varied_cabinets() {
    std::vector<vq::Cabinet> cabinets;
    for (int i = 0; i < 300; ++i) {
        const auto kind = static_cast<vq::CabinetTemplate>(i % vq::cabinet_template_count);
        // The remainders keep widths within 300 to 1799, heights within 700 to 2299 and depths
        // within 320 to 619; i = 100 gives 1000 × 1200 × 520.
        const double width = 300 + (i * 37) % 1500;
        const double height = 700 + (i * 53) % 1600;
        const double depth = 320 + (i * 29) % 300;
        cabinets.push_back(vq::cabinet_from_template(kind, static_cast<std::uint32_t>(i + 1), "Meuble", width, height,
                                                     depth, (i % 3) * 50.0));
    }
    return cabinets;
}

void BM_Build300Cabinets(benchmark::State& state) {
    vq::MaterialLibrary library = vq::default_material_library();
    library.hardware = vq::default_hardware_library();
    const std::vector<vq::Cabinet> cabinets = varied_cabinets();
    const vq::BuildSettings settings;
    std::size_t parts = 0;
    for (auto _ : state) {
        for (const vq::Cabinet& cabinet : cabinets) {
            const vq::CabinetBuild build = vq::build_cabinet(cabinet, library, settings);
            parts += build.parts.size();
            benchmark::DoNotOptimize(build);
        }
    }
    // A rate: cabinets built per second, not the 300 of the list.
    state.counters["cabinets"] =
        benchmark::Counter(static_cast<double>(cabinets.size()) * state.iterations(), benchmark::Counter::kIsRate);
    // parts has grown over every iteration, hence the division by cabinets times iterations.
    state.counters["parts_per_cabinet"] =
        static_cast<double>(parts) / (static_cast<double>(cabinets.size()) * state.iterations());
}
BENCHMARK(BM_Build300Cabinets)->Unit(benchmark::kMillisecond);

}  // namespace
