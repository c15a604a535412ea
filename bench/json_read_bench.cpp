// Reading a large project text into the in-memory tree: what a user waits for
// when opening a big project. The text is a settled synthetic project of
// about 50 MB (see synthetic_project.h). With the environment variable
// VQ_BENCH_JSON_FILE set, the text is also written to that file, so that
// other readers can be timed on the same bytes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "json/text_reader.h"
#include "open_ratio.h"
#include "synthetic_project.h"

namespace {

const std::string& project_text() {
    static const std::string text = [] {
        std::string generated = vq::bench::SyntheticProject().text(vq::bench::synthetic_target_bytes());
        if (const char* path = std::getenv("VQ_BENCH_JSON_FILE")) std::ofstream(path, std::ios::binary) << generated;
        return generated;
    }();
    return text;
}

void BM_ReadProjectTextIntoTree(benchmark::State& state) {
    const std::string& text = project_text();
    for (auto _ : state) {
        auto tree = vq::parse_json_text(text);
        if (!tree) state.SkipWithError(vq::json_error_text(tree.error()).c_str());
        benchmark::DoNotOptimize(tree);
        // Freeing the tree's million small blocks is timed by the benchmark below.
        state.PauseTiming();
        tree = nlohmann::json();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadProjectTextIntoTree)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// Reading and then freeing the tree, as when a project is opened and later closed.
void BM_ReadAndFreeTree(benchmark::State& state) {
    const std::string& text = project_text();
    for (auto _ : state) {
        auto tree = vq::parse_json_text(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadAndFreeTree)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The library's own reader on the same text and tree type, for comparison.
void BM_LibraryReaderIntoTree(benchmark::State& state) {
    const std::string& text = project_text();
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
        state.PauseTiming();
        tree = nlohmann::json();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LibraryReaderIntoTree)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The whole open of the same text written to a file, over its reading into
// the document the open reads it into, and the open's peak memory over the file's size (see open_ratio.h).
void BM_OpenOverReading(benchmark::State& state) {
    const std::string& text = project_text();
    static const vq::bench::TemporaryProjectFile file(text, "json");
    vq::bench::measure_open_ratios(state, file.path(), text, 7);
}
BENCHMARK(BM_OpenOverReading)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
