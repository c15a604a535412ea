// What a user or an assistant waits for on a kitchen of 300 cabinets with
// their plinths, worktops and finishing parts (some 1,100 built items): the
// assistant's list of parts and its quote asked again with nothing changed,
// an edit of one cabinet and its undo (each with the refresh of the whole
// project's derived data and design report), a frame of the part sheet view, of the properties panel's summary
// and of the production tracking window, the checks every frame makes with nothing changed (the undo history's
// recording and the unsaved mark of the window title and of the menu bar), and
// the search that finds each cut-list row's cabinet, by one index of the
// parts as the program does beside every row searching every cabinet as it
// did before, in interleaved rounds (minimum, median, load average).
//
//   build/release/bench/vq_bench_large_kitchen [rounds]   (default 9)

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/documents_views.h"
#include "app/tools/dispatcher.h"
#include "app/ui/central_area.h"
#include "app/ui/documents_widgets.h"
#include "app/ui/production_tracking_window.h"
#include "app/ui/properties_panel.h"
#include "cabinet_runs.h"
#include "export/documents/part_sheet.h"
#include "format/language.h"
#include "headless_frame.h"
#include "side_by_side.h"

namespace {

using namespace vq;

constexpr std::uint32_t kitchen_size = 300;

// The kitchen of the other benchmarks' runs, 300 cabinets long, with what the
// assistant's generation tools add to it.
bool open_large_kitchen(App& app) {
    Project project = new_project_document("Grande cuisine", MarketRegion::France);
    std::vector<CabinetBuild> builds;
    bench_kitchen::add_cabinet_runs(project, builds, kitchen_size);
    replace_open_project(app, std::move(project), std::nullopt, {});
    for (const char* tool : {"generate_plinths", "generate_worktop", "generate_finishes"}) {
        const mcp::ToolResult result = mcp::dispatch_tool_call(app, tool, nlohmann::json::object());
        if (!result.ok()) {
            std::printf("%s: %s\n", tool, result.failure.c_str());
            return false;
        }
    }
    return true;
}

// Each row's cabinet as every row searching every build finds it.
std::vector<std::size_t> holders_build_by_build(std::span<const CutListRow> rows, std::span<const CabinetBuild> builds) {
    std::vector<std::size_t> holders;
    holders.reserve(rows.size());
    for (const CutListRow& row : rows) {
        const auto holds = [&](const BuiltPart& part) {
            return std::find(row.part_ids.begin(), row.part_ids.end(), part.id) != row.part_ids.end();
        };
        const auto found = std::find_if(builds.begin(), builds.end(), [&](const CabinetBuild& build) {
            return std::any_of(build.parts.begin(), build.parts.end(), holds);
        });
        holders.push_back(static_cast<std::size_t>(found - builds.begin()));
    }
    return holders;
}

bool tool_answers(App& app, const char* name) { return mcp::dispatch_tool_call(app, name, nlohmann::json::object()).ok(); }

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : bench::rounds_asked(9);
    App app;
    if (!open_large_kitchen(app)) return 1;
    if (row_holders(app.cut_list_rows, app.builds) != holders_build_by_build(app.cut_list_rows, app.builds)) {
        std::printf("the two searches find different cabinets\n");
        return 1;
    }
    if (!tool_answers(app, "get_quote")) return 1;  // the first quote, which searches every plan
    bench::HeadlessContext ui;
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    const auto frame = [&](auto&& body) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(1100, 900));
        ImGui::Begin("##vue");
        body();
        ImGui::End();
        ImGui::Render();
    };
    app.central_tab = CentralTab::Piece;
    const auto sheet_frame = [&] { frame([&] { draw_central_area(app); }); };
    const auto summary_frame = [&] { frame([&] { properties_panel(app); }); };
    const auto tracking_frame = [&] { frame([&] { production_tracking_window(app); }); };
    sheet_frame();
    summary_frame();
    tracking_frame();
    // What each frame asks with nothing changed since the project was saved:
    // the recording, then the unsaved mark of the window title and of the menu bar.
    keep_as_saved(app);
    const auto frame_checks = [&] {
        const bool recorded = commit_edit(app);
        return !recorded && !recorded_unsaved_changes(app) && !recorded_unsaved_changes(app);
    };
    std::printf("kitchen of %u cabinets, %zu built items, %zu cut-list rows\n", kitchen_size, app.builds.size(),
                app.cut_list_rows.size());

    const auto nothing = [] {};
    const auto width_changed_and_undone = [&] {
        const double width = app.project.cabinets[5].width;
        return mcp::dispatch_tool_call(app, "update_cabinet", {{"id", app.project.cabinets[5].id}, {"width", width + 10}})
                   .ok() &&
               tool_answers(app, "undo");
    };
    // An assistant that asks in another language than the window's.
    const Language other_language = interface_language() == Language::English ? Language::French : Language::English;
    std::vector<bench::Side> sides = {
        {"list_parts", [&] { return bench::median_of_calls(3, nothing, [&] { return tool_answers(app, "list_parts"); }); }, {}},
        {"get_project in the window's language",
         [&] { return bench::median_of_calls(3, nothing, [&] { return tool_answers(app, "get_project"); }); }, {}},
        {"get_project in another language",
         [&] {
             return bench::median_of_calls(3, nothing, [&] {
                 const LanguageOverride call(other_language);
                 return tool_answers(app, "get_project");
             });
         }, {}},
        {"get_quote asked again, nothing changed",
         [&] { return bench::median_of_calls(3, nothing, [&] { return tool_answers(app, "get_quote"); }); }, {}},
        {"a cabinet's width changed, then undone",
         [&] { return bench::median_of_calls(3, nothing, width_changed_and_undone); }, {}},
        {"the same in another language",
         [&] {
             return bench::median_of_calls(3, nothing, [&] {
                 const LanguageOverride call(other_language);
                 return width_changed_and_undone();
             });
         }, {}},
        {"a frame of the part sheet view",
         [&] { return bench::median_of_calls(5, nothing, [&] { sheet_frame(); return true; }); }, {}},
        {"a frame of the project summary",
         [&] { return bench::median_of_calls(5, nothing, [&] { summary_frame(); return true; }); }, {}},
        {"a frame of the production tracking window",
         [&] { return bench::median_of_calls(5, nothing, [&] { tracking_frame(); return true; }); }, {}},
        {"the frame's checks, nothing changed",
         [&] { return bench::median_of_calls(5, nothing, frame_checks); }, {}},
        {"rows' cabinets by one index of the parts",
         [&] {
             return bench::median_of_calls(3, nothing, [&] { return !row_holders(app.cut_list_rows, app.builds).empty(); });
         }, {}},
        {"rows' cabinets searched build by build",
         [&] {
             return bench::median_of_calls(
                 3, nothing, [&] { return !holders_build_by_build(app.cut_list_rows, app.builds).empty(); });
         }, {}},
    };
    return bench::run_side_by_side("A 300-cabinet kitchen with its finishing parts", "ms", sides, rounds) ? 0 : 1;
}
