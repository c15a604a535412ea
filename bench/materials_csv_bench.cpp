// Importing a spreadsheet of 10,000 sheet materials, as the materials window
// does: the default library's panels exported with the decimal comma and
// repeated under numbered names. With VQ_BENCH_CSV_FILE set, the text is also
// written to that file so that another CSV reader can be timed on the same bytes.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "materials/default_library.h"
#include "materials/materials_csv.h"

namespace {

std::string ten_thousand_lines() {
    const std::vector<vq::PanelMaterial> defaults = vq::default_material_library().panels;
    std::vector<vq::PanelMaterial> panels;
    panels.reserve(10000);
    for (std::size_t i = 0; panels.size() < 10000; ++i) {
        vq::PanelMaterial panel = defaults[i % defaults.size()];
        if (panel.excluded) continue;
        panel.name += " n°" + std::to_string(i);
        panel.note = "Fournisseur ; lot \"" + std::to_string(i) + "\"";  // quoted cells too
        panels.push_back(std::move(panel));
    }
    std::string text = vq::panels_to_csv(panels, true);
    if (const char* path = std::getenv("VQ_BENCH_CSV_FILE")) std::ofstream(path, std::ios::binary) << text;
    return text;
}

void BM_ImportPanelsCsv(benchmark::State& state) {
    const std::string text = ten_thousand_lines();
    for (auto _ : state) {
        vq::PanelCsvImport result = vq::import_panels_csv(text);
        if (result.panels.size() != 10000) state.SkipWithError("lines lost");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ImportPanelsCsv)->Unit(benchmark::kMillisecond);

}  // namespace
