// The assistant's export of every document kind of the demo kitchen, at
// nesting effort 1 and 5, beside the nesting alone at the same effort: the
// goal is that writing the documents adds less time than the nesting itself.
// Each iteration starts from an emptied layout cache, so that the nesting of
// both measurements is done in full.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/demo_projects.h"
#include "app/tools/export_tools.h"
#include "nesting/nest_parts.h"
#include "nesting/search.h"
#include "nesting/sheet_refinement.h"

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

struct BenchFolder {
    fs::path path = fs::temp_directory_path() / ("vq_bench_export_" + std::to_string(::getpid()));
    BenchFolder() {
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

// Times export calls with `arguments`, each into an empty documents folder,
// after a first call: fonts, logo and other once-per-process work are not a
// cost of every export. With `empty_cache`, every call nests the parts
// afresh; with `over_the_earlier`, each call finds the files of the one
// before in the folder. Gives the number of files the last call wrote.
std::size_t time_exports(benchmark::State& state, App& app, const BenchFolder& folder,
                         const nlohmann::json& arguments, bool empty_cache, bool over_the_earlier = false) {
    nlohmann::json warm = arguments;
    if (!mcp::export_documents_tool(app, warm).ok()) state.SkipWithError("the warm-up export failed");
    std::string last;
    for (auto _ : state) {
        state.PauseTiming();
        if (empty_cache) empty_layout_cache();
        std::error_code ignored;
        if (!over_the_earlier) fs::remove_all(folder.path / "documents", ignored);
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
    state.counters["files"] = static_cast<double>(time_exports(state, app, folder, arguments, true));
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
    time_exports(state, app, folder, {{"formats", {kind}}, {"label_kind", "qr"}}, false);
}
BENCHMARK(BM_ExportOneKind)->DenseRange(0, 12)->Unit(benchmark::kMillisecond)->UseRealTime();

// The DXF part files written again over the set of the export before: the
// one kind whose files an export replaces (the others take free names beside
// the earlier ones), as a second export of the same project does.
void BM_ExportDxfAgain(benchmark::State& state) {
    const BenchFolder folder;
    App app;
    open_demo_kitchen(app, 1);
    time_exports(state, app, folder, {{"formats", {"dxf"}}}, false, true);
}
BENCHMARK(BM_ExportDxfAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
