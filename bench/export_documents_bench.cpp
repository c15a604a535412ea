// The assistant's export of every document kind of the demo kitchen, at
// nesting effort 1 and 5, beside the nesting alone at the same effort: the
// goal is that writing the documents adds less time than the nesting itself.
// Each iteration starts from an emptied layout cache, so that the nesting of
// both measurements is done in full.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/demo_projects.h"
#include "app/tools/export_tools.h"
#include "json/large_pages.h"
#include "nesting/nest_parts.h"
#include "nesting/search.h"
#include "nesting/sheet_refinement.h"
#include "project/project_writer.h"
#include "regular_file.h"
#include "side_by_side.h"

namespace {

using namespace vq;
namespace fs = std::filesystem;

// Pushes every earlier layout out of the process-wide caches of the search
// and of the sheets refined for the saw.
void empty_layout_cache() {
    for (std::uint64_t k = 0; k < LayoutCache::capacity; ++k) {
        layout_cache().insert({0xF1F1F1F1F1F1F1F1u, k}, PackedLayout{});
    }
    refined_sheet_cache().clear();
}

// The heap as the program's start leaves it for the exports that follow: its
// window takes a room of 64 MiB for its first frames and gives it up once
// they are drawn, the heap then keeping freed room rather than giving it
// back to the system at once. Without it, each export's large buffers would
// be fresh pages that the program does not take again.
void heap_as_after_the_start() {
    static const bool done = [] {
        const json::HeapRoom start_room(std::size_t{64} << 20);
        return true;
    }();
    (void)done;
}

// The folder as a later export of the project finds it: what the call
// before wrote there removed, the folder itself and those above it kept.
// Making them is once a project's work, as the fonts are once a process's
// (and where the file system keeps no journal, a file's flush in a new
// folder waits for each new folder above it as well).
void empty_export_folder(const fs::path& exports) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(exports, error)) {
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
    }
}

// Where the assistant's export writes the open project's documents.
fs::path export_folder_of(const App& app) {
    return mcp::export_folder_arg(nlohmann::json::object(), app.project.name).value();
}

struct BenchFolder {
    fs::path path = fs::temp_directory_path() / ("vq_bench_export_" + std::to_string(::getpid()));
    BenchFolder() {
        heap_as_after_the_start();
        fs::create_directories(path);
        ::setenv("LOCALAPPDATA", (path / "appdata").c_str(), 1);
        ::setenv("QD_DOCUMENTS_DIR", (path / "documents").c_str(), 1);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

void open_demo_kitchen(App& app, std::uint32_t effort) {
    Project project = build_demo_project("L", MarketRegion::France).value();
    project.nesting.effort = effort;
    replace_open_project(app, std::move(project), std::nullopt, "");
    app.settings.niveau = UserLevel::Pro;
}

// A file an export wrote: its path under the documents folder, its bytes.
struct WrittenFile {
    fs::path relative;
    std::string bytes;
};

// Nothing when a file cannot be read.
std::optional<std::vector<WrittenFile>> files_under(const fs::path& root) {
    std::vector<WrittenFile> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        auto bytes = read_regular_file(entry.path());
        if (!bytes) return std::nullopt;
        files.push_back({entry.path().lexically_relative(root), std::move(*bytes)});
    }
    return files;
}

// The same files written new into the emptied folder, then one wait for the
// storage device: what the file system alone takes for an export's output.
bool write_files_alone(const fs::path& root, const std::vector<WrittenFile>& files) {
    std::set<fs::path> folders;
    for (const WrittenFile& file : files) {
        const fs::path path = root / file.relative;
        std::error_code error;
        if (folders.insert(path.parent_path()).second && !fs::create_directories(path.parent_path(), error) && error) {
            return false;
        }
        if (!write_new_file_unflushed(file.bytes, path)) return false;
    }
    return flush_file_system(root).has_value();
}

void BM_NestingAlone(benchmark::State& state) {
    const BenchFolder folder;
    App app;
    open_demo_kitchen(app, static_cast<std::uint32_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        empty_layout_cache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(nest_parts(app.cut_list_rows, app.project.library.panels, app.project.nesting));
    }
    state.counters["rows"] = static_cast<double>(app.cut_list_rows.size());
}
BENCHMARK(BM_NestingAlone)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr const char* every_kind[] = {"csv",          "pdf_plans",  "pdf_quote",         "pdf_customer_quote",
                                      "csv_accounting", "pdf_sheets", "pdf_nesting",       "pdf_shopping",
                                      "pdf_workshop_file", "pdf_labels", "png",             "dxf",
                                      "dxf3d"};

// Times export calls with `arguments`, each into the emptied export folder,
// after a first call: fonts, logo, the folder and other once-per-process or
// once-per-project work are not a cost of every export. With `empty_cache`,
// every call nests the parts afresh; with `over_the_earlier`, each call finds
// the files of the one before in the folder. Gives the number of files the
// last call wrote.
std::size_t time_exports(benchmark::State& state, App& app, const nlohmann::json& arguments, bool empty_cache,
                         bool over_the_earlier = false) {
    nlohmann::json warm = arguments;
    if (!mcp::export_documents_tool(app, warm).ok()) state.SkipWithError("the warm-up export failed");
    const fs::path exports = export_folder_of(app);
    std::string last;
    for (auto _ : state) {
        state.PauseTiming();
        if (empty_cache) empty_layout_cache();
        if (!over_the_earlier) empty_export_folder(exports);
        nlohmann::json call = arguments;
        state.ResumeTiming();
        const mcp::ToolResult result = mcp::export_documents_tool(app, call);
        if (!result.ok()) {
            state.SkipWithError(result.failure.c_str());
            break;
        }
        last = result.contents.at(0).text;
    }
    return last.empty() ? 0 : nlohmann::json::parse(last)["written"].size();
}

void BM_ExportEveryKind(benchmark::State& state) {
    const BenchFolder folder;
    App app;
    open_demo_kitchen(app, static_cast<std::uint32_t>(state.range(0)));
    const nlohmann::json arguments = {{"formats", every_kind}, {"label_kind", "qr"}};
    state.counters["files"] = static_cast<double>(time_exports(state, app, arguments, true));
}
BENCHMARK(BM_ExportEveryKind)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// One kind alone at effort 1, the layout cache already holding the plans: what
// writing that kind costs, for the breakdown of the export above.
void BM_ExportOneKind(benchmark::State& state) {
    const BenchFolder folder;
    App app;
    open_demo_kitchen(app, 1);
    const char* kind = every_kind[state.range(0)];
    state.SetLabel(kind);
    time_exports(state, app, {{"formats", {kind}}, {"label_kind", "qr"}}, false);
}
BENCHMARK(BM_ExportOneKind)->DenseRange(0, 12)->Unit(benchmark::kMillisecond)->UseRealTime();

// The DXF part files written again over the set of the export before: the
// one kind whose files an export replaces (the others take free names beside
// the earlier ones), as a second export of the same project does.
void BM_ExportDxfAgain(benchmark::State& state) {
    const BenchFolder folder;
    App app;
    open_demo_kitchen(app, 1);
    time_exports(state, app, {{"formats", {"dxf"}}}, false, true);
}
BENCHMARK(BM_ExportDxfAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

// The goal itself, in one run: each kind's export beside the nesting alone,
// at effort 1, the rounds of all of them interleaved (VQ_BENCH_ROUNDS, 5 by
// default), a round being the median of nine calls. A ratio above 1 is a kind
// written in less time than the nesting. After each kind, the files it wrote,
// the same bytes, written new into the emptied folder and waited for once:
// the part of the kind's time that is the file system's and the device's.
void BM_KindsBesideTheNesting(benchmark::State& state) {
    const BenchFolder folder;
    App app;
    open_demo_kitchen(app, 1);
    const auto median_of_calls = [](const std::function<void()>& before, const std::function<bool()>& work) {
        return bench::median_of_calls(9, before, work);
    };
    std::vector<bench::Side> sides;
    sides.push_back({"nesting alone", [&] {
                         return median_of_calls(empty_layout_cache, [&] {
                             benchmark::DoNotOptimize(
                                 nest_parts(app.cut_list_rows, app.project.library.panels, app.project.nesting));
                             return true;
                         });
                     }, {}});
    const fs::path documents = folder.path / "documents";
    const fs::path exports = export_folder_of(app);
    const auto empty_documents = [&exports] { empty_export_folder(exports); };
    for (const char* kind : every_kind) {
        empty_documents();
        nlohmann::json warm = {{"formats", {kind}}, {"label_kind", "qr"}};
        if (!mcp::export_documents_tool(app, warm).ok()) state.SkipWithError("the warm-up export failed");
        std::optional<std::vector<WrittenFile>> output = files_under(documents);
        if (!output) {
            state.SkipWithError("an exported file could not be read back");
            return;
        }
        sides.push_back({kind, [&app, kind, &median_of_calls, &empty_documents] {
                             return median_of_calls(empty_documents, [&] {
                                 nlohmann::json call = {{"formats", {kind}}, {"label_kind", "qr"}};
                                 return mcp::export_documents_tool(app, call).ok();
                             });
                         }, {}});
        std::size_t bytes = 0;
        for (const WrittenFile& file : *output) bytes += file.bytes.size();
        char name[64];
        std::snprintf(name, sizeof name, "  its %zu file(s) alone, %.1f KiB", output->size(),
                      static_cast<double>(bytes) / 1024);
        sides.push_back({name, [files = std::move(*output), &documents, &median_of_calls, &empty_documents] {
                             return median_of_calls(empty_documents, [&] { return write_files_alone(documents, files); });
                         }, {}});
    }
    const int rounds = bench::rounds_asked(5);
    for (auto _ : state) {
        if (!bench::run_side_by_side("Each kind beside the nesting alone, effort 1", "ms", sides, rounds)) {
            // A side that failed has no figures to set beside the nesting.
            state.SkipWithError("a round failed");
            return;
        }
    }
    // The kinds' sides, each followed by its files alone.
    int below = 0;
    for (std::size_t i = 1; i < sides.size(); i += 2) {
        below += bench::median_of(sides[i].figures) < bench::median_of(sides.front().figures) ? 1 : 0;
    }
    std::printf("  %d of %zu kinds below the nesting at the median\n", below, std::size(every_kind));
    state.counters["kinds_below"] = below;
}
BENCHMARK(BM_KindsBesideTheNesting)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
