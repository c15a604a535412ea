// Opening a large project file, as the user waits for it: a synthetic
// project of about 50 MB (see synthetic_project.h) written to a temporary
// file, then opened with `parse_project_file`.
//
// Besides the time, the run reports the live heap after each stage of the
// open, replayed step by step, so that the number of copies of the document
// held at the peak can be read off: the text, the JSON tree, the project.
//
// VQ_BENCH_OPEN_MB sets the size in MB (50 by default).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "json/text_reader.h"
#include "synthetic_project.h"
#include "project/migrations.h"
#include "project/numeric_ranges.h"
#include "project/open_project.h"
#include "project/project_reader.h"
#include "project/size_limit.h"
#include "project/text_checks.h"
#include "project/validation.h"

namespace {

// The synthetic file, written once per run.
const std::filesystem::path& project_file() {
    static const std::filesystem::path path = [] {
        const char* size = std::getenv("VQ_BENCH_OPEN_MB");
        const std::size_t megabytes = size != nullptr ? std::strtoul(size, nullptr, 10) : 50;
        const auto file =
            std::filesystem::temp_directory_path() / ("vq-bench-open-" + std::to_string(::getpid()) + ".quorde");
        {
            const std::string text = vq::bench::SyntheticProject().text(megabytes * 1'000'000);
            std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        malloc_trim(0);
        std::atexit([] { std::filesystem::remove(project_file()); });
        return file;
    }();
    return path;
}

// Blocks in use, those the allocator maps on their own (the text) included.
double live_heap_mb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1e6;
}

void BM_ParseProjectFile(benchmark::State& state) {
    const auto& path = project_file();
    std::size_t cabinets = 0;
    for (auto _ : state) {
        auto project = vq::parse_project_file(path);
        if (!project) {
            state.SkipWithError(vq::error_message_text(project.error()).c_str());
            return;
        }
        cabinets = project->cabinets.size();
        benchmark::DoNotOptimize(project);
    }
    const auto bytes = std::filesystem::file_size(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["cabinets"] = static_cast<double>(cabinets);
}
// One open per repetition: the first one also pays for the memory the process
// gets from the system, as the first open of a session does.
BENCHMARK(BM_ParseProjectFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The open's stages replayed one by one, with the live heap after each (what
// each form of the document weighs, and which of them are held together) and
// the time each takes.
void BM_OpenStages(benchmark::State& state) {
    const auto& path = project_file();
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
        auto tree = vq::parse_json_text(*text);
        state.counters["parse_ms"] = ms(t);
        state.counters["text+tree_MB"] = live_heap_mb() - base;
        std::string().swap(*text);
        state.counters["tree_MB"] = live_heap_mb() - base;

        t = Clock::now();
        auto corrections = vq::check_numeric_ranges(*tree, "Projet");
        state.counters["ranges_ms"] = ms(t);

        t = Clock::now();
        auto project = vq::project_from_value(std::move(*tree));
        state.counters["records_ms"] = ms(t);
        state.counters["tree+project_MB"] = live_heap_mb() - base;
        t = Clock::now();
        *tree = nlohmann::json();
        state.counters["free_tree_ms"] = ms(t);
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
BENCHMARK(BM_OpenStages)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
