// Opening a large project file, as the user waits for it: a settled synthetic
// project of about 50 MB (see synthetic_project.h) written to a temporary
// file, then opened with `parse_project_file`.
//
// BM_OpenRatios gives the two figures by which the open is judged (see
// open_ratio.h). BM_OpenFreshProcess times the whole open and the document
// reader each in a process of its own, started afresh for every round, so
// that both pay for the memory they get from the system as the first open of
// a session does: the ratio of the two, on the wall clock and in processor
// time, and the page faults of each. Each side is timed until its result is
// in hand; releasing the result, which the user does not wait for, is timed
// apart (free_ms: the heap gives memory back to the system then). BM_OpenWithCorrections opens the same project left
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
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// ---- Each side in a fresh process.

constexpr const char* fresh_child_flag = "--fresh-child";

struct FreshFigures {
    double wall_ms = 0;
    double cpu_ms = 0;
    double faults = 0;
    double process_peak_mb = 0;  // the whole child process's peak resident memory
    double free_ms = 0;          // releasing the result afterwards
};

double cpu_now_ms() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

long minor_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The resident high mark of this process's memory (the rusage figure would
// carry the parent's from before the program was started).
double process_peak_mb() { return vq::bench::status_mb("VmHWM"); }

// In the child: "read" reads the file's text (not timed), then times the
// document reader over it; "open" times the whole open. Writes the wall and
// processor milliseconds and the page faults of what it timed, the process's
// peak resident memory, and the wall milliseconds of releasing the result.
int run_fresh_child(const std::string& what, const std::filesystem::path& path) {
    using Clock = std::chrono::steady_clock;
    std::string text;
    if (what == "read") {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The results are made before the timing starts, and released after it.
    vq::JsonResult<vq::json::JsonDocument> document;
    vq::CoreResult<vq::Project> project;
    const long faults = minor_faults();
    const double cpu = cpu_now_ms();
    const auto start = Clock::now();
    bool fine = false;
    if (what == "read") {
        document = vq::json::parse_json_document(text);
        fine = document.has_value();
    } else {
        project = vq::parse_project_file(path);
        fine = project.has_value();
    }
    const auto done = Clock::now();
    const double wall = std::chrono::duration<double, std::milli>(done - start).count();
    const double cpu_ms = cpu_now_ms() - cpu;
    const long taken_faults = minor_faults() - faults;
    document = vq::JsonResult<vq::json::JsonDocument>();
    project = vq::CoreResult<vq::Project>();
    const double free_ms = std::chrono::duration<double, std::milli>(Clock::now() - done).count();
    std::printf("%f %f %ld %f %f\n", wall, cpu_ms, taken_faults, process_peak_mb(), free_ms);
    return fine ? 0 : 1;
}

// Runs this program again as a child that measures `what` on the file.
FreshFigures measure_in_fresh_process(const char* what, const std::filesystem::path& path) {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string file = path.string();
    char* const argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(fresh_child_flag),
                          const_cast<char*>(what), const_cast<char*>(file.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(channel[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    if (spawned == 0) ::waitpid(child, &status, 0);
    FreshFigures figures;
    if (spawned != 0 || status != 0 ||
        std::sscanf(output.c_str(), "%lf %lf %lf %lf %lf", &figures.wall_ms, &figures.cpu_ms, &figures.faults,
                    &figures.process_peak_mb, &figures.free_ms) != 5) {
        return {};
    }
    return figures;
}

// The whole open over the document reader, each in a fresh process; rounds
// alternate the two, and the medians are reported.
void BM_OpenFreshProcess(benchmark::State& state) {
    const auto& path = settled_path();
    std::vector<double> read_ms, open_ms, read_cpu, open_cpu, read_faults, open_faults, read_peak, open_peak, read_free,
        open_free;
    for (auto _ : state) {
        for (int round = 0; round < 7; ++round) {
            const FreshFigures read = measure_in_fresh_process("read", path);
            const FreshFigures open = measure_in_fresh_process("open", path);
            if (read.wall_ms <= 0 || open.wall_ms <= 0) {
                state.SkipWithError("a measuring process failed");
                return;
            }
            read_ms.push_back(read.wall_ms);
            open_ms.push_back(open.wall_ms);
            read_cpu.push_back(read.cpu_ms);
            open_cpu.push_back(open.cpu_ms);
            read_faults.push_back(read.faults);
            open_faults.push_back(open.faults);
            read_peak.push_back(read.process_peak_mb);
            open_peak.push_back(open.process_peak_mb);
            read_free.push_back(read.free_ms);
            open_free.push_back(open.free_ms);
        }
    }
    using vq::bench::median_of;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.counters["document_ms"] = median_of(read_ms);
    state.counters["open_ms"] = median_of(open_ms);
    state.counters["open/document"] = median_of(open_ms) / median_of(read_ms);
    state.counters["document_cpu_ms"] = median_of(read_cpu);
    state.counters["open_cpu_ms"] = median_of(open_cpu);
    state.counters["cpu_open/document"] = median_of(open_cpu) / median_of(read_cpu);
    state.counters["document_faults"] = median_of(read_faults);
    state.counters["open_faults"] = median_of(open_faults);
    // The whole process's peak: the reader's process holds the text it read
    // beside the document; the open's holds what the open took.
    state.counters["document_process_peak_MB"] = median_of(read_peak);
    state.counters["open_process_peak_MB"] = median_of(open_peak);
    state.counters["open_min_ms"] = *std::min_element(open_ms.begin(), open_ms.end());
    state.counters["document_free_ms"] = median_of(read_free);
    state.counters["open_free_ms"] = median_of(open_free);
    state.counters["document_min_ms"] = *std::min_element(read_ms.begin(), read_ms.end());
}
BENCHMARK(BM_OpenFreshProcess)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == fresh_child_flag) return run_fresh_child(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
