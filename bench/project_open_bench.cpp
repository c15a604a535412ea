// Opening a large project file, as the user waits for it: a settled synthetic
// project of about 50 MB (see synthetic_project.h) written to a temporary
// file, then opened with `parse_project_file`.
//
// BM_OpenRatios gives the two figures by which the open is judged (see
// open_ratio.h). BM_OpenWithCorrections opens the same project left
// unsettled, so that the work of the corrections shows apart. BM_OpenStages
// replays the open step by step with the time of each step and the live heap
// after it: the number of copies of the document held at the peak can be
// read off.
//
// VQ_BENCH_MB sets the size in MB (50 by default). VQ_BENCH_OPEN_FILE names a
// project file to open instead of the synthetic one (it is left in place; the
// reading benchmark writes the same text with VQ_BENCH_JSON_FILE): with it,
// BM_OpenOnce run alone generates nothing, so that `/usr/bin/time -v` shows
// the open's own peak.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "json/document.h"
#include "open_ratio.h"
#include "project/migrations.h"
#include "project/numeric_ranges.h"
#include "project/open_project.h"
#include "project/project_reader.h"
#include "project/size_limit.h"
#include "project/text_checks.h"
#include "project/validation.h"
#include "synthetic_project.h"

namespace {

using vq::bench::TemporaryProjectFile;

// The text of the project opened by the benchmarks, read only when a
// benchmark needs it (the ratios compare its reading with the open).
const std::string& settled_text() {
    static const std::string text = [] {
        if (const char* given = std::getenv("VQ_BENCH_OPEN_FILE")) {
            std::ostringstream bytes;
            bytes << std::ifstream(given, std::ios::binary).rdbuf();
            return std::move(bytes).str();
        }
        return vq::bench::SyntheticProject(true).text(vq::bench::synthetic_target_bytes());
    }();
    return text;
}

// The file opened by the benchmarks.
const std::filesystem::path& settled_path() {
    static const std::filesystem::path given = [] {
        const char* name = std::getenv("VQ_BENCH_OPEN_FILE");
        return std::filesystem::path(name != nullptr ? name : "");
    }();
    if (!given.empty()) return given;
    static const TemporaryProjectFile file(settled_text(), "open");
    malloc_trim(0);
    return file.path();
}

const TemporaryProjectFile& unsettled_file() {
    static const TemporaryProjectFile file(
        vq::bench::SyntheticProject(false).text(vq::bench::synthetic_target_bytes()), "open-unsettled");
    malloc_trim(0);
    return file;
}

void open_repeatedly(benchmark::State& state, const std::filesystem::path& path) {
    std::size_t cabinets = 0;
    std::size_t corrections = 0;
    for (auto _ : state) {
        auto project = vq::parse_project_file(path);
        if (!project) {
            state.SkipWithError(vq::error_message_text(project.error()).c_str());
            return;
        }
        cabinets = project->cabinets.size();
        corrections = project->open_corrections.size();
        benchmark::DoNotOptimize(project);
    }
    const auto bytes = std::filesystem::file_size(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["cabinets"] = static_cast<double>(cabinets);
    state.counters["corrections"] = static_cast<double>(corrections);
}

// Open time over JSON reading time, and peak memory over file size, in one run.
void BM_OpenRatios(benchmark::State& state) {
    vq::bench::measure_open_ratios(state, settled_path(), settled_text(), 7);
}
BENCHMARK(BM_OpenRatios)->Unit(benchmark::kMillisecond)->Iterations(1);

// Blocks in use, those the allocator maps on their own (the text) included.
double live_heap_mb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1e6;
}

// The open's stages replayed one by one, with the time each takes and the
// live heap after it: what each form of the document weighs, and which of
// them are held together.
void BM_OpenStages(benchmark::State& state) {
    const auto& path = settled_path();
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    for (auto _ : state) {
        const double base = live_heap_mb();
        auto t = Clock::now();
        auto bytes = vq::read_project_bytes(path);
        state.counters["read_ms"] = ms(t);
        state.counters["text_MB"] = live_heap_mb() - base;

        t = Clock::now();
        auto text = vq::check_text_file(std::move(*bytes));  // the same buffer, moved
        state.counters["checks_ms"] = ms(t);
        t = Clock::now();
        auto document = vq::json::parse_json_document(*text);
        state.counters["parse_ms"] = ms(t);
        state.counters["text+document_MB"] = live_heap_mb() - base;
        std::string().swap(*text);
        state.counters["document_MB"] = live_heap_mb() - base;

        t = Clock::now();
        auto corrections = vq::check_numeric_ranges(*document, "Projet");
        state.counters["ranges_ms"] = ms(t);

        t = Clock::now();
        auto project = vq::project_from_document(*document);
        state.counters["records_ms"] = ms(t);
        state.counters["document+project_MB"] = live_heap_mb() - base;
        t = Clock::now();
        document = vq::json::JsonDocument();
        state.counters["free_document_ms"] = ms(t);
        state.counters["project_MB"] = live_heap_mb() - base;

        t = Clock::now();
        benchmark::DoNotOptimize(vq::validate_project(*project));
        state.counters["validate_ms"] = ms(t);
        t = Clock::now();
        benchmark::DoNotOptimize(vq::migrate_project(*project));
        state.counters["migrate_ms"] = ms(t);
        t = Clock::now();
        project = vq::JsonResult<vq::Project>();
        state.counters["free_project_ms"] = ms(t);
    }
}
BENCHMARK(BM_OpenStages)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// One open per repetition: the first one also pays for the memory the process
// gets from the system, as the first open of a session does.
void BM_ParseProjectFile(benchmark::State& state) { open_repeatedly(state, settled_path()); }
BENCHMARK(BM_ParseProjectFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// A single open: run alone under `/usr/bin/time -v` with VQ_BENCH_OPEN_FILE,
// the process's peak is the open's own, with nothing left by an earlier one.
void BM_OpenOnce(benchmark::State& state) { open_repeatedly(state, settled_path()); }
BENCHMARK(BM_OpenOnce)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same project with its material references empty: every cabinet gets
// five corrections. The difference with the benchmark above is their cost.
void BM_OpenWithCorrections(benchmark::State& state) { open_repeatedly(state, unsettled_file().path()); }
BENCHMARK(BM_OpenWithCorrections)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
