// The cutting-plan view, the offcut stock window and the production
// tracking window on a toolkit context without a window: what a click on
// each of their controls does to the project and to the view positions.

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/cutting_plan_views.h"
#include "app/state/nesting_job.h"
#include "app/state/workshop_actions.h"
#include "app/tools/example_kitchen_fixture.h"
#include "app/ui/cutting_plan_panels.h"
#include "app/ui/documents_widgets.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/interface_frame.h"
#include "app/ui/item_finder.h"
#include "app/ui/offcut_stock_window.h"
#include "app/ui/production_tracking_window.h"
#include "app/ui/ui_text.h"
#include "format/language.h"
#include "materials/production_tracking.h"
#include "nesting/saw_cut.h"

namespace cutting_plan_windows_test {

using vq::test::HeadlessUi;

// The identifier of `label` in the first row of a table drawn at the top of
// the headless window, under the pushed identifiers `path`.
ImGuiID id_in_table(HeadlessUi& ui, const char* table, int columns, const std::vector<int>& path,
                    const std::string& label) {
    ImGuiID id = 0;
    ui.frame([&] {
        if (!ImGui::BeginTable(table, columns, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) return;
        for (const int p : path) ImGui::PushID(p);
        id = ImGui::GetID(label.c_str());
        for (std::size_t i = 0; i < path.size(); ++i) ImGui::PopID();
        ImGui::EndTable();
    });
    return id;
}

// `text` without its spaces: spaces of any width are gaps between glyphs,
// not glyphs.
std::string glyphs(std::string text) {
    for (const std::string_view space : {" ", "\u00a0", "\u202f", "\u2009"}) {
        for (std::size_t at = text.find(space); at != std::string::npos; at = text.find(space)) text.erase(at, space.size());
    }
    return text;
}

// The summary in a panel too narrow for it, drawn once scrolled to its
// right end: the runs of glyphs it draws, without their spaces, and all
// of them as read.
struct ScrolledSummary {
    std::vector<std::string> runs;
    std::string all;
};
ScrolledSummary summary_scrolled_right(HeadlessUi& ui, vq::App& app, const std::vector<vq::NestingResult>& plans) {
    const auto body = [&] {
        ImGui::BeginChild("##panel", ImVec2(260, 590));
        vq::summary_scroll_area(app, plans);
        ImGui::EndChild();
    };
    ui.idle(body, 3);
    ImGuiWindow* summary = const_cast<ImGuiWindow*>(vq::test::drawn_window_holding("##plan_summary"));
    EXPECT_NE(summary, nullptr);
    if (summary == nullptr) return {};
    EXPECT_GT(summary->ScrollMax.x, 0) << "the summary is wider than the panel";
    ImGui::SetScrollX(summary, summary->ScrollMax.x);
    ui.idle(body, 2);
    ScrolledSummary read;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        read.runs.push_back(glyphs(text.text));
        read.all += text.text + " | ";
    }
    return read;
}

class CuttingPlanWindows : public vq::test::ExampleKitchenTools {
protected:
    HeadlessUi ui;
};

// A layout of one part filling a strip of a 2800 × 2070 sheet, with `count`
// identical sheets.
vq::SheetPlan strip(double length, std::uint32_t count) {
    vq::SheetPlan sheet;
    sheet.count = count;
    sheet.layout.parts = {{"1", "Bas 60", "Côté", 10, 10, length, 560, 0, 1, false}};
    return sheet;
}

std::vector<vq::NestingResult> two_materials() {
    std::vector<vq::NestingResult> plans(2);
    for (std::size_t i = 0; i < 2; ++i) {
        plans[i].material = i == 0 ? "Mélaminé blanc" : "Contreplaqué bouleau";
        plans[i].sheet_length = 2800;
        plans[i].sheet_width = 2070;
        plans[i].usable_length = 2780;
        plans[i].usable_width = 2050;
        plans[i].sheets = {strip(720, 1), strip(500, 3)};
    }
    return plans;
}

// An effort read outside 1 … 5 is brought back by the slider; the compute
// button starts nothing while a job runs and a job for the current revision
// once idle.
TEST_F(CuttingPlanWindows, SettingsPanelKeepsTheEffortAndComputesOnlyWhenIdle) {
    const auto body = [&] { vq::cutting_plan_settings_panel(app); };
    app.project.nesting.effort = 9;
    ui.frame(body);
    EXPECT_EQ(app.project.nesting.effort, 5u);

    const ImGuiID compute = vq::test::top_level_id(ui, "Calculer les plans de coupe");
    const std::optional<ImVec2> at = vq::test::find_item(ui, body, compute, 900, 200);
    ASSERT_TRUE(at);
    app.nesting_job = vq::NestingJob{app.edit_counter + 7, 0, 1};
    ui.click(*at, body);
    EXPECT_EQ(app.nesting_job->revision, app.edit_counter + 7) << "greyed while a job runs";
    app.nesting_job.reset();
    ui.click(*at, body);
    ASSERT_TRUE(app.nesting_job);
    EXPECT_EQ(app.nesting_job->revision, app.edit_counter);
    app.nesting_runner.stop();
    app.nesting_job.reset();
}

// The effort slider takes no typed text: a Ctrl+click typing "2,5" leaves
// the effort where a plain click puts it (the toolkit's box would read 25
// and keep 5); the field beside it takes typed values.
TEST_F(CuttingPlanWindows, TheEffortSliderTakesNoTypedValue) {
    const vq::LanguageOverride french(vq::Language::French);
    const auto body = [&] { vq::cutting_plan_settings_panel(app); };
    const std::optional<ImVec2> at =
        vq::test::find_item(ui, body, vq::test::top_level_id(ui, "##effort_slider"), 900, 200);
    ASSERT_TRUE(at);
    ui.click(*at, body);
    const std::uint32_t clicked = app.project.nesting.effort;
    ASSERT_LT(clicked, 5u);
    ImGui::GetIO().KeyCtrl = true;
    ui.click(*at, body);
    ImGui::GetIO().KeyCtrl = false;
    ui.type("2,5", body);
    ui.press(HeadlessUi::enter_key, body);
    ui.idle(body);
    EXPECT_EQ(app.project.nesting.effort, clicked);
}

TEST_F(CuttingPlanWindows, SawChoicesChangeOnlyForTheOtherSaw) {
    vq::SawDirection saw = vq::SawDirection::Verticale;
    bool changed = false;
    const auto body = [&] { changed = vq::saw_kind_choices(saw) || changed; };
    ASSERT_TRUE(vq::test::click_item(ui, body, vq::test::top_level_id(ui, "Scie à panneaux verticale")));
    EXPECT_FALSE(changed);
    EXPECT_EQ(saw, vq::SawDirection::Verticale);
    ASSERT_TRUE(vq::test::click_item(ui, body, vq::test::top_level_id(ui, "Scie à format horizontale")));
    EXPECT_TRUE(changed);
    EXPECT_EQ(saw, vq::SawDirection::Horizontale);
}

// A material row shows its first plan with no cut; a plan line keeps the
// material and starts its cuts again.
TEST_F(CuttingPlanWindows, SummaryClicksMoveTheViewPositions) {
    const std::vector<vq::NestingResult> plans = two_materials();
    const auto body = [&] { vq::cutting_plan_summary(app, plans); };
    app.plan_index = 1;
    app.cut_index = 2;
    const ImGuiID second_material = id_in_table(ui, "##plan_synthesis", 4, {}, "###plan_material1");
    ASSERT_TRUE(vq::test::click_item(ui, body, second_material, 300));
    EXPECT_EQ(app.plan_group, 1u);
    EXPECT_EQ(app.plan_index, 0u);
    EXPECT_EQ(app.cut_index, 0u);

    app.cut_index = 2;
    ASSERT_TRUE(vq::test::click_item(ui, body, vq::test::top_level_id(ui, "###plan_layout1")));
    EXPECT_EQ(app.plan_group, 1u);
    EXPECT_EQ(app.plan_index, 1u);
    EXPECT_EQ(app.cut_index, 0u);
}

// The summary scrolls sideways when its table is wider than the panel: its
// wrapped lines still wrap at the visible edge and read whole.
TEST_F(CuttingPlanWindows, TheSummarysWrappedLinesReadWholeBesideAWideTable) {
    const vq::LanguageOverride spanish{vq::Language::Spanish};
    const std::vector<vq::NestingResult> plans = two_materials();
    ui.idle([&] {
        ImGui::BeginChild("##panel", ImVec2(260, 590));
        vq::summary_scroll_area(app, plans);
        ImGui::EndChild();
    }, 4);
    std::string read;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) read += text.text + " ";
    const std::string fill = vq::fill_line(plans[0]);
    EXPECT_NE(read.find(fill), std::string::npos) << fill << " in " << read;
}

// The synthesis table is wider than a narrow panel and scrolls sideways: its
// cells each read on one line, those of the columns that begin beyond the
// panel's visible edge, where the summary's own lines wrap, too.
TEST_F(CuttingPlanWindows, TheSynthesisCellsKeepToOneLineBeyondTheVisibleEdge) {
    const std::vector<vq::NestingResult> plans = two_materials();
    const ScrolledSummary summary = summary_scrolled_right(ui, app, plans);
    const std::vector<std::string>& read = summary.runs;
    const std::string& all = summary.all;
    std::vector<std::string> last_column{vq::ui_text("Coût")};
    for (const std::vector<std::string>& row : vq::synthesis_rows(plans, app.project.library.pricing.currency)) {
        last_column.push_back(vq::interface_text(row[3]));
    }
    // The test font has no euro sign: a cell reads whole when a run begins
    // with all that comes before it.
    for (const std::string& cell : last_column) {
        const std::string shown = glyphs(cell.substr(0, cell.find("€")));
        EXPECT_TRUE(std::any_of(read.begin(), read.end(), [&](const std::string& run) { return run.starts_with(shown); }))
            << cell << " in " << all;
    }
}

// The lines of the cut order, and the rows of the shown plan's pieces, are
// wider than a narrow panel: their areas are as wide as they are, so that
// scrolled sideways the summary shows each line to its end, the last
// finished piece of a cut too, and the pieces' table whole.
TEST_F(CuttingPlanWindows, TheCutOrderAndThePiecesReadToTheirEndsOnceScrolledTo) {
    const auto read_to_its_end = [](const ScrolledSummary& summary, const std::string& line) {
        // The test font draws its missing arrow as "?".
        std::string whole = glyphs(line.substr(0, line.find('\n')));
        if (const std::size_t arrow = whole.find("→"); arrow != std::string::npos) whole.replace(arrow, 3, "?");
        const std::string end = whole.substr(whole.size() - std::min<std::size_t>(whole.size(), 6));
        return std::any_of(summary.runs.begin(), summary.runs.end(),
                           [&](const std::string& run) { return run.ends_with(end); });
    };
    {
        SCOPED_TRACE("the cut order, wider than the rest");
        const std::vector<vq::NestingResult> plans = two_materials();
        const ScrolledSummary summary = summary_scrolled_right(ui, app, plans);
        const vq::NestingSettings& settings = app.project.nesting;
        const std::vector<vq::SawCut> cuts =
            vq::plan_sheet_cuts(plans[0].sheets[0].layout, plans[0].sheet_length, plans[0].sheet_width, settings.trim,
                                settings.kerf, settings.scie);
        ASSERT_FALSE(cuts.empty());
        for (const vq::SawCut& cut : cuts) {
            const std::string line = vq::interface_text(vq::cut_order_line(cut, plans[0].mass_per_m2));
            EXPECT_TRUE(read_to_its_end(summary, line)) << line << " in " << summary.all;
        }
    }
    {
        SCOPED_TRACE("a piece of a long cabinet name, wider than the rest");
        std::vector<vq::NestingResult> plans = two_materials();
        plans[0].sheets[0].layout.parts[0].cabinet =
            "Meuble bas à deux portes, un tiroir coulissant et une étagère réglable en hauteur, côté évier";
        (void)summary_scrolled_right(ui, app, plans);
        const ImGuiWindow* area = vq::test::drawn_window_holding("##plan_pieces_area");
        ASSERT_NE(area, nullptr);
        EXPECT_GE(area->Size.x, area->ContentSize.x) << "the pieces' area cuts its table off";
    }
}

// The cut shown follows in the cut order's own list: the summary around it,
// scrolled up from its end by the wheel, stays where the user scrolled it
// while a late cut is shown, however far the cut's row goes out of view.
TEST_F(CuttingPlanWindows, ALateCutLeavesTheSummaryWhereTheUserScrolledIt) {
    std::vector<vq::NestingResult> plans = two_materials();
    plans[0].sheets[0].layout.parts.push_back({"2", "Bas 60", "Étagère", 10, 600, 720, 560, 0, 1, false});
    plans[0].sheets[0].layout.parts.push_back({"3", "Bas 60", "Fond", 10, 1200, 720, 560, 0, 1, false});
    const vq::NestingSettings& settings = app.project.nesting;
    const std::vector<vq::SawCut> cuts =
        vq::plan_sheet_cuts(plans[0].sheets[0].layout, plans[0].sheet_length, plans[0].sheet_width, settings.trim,
                            settings.kerf, settings.scie);
    ASSERT_GT(cuts.size(), 3u);
    app.cut_index = cuts.back().number;
    const auto body = [&] {
        ImGui::BeginChild("##panel", ImVec2(260, 160));
        vq::summary_scroll_area(app, plans);
        ImGui::EndChild();
    };
    ui.idle(body, 3);
    ImGuiWindow* summary = const_cast<ImGuiWindow*>(vq::test::drawn_window_holding("##plan_summary"));
    ASSERT_NE(summary, nullptr);
    ASSERT_GT(summary->ScrollMax.y, 300) << "the summary is taller than the panel";
    for (float up = 0; up <= 300; up += 20) {
        const float at = summary->ScrollMax.y - up;
        ImGui::SetScrollY(summary, at);
        ui.idle(body, 3);
        EXPECT_EQ(summary->Scroll.y, at) << up << " points up from the end";
    }
}

// The tracking window's progress rows: each step's name stands clear of its
// bar in every language, the bars in one column after the longest name.
TEST_F(CuttingPlanWindows, TrackingStepNamesStandClearOfTheirBars) {
    for (const vq::Language language : {vq::Language::Spanish, vq::Language::German, vq::Language::French}) {
        SCOPED_TRACE(static_cast<int>(language));
        const vq::LanguageOverride shown{language};
        const vq::ProductionStep steps[] = {vq::ProductionStep::Cut, vq::ProductionStep::Edged,
                                            vq::ProductionStep::Machined, vq::ProductionStep::Assembled};
        std::vector<float> bars;
        ui.idle([&] {
            bars.clear();
            for (const vq::ProductionStep step : steps) {
                vq::production_step_progress(step, 3, 171);
                bars.push_back(ImGui::GetItemRectMin().x);
            }
        });
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            EXPECT_FALSE(text.covered || text.cut_sideways) << text.text;
        }
        EXPECT_TRUE(std::all_of(bars.begin(), bars.end(), [&](float x) { return x == bars.front(); }));
    }
}

// The arrows of the sheet view: the next plan starts with no cut; the next
// cut steps on; at the last plan "▶" is greyed.
TEST_F(CuttingPlanWindows, SheetViewStepsThroughPlansAndCuts) {
    app.nesting_result = two_materials();
    const std::vector<vq::NestingResult> plans = *app.nesting_result;
    const auto body = [&] { vq::draw_plan_sheet(app, plans); };
    app.cut_index = 1;
    const ImGuiID next_plan = vq::test::top_level_id(ui, "▶##next_plan");
    const std::optional<ImVec2> at = vq::test::find_item(ui, body, next_plan, 900, 120);
    ASSERT_TRUE(at);
    ui.click(*at, body);
    EXPECT_EQ(app.plan_index, 1u);
    EXPECT_EQ(app.cut_index, 0u);
    ui.click(*at, body);
    EXPECT_EQ(app.plan_index, 1u) << "no plan after the last";

    ASSERT_TRUE(vq::test::click_item(ui, body, vq::test::top_level_id(ui, "Coupe suivante ▶"), 900));
    EXPECT_EQ(app.cut_index, 1u);
}

// The cutting plans in a main window made half as wide, then whole again:
// the summary column beside the sheet shrinks with the window and comes back
// to its width.
TEST_F(CuttingPlanWindows, TheSummaryColumnTakesItsWidthAgainWhenTheWindowGrowsBack) {
    vq::documents_ui_state().plan_panel_width = 0;
    app.nesting_result = two_materials();
    app.nesting_result_revision = app.edit_counter;
    app.nesting_projects_opened = app.projects_opened;  // the plans of the open project
    app.central_tab = vq::CentralTab::Nesting;
    const auto sheet_width_at = [&](ImVec2 size) {
        ImGui::GetIO().DisplaySize = size;
        ui.idle([&] { vq::draw_interface(app, 0); }, 3);
        const ImGuiWindow* sheet = vq::test::drawn_window_holding("##plan_sheet_area");
        return sheet != nullptr ? sheet->Size.x : 0.0f;
    };
    const float wide = sheet_width_at(ImVec2(1920, 1080));
    ASSERT_GT(wide, 0);
    EXPECT_GT(sheet_width_at(ImVec2(960, 600)), 0);
    EXPECT_EQ(sheet_width_at(ImVec2(1920, 1080)), wide);
}

// A step's header button ticks every shown piece, a second click unticks
// them; a row's box ticks its own piece only.
TEST_F(CuttingPlanWindows, TrackingTableTicksShownPiecesOrOne) {
    ASSERT_GE(vq::tracked_pieces(app).size(), 2u);
    // The first two pieces, with their states as the project holds them now.
    const auto first_two = [&] {
        std::vector<vq::TrackedPiece> all = vq::tracked_pieces(app);
        all.resize(2);
        return all;
    };
    const std::vector<vq::TrackedPiece> shown = first_two();
    std::vector<vq::TrackingChange> changes;
    const auto body = [&] {
        const std::vector<vq::TrackedPiece> pieces = first_two();
        vq::piece_tracking_grid(pieces, vq::tracking_text_widths(pieces), changes);
        vq::apply_tracking_changes(app, changes);
        changes.clear();
    };
    const std::string cut = std::string(vq::production_step_name(vq::ProductionStep::Cut));
    const ImGuiID header = id_in_table(ui, "##piece_tracking", 8, {static_cast<int>(vq::ProductionStep::Cut)}, cut);
    const std::optional<ImVec2> at = vq::test::find_item(ui, body, header, 900, 100);
    ASSERT_TRUE(at);
    ui.click(*at, body);
    EXPECT_EQ(app.project.suivi.pieces.size(), 2u);
    for (const vq::TrackedPiece& piece : shown) EXPECT_TRUE(app.project.suivi.pieces.at(piece.code).debitee);
    ui.click(*at, body);
    EXPECT_TRUE(app.project.suivi.pieces.empty());

    const ImGuiID box = id_in_table(ui, "##piece_tracking", 8, {1, static_cast<int>(vq::ProductionStep::Machined)}, "##step");
    ASSERT_TRUE(vq::test::click_item(ui, body, box, 900));
    ASSERT_EQ(app.project.suivi.pieces.size(), 1u);
    EXPECT_TRUE(app.project.suivi.pieces.at(shown[1].code).usinee);
    EXPECT_FALSE(app.project.suivi.pieces.at(shown[1].code).debitee);
}

// In a narrow window (a small screen, a long language) the tracking table
// keeps every column as wide as its content and its header and scrolls
// sideways, rather than squeezing the step columns until their boxes
// overlap and their headers are cut.
TEST_F(CuttingPlanWindows, TrackingTableScrollsSidewaysInANarrowWindowRatherThanSqueezingTheSteps) {
    const std::vector<vq::TrackedPiece> pieces = vq::tracked_pieces(app);
    ASSERT_FALSE(pieces.empty());
    std::vector<float> widths;
    float header_least = 0, scroll_max = 0;
    const auto body = [&] {
        ImGui::BeginChild("##narrow", ImVec2(420, 300), false, ImGuiWindowFlags_HorizontalScrollbar);
        std::vector<vq::TrackingChange> changes;
        vq::piece_tracking_grid(pieces, vq::tracking_text_widths(pieces), changes);
        widths.clear();
        if (const ImGuiTable* table = ImGui::TableFindByID(ImGui::GetID("##piece_tracking"))) {
            for (int c = 0; c < 8; ++c) widths.push_back(table->Columns[c].WidthGiven);
        }
        scroll_max = ImGui::GetScrollMaxX();
        ImGui::EndChild();
        const ImGuiStyle& style = ImGui::GetStyle();
        header_least = ImGui::GetFrameHeight();
        for (const vq::ProductionStep step : {vq::ProductionStep::Cut, vq::ProductionStep::Edged,
                                              vq::ProductionStep::Machined, vq::ProductionStep::Assembled}) {
            const std::string name(vq::production_step_name(step));
            header_least = std::max(header_least, ImGui::CalcTextSize(name.c_str()).x + 2 * style.FramePadding.x);
        }
    };
    ui.idle(body, 4);
    ASSERT_EQ(widths.size(), 8u);
    // The widest step header: the step columns each hold a box and the
    // header's button, the narrowest of them at least the box.
    for (int c = 4; c < 8; ++c) EXPECT_GE(widths[static_cast<std::size_t>(c)], ImGui::GetFrameHeight()) << c;
    EXPECT_GE(*std::max_element(widths.begin() + 4, widths.end()), header_least);
    EXPECT_GT(scroll_max, 0) << "the table scrolls sideways";
}

// The tracking window's pieces, counts and shown rows are made once for each
// refresh of the derived data, not at every frame; they follow a tick applied
// to the project before it is recorded, a typed filter and the next refresh.
TEST_F(CuttingPlanWindows, TrackedPiecesAreMadeOncePerRefresh) {
    const auto window = [&] { vq::production_tracking_window(app); };
    const vq::TrackedPiecesCache& cache = app.tracking_pieces;
    const auto in_step = [&] {
        const std::vector<vq::TrackedPiece> pieces = vq::tracked_pieces(app);
        EXPECT_EQ(cache.pieces, pieces);
        EXPECT_EQ(cache.progress, vq::count_production_progress(pieces));
        EXPECT_EQ(cache.shown, vq::filter_tracked_pieces(pieces, app.tracking_filter));
    };
    ui.idle(window, 4);
    EXPECT_EQ(cache.times_made, 1u);
    in_step();
    ASSERT_FALSE(cache.pieces.empty());

    const std::string code = cache.pieces.front().code;
    vq::set_piece_step(app.project.suivi, code, vq::ProductionStep::Edged, true);
    ui.idle(window, 2);
    EXPECT_EQ(cache.times_made, 2u) << "a tick not yet recorded";
    EXPECT_TRUE(cache.pieces.front().state.chantee);
    in_step();

    app.tracking_filter = cache.pieces.back().code;
    ui.idle(window, 2);
    EXPECT_EQ(cache.times_made, 2u);
    ASSERT_FALSE(cache.shown.empty());
    EXPECT_EQ(cache.shown.front().code, app.tracking_filter);
    EXPECT_LT(cache.shown.size(), cache.pieces.size());
    in_step();

    app.tracking_filter.clear();
    const std::size_t before = cache.pieces.size();
    app.project.cabinets.erase(app.project.cabinets.begin());
    ASSERT_TRUE(vq::commit_edit(app));
    ui.idle(window, 3);
    EXPECT_EQ(cache.times_made, 3u);
    EXPECT_LT(cache.pieces.size(), before);
    in_step();
}

// Only the rows in sight of the tracking table are laid out, and its columns
// stay as wide as every shown row needs, whichever rows are in sight.
TEST_F(CuttingPlanWindows, TrackingTableLaysOutOnlyTheRowsInSight) {
    // Many copies of the example's pieces, one of them with a long name far
    // down the list.
    std::vector<vq::TrackedPiece> pieces;
    for (int copy = 0; copy < 20; ++copy) {
        for (const vq::TrackedPiece& piece : vq::tracked_pieces(app)) pieces.push_back(piece);
    }
    ASSERT_GE(pieces.size(), 200u);
    pieces[pieces.size() - 3].name = "Côté à très long nom qui élargit sa colonne";
    vq::TrackingTextWidths widths{};
    ui.frame([&] { widths = vq::tracking_text_widths(pieces); });
    const auto grid = [&](float height, float scroll, int& rows, std::vector<float>& columns) {
        ImGui::BeginChild("##view", ImVec2(0, height));
        if (ImGui::BeginTable("##piece_tracking", 8, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
            std::vector<vq::TrackingChange> changes;
            vq::tracking_table_rows(pieces, widths, changes);
            rows = ImGui::TableGetRowIndex();
            columns.clear();
            for (int c = 0; c < 8; ++c) columns.push_back(ImGui::GetCurrentTable()->Columns[c].WidthGiven);
            ImGui::EndTable();
        }
        ImGui::SetScrollY(scroll);
        ImGui::EndChild();
    };
    float long_name = 0;
    std::vector<std::vector<float>> seen;
    for (const float scroll : {0.0f, 1e6f}) {
        int rows = 0;
        std::vector<float> columns;
        ui.idle([&] {
            grid(300, scroll, rows, columns);
            long_name = ImGui::CalcTextSize(pieces[pieces.size() - 3].name.c_str()).x;
        }, 3);
        EXPECT_LT(rows, 40) << scroll;
        EXPECT_GE(columns[2], long_name) << scroll;
        seen.push_back(columns);
    }
    EXPECT_EQ(seen.front(), seen.back());
}

// The remove button of a row takes that offcut (and any sharing its
// number) out of the stock after the grid is drawn.
TEST_F(CuttingPlanWindows, OffcutStockRemoveButtonTakesItsOffcutOut) {
    std::vector<vq::Offcut>& stock = app.project.nesting.stock;
    stock = {{1, "Mélaminé blanc", 1000, 500, "rack 1", "Cuisine"},
             {2, "Mélaminé blanc", 800, 400, "", "Cuisine"},
             {3, "Contreplaqué bouleau", 600, 600, "", "Cuisine"}};
    const auto body = [&] { vq::offcut_stock_window(app); };
    ui.frame(body);
    const ImGuiID remove = id_in_table(ui, "##offcut_stock", 6, {1}, vq::interface_text("🗑") + "###remove");
    ASSERT_TRUE(vq::test::click_item(ui, body, remove, 900));
    ASSERT_EQ(stock.size(), 2u);
    EXPECT_EQ(stock[0].id, 1u);
    EXPECT_EQ(stock[1].id, 3u);
    EXPECT_EQ(app.offcut_form_material, app.project.library.panels.front().name) << "the form starts on the first material";
}

}  // namespace cutting_plan_windows_test
