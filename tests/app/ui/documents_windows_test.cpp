// The central area's views and the export windows on a toolkit context
// without a window: every view drawn on the example kitchen, the cut-list
// header's sorting and resizing, the small choice rows, and the timing of the
// export-finished notice.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "app/state/export_commands.h"
#include "app/state/nesting_job.h"
#include "app/tools/example_kitchen_fixture.h"
#include "app/ui/central_area.h"
#include "app/ui/cutlist_view.h"
#include "app/ui/documents_choices.h"
#include "app/ui/documents_pickers.h"
#include "app/ui/documents_sheet_view.h"
#include "app/ui/documents_view.h"
#include "app/ui/documents_widgets.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/export_windows.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/text_field.h"
#include "app/ui/ui_text.h"
#include "export/documents/part_sheet_page.h"
#include "format/language.h"
#include "model/materials.h"
#include "platform/clock.h"

namespace documents_windows_test {

using vq::test::HeadlessUi;

class CentralViews : public vq::test::ExampleKitchenTools {
protected:
    void SetUp() override {
        ExampleKitchenTools::SetUp();
        vq::documents_ui_state() = vq::DocumentsUiState{};
    }
    // Draws frames of the central area until the cutting plans are current.
    void wait_for_current_plans() {
        for (int i = 0; i < 600 && !(app.nesting_result && app.nesting_result_revision == app.edit_counter); ++i) {
            vq::poll_nesting_job(app);
            ui.frame([&] { vq::draw_central_area(app); });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    HeadlessUi ui;
};

// Each manufacturing view draws on the example kitchen at both levels, and
// the documents view moves from its waiting rows to the cost summary once
// the cutting plans arrive.
TEST_F(CentralViews, EveryManufacturingViewDrawsAtBothLevels) {
    for (const vq::UserLevel level : {vq::UserLevel::Amateur, vq::UserLevel::Pro}) {
        app.settings.niveau = level;
        for (const vq::CentralTab tab : {vq::CentralTab::Front, vq::CentralTab::Piece, vq::CentralTab::Cutlist,
                                         vq::CentralTab::Nesting, vq::CentralTab::Documents}) {
            app.central_tab = tab;
            ui.idle([&] { vq::draw_central_area(app); }, 3);
            EXPECT_EQ(app.central_tab, tab);
        }
    }
    app.central_tab = vq::CentralTab::Documents;
    wait_for_current_plans();
    ASSERT_TRUE(app.nesting_result);
    ui.idle([&] { vq::draw_central_area(app); }, 2);
    EXPECT_TRUE(vq::documents_ui_state().costing) << "the summary is computed once the plans are current";
}

// While the cutting plans are made again after an edit, the waiting rows
// keep the cost summary's room: what follows stays where it was, and a view
// scrolled to its foot does not move under the pointer. Another project
// starts with the rows alone.
TEST_F(CentralViews, TheWaitingRowsKeepTheRoomOfTheCostSummary) {
    app.central_tab = vq::CentralTab::Documents;
    const auto heading_top = [&] {
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (text.text == "Pour fabriquer") return text.min.y;
        }
        return -1.0f;
    };
    ui.idle([&] { vq::draw_central_area(app); }, 2);
    const float waiting = heading_top();
    wait_for_current_plans();
    ui.idle([&] { vq::draw_central_area(app); }, 2);
    const float summary = heading_top();
    ASSERT_GT(summary, waiting + 40) << "the summary is taller than the rows that wait for it";

    app.project.cabinets.front().width += 10;
    vq::commit_edit(app);
    ui.frame([&] { vq::draw_central_area(app); });
    ASSERT_FALSE(app.nesting_result && app.nesting_result_revision == app.edit_counter);
    EXPECT_EQ(heading_top(), summary);

    ++app.projects_opened;
    ui.frame([&] { vq::draw_central_area(app); });
    EXPECT_EQ(heading_top(), waiting);
}

// The texts a frame of the central area logs (those of the toolkit's items).
std::string logged_texts(HeadlessUi& ui, vq::App& app) {
    std::string texts;
    ui.frame([&] {
        ImGui::LogToBuffer();
        vq::draw_central_area(app);
        texts = GImGui->LogBuffer.c_str();
        ImGui::LogFinish();
    });
    return texts;
}

// A project opened during a frame, by a menu drawn before the central area,
// shows none of the former project's cutting plans in that frame, and its
// own plans will show from the first plan with no cut started.
TEST_F(CentralViews, TheCuttingPlansOfTheFormerProjectGoWithTheFrameThatOpensAnother) {
    app.central_tab = vq::CentralTab::Nesting;
    wait_for_current_plans();
    ASSERT_TRUE(app.nesting_result);
    EXPECT_NE(logged_texts(ui, app).find("Synthèse"), std::string::npos);
    app.plan_group = 1;
    app.plan_index = 1;
    app.cut_index = 5;
    ++app.projects_opened;
    const std::string shown = logged_texts(ui, app);
    EXPECT_EQ(shown.find("Synthèse"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("plan 1/"), std::string::npos) << shown;
    EXPECT_EQ(std::vector<std::size_t>({app.plan_group, app.plan_index, app.cut_index}),
              std::vector<std::size_t>(3, 0));
}

// Making the part sheet view's entries reads every part's machining: they
// are made once for each refresh of the derived data, not at every frame,
// and follow the next refresh.
TEST_F(CentralViews, ThePartSheetEntriesAreMadeOncePerRefresh) {
    app.central_tab = vq::CentralTab::Piece;
    ui.idle([&] { vq::draw_central_area(app); }, 4);
    const vq::SheetEntriesCache& cache = vq::documents_ui_state().sheet_entries;
    EXPECT_EQ(cache.times_made, 1u);
    EXPECT_EQ(cache.entries, vq::part_sheet_entries(app));
    const std::vector<vq::SheetEntry> before = cache.entries;
    app.project.cabinets.erase(app.project.cabinets.begin());
    ASSERT_TRUE(vq::commit_edit(app));
    ui.idle([&] { vq::draw_central_area(app); }, 3);
    EXPECT_EQ(cache.times_made, 2u);
    EXPECT_NE(cache.entries, before);
    EXPECT_EQ(cache.entries, vq::part_sheet_entries(app));
}

// The fasteners of a library read from a file with holes far larger than
// any part (the file's diameters are not bounded): the sheet of a drilled
// part draws them over its whole view, where a radius past the toolkit's
// integer range made it read outside its table of circle segments and end
// the program.
TEST_F(CentralViews, ThePartSheetOfAPartWithAHoleFarLargerThanItDraws) {
    for (vq::FastenerDef& fastener : app.project.library.hardware.fasteners) {
        for (vq::FastenerOp& op : fastener.ops) std::visit([](auto& hole) { hole.diameter = 1e11; }, op.value);
    }
    vq::refresh_after_edit(app);
    std::optional<std::string> drilled;
    for (const vq::CabinetBuild& build : app.builds) {
        for (const vq::BuiltPart& part : build.parts) {
            for (const vq::Machining& machining : part.machining) {
                const auto* drilling = std::get_if<vq::Drilling>(&machining);
                if (!drilled && drilling && drilling->diameter >= 1e11) drilled = part.id;
            }
        }
    }
    ASSERT_TRUE(drilled) << "no part drilled with the fasteners' holes";
    app.selected_parts = {*drilled};
    app.central_tab = vq::CentralTab::Piece;
    ui.idle([&] { vq::draw_central_area(app); }, 3);
    EXPECT_EQ(app.central_tab, vq::CentralTab::Piece);
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
}

// In the central area of the smallest main window the part sheet's zoom and
// buttons go under the picker instead of being cut away past its edge.
TEST_F(CentralViews, ThePartSheetToolbarWrapsInANarrowArea) {
    app.central_tab = vq::CentralTab::Piece;
    const float width = 541;  // the central area at 960 × 600
    const auto body = [&] {
        ImGui::BeginChild("centre", ImVec2(width, 500));
        vq::draw_central_area(app);
        ImGui::EndChild();
    };
    ui.idle(body, 3);
    std::size_t found = 0;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        // The toolkit's own font draws no "…".
        if (text.text != "Ajuster" && !text.text.starts_with("Exporter cette fiche (PDF)")) continue;
        ++found;
        EXPECT_FALSE(text.cut_sideways) << text.text;
        EXPECT_LE(text.max.x, width) << text.text;
    }
    EXPECT_EQ(found, 2u) << "the buttons drawn";
}

// The machining table of a cabinet's top, beside its sheet in the central
// area of the main window at 1500 × 900 and at 960 × 600, in French and in
// the language whose words run longest: its cells wrap between words, never
// inside one, and where its words fit side by side each cell is read whole in
// the side column, none cut at its edge, the last column's among them; where
// they do not (German at 960 × 600), the table scrolls sideways.
TEST_F(CentralViews, EveryCellOfTheMachiningTableIsReadWhole) {
    HeadlessUi shown(vq::Theme::Light, vq::test::Fonts::Interface);
    const std::string top = std::to_string(app.project.cabinets.front().id) + "/toit";
    app.selected_parts = {top};
    app.central_tab = vq::CentralTab::Piece;
    struct Case {
        vq::Language language;
        ImVec2 area;  // the central area at 1500 × 900, at 960 × 600
        bool scrolls;
    };
    for (const Case& c :
         {Case{vq::Language::French, {880, 640}, false}, Case{vq::Language::German, {880, 640}, false},
          Case{vq::Language::French, {541, 418}, false}, Case{vq::Language::German, {541, 418}, true}}) {
        const vq::LanguageOverride language(c.language);
        const auto body = [&] {
            ImGui::BeginChild("centre", c.area);
            vq::draw_central_area(app);
            ImGui::EndChild();
        };
        shown.idle(body, 3);
        const float side_left = c.area.x - vq::machining_side_width(c.area.x);
        // The grid draws column after column, each cell's lines in turn.
        std::string side_column;
        std::set<std::string> words;
        bool cut = false;
        const auto read_side_column = [&] {
            for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
                if (text.min.x < side_left) continue;
                cut = cut || text.cut_sideways;
                if (!c.scrolls) {
                    EXPECT_FALSE(text.cut_sideways) << text.text << " at " << text.max.x << ", " << c.area.x;
                }
                side_column += vq::test::without_spaces(text.text);
                std::istringstream read(text.text);
                for (std::string word; read >> word;) words.insert(word);
            }
        };
        read_side_column();
        EXPECT_EQ(cut, c.scrolls) << c.area.x;
        if (c.scrolls) {
            // Scrolled to its right end, the table shows its last columns.
            for (ImGuiWindow* window : GImGui->Windows) {
                if (std::string_view(window->Name).find("##machining_grid") == std::string_view::npos) continue;
                EXPECT_GT(window->ScrollMax.x, 0) << window->Name;
                ImGui::SetScrollX(window, window->ScrollMax.x);
            }
            shown.idle(body, 2);
            read_side_column();
        }
        for (const std::string_view french : {"Point coté", "coin bas gauche"}) {
            const std::string shown_text = vq::ui_text(french);
            EXPECT_NE(side_column.find(vq::test::without_spaces(shown_text)), std::string::npos)
                << french << ", " << c.area.x;
            std::istringstream read(shown_text);
            for (std::string word; read >> word;) EXPECT_TRUE(words.contains(word)) << word << ", " << c.area.x;
        }
    }
}

// With every section of the documents view open, some of its rows are wider
// than the view, which scrolls sideways; the help of the text formats and a
// long export message still wrap at the view's visible edge, each of their
// lines read whole without scrolling.
TEST_F(CentralViews, LongTextsWrapAtTheDocumentsViewsVisibleEdge) {
    app.settings.niveau = vq::UserLevel::Pro;
    app.central_tab = vq::CentralTab::Documents;
    const float width = 541;  // the central area at 960 × 600
    ImGui::GetIO().DisplaySize = ImVec2(1000, 4000);
    const auto body = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(width, 3900));
        ImGui::Begin("vue", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        vq::draw_central_area(app);
        ImGui::End();
    };
    const auto drawn = [] { return vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts); };
    const auto place_of = [&](std::string_view shown) -> std::optional<ImVec2> {
        for (const vq::DrawnText& text : drawn()) {
            if (text.text.find(shown) != std::string::npos) {
                return ImVec2((text.min.x + text.max.x) / 2, (text.min.y + text.max.y) / 2);
            }
        }
        return std::nullopt;
    };
    ui.idle(body, 3);
    for (const std::string_view header : {"Autres logiciels", "Modèles des formats texte"}) {
        const std::optional<ImVec2> at = place_of(header);
        ASSERT_TRUE(at) << header;
        ui.click(*at, body);
    }
    ASSERT_TRUE(place_of("ASCII simple")) << "the section of the text formats is open";
    // The lines of a text, in the order drawn from the one that starts with
    // `start`, hold all of its letters: none lies past the view's edge, where
    // the window clips it away.
    const auto letters = vq::test::without_spaces;
    const auto expect_whole = [&](std::string_view start, const std::string& text) {
        const std::vector<vq::DrawnText> texts = drawn();
        const auto first =
            std::ranges::find_if(texts, [&](const vq::DrawnText& line) { return line.text.starts_with(start); });
        ASSERT_NE(first, texts.end()) << start;
        std::string shown;
        for (auto line = first; line != texts.end() && shown.size() < letters(text).size(); ++line) {
            EXPECT_LE(line->max.x, width) << line->text;
            shown += letters(line->text);
        }
        EXPECT_EQ(shown, letters(text));
    };
    expect_whole("Champs : {n}",
                 "Champs : {n} {project} {cabinet} {ref} {length} {width} {thickness} {qty} {material} "
                 "{grain} {cut_length} {cut_width} {edge_top} {edge_bottom} {edge_left} {edge_right} "
                 "{area} ; chants ERP : {material} {length_m} {price} ; quincaillerie : {name} {qty} ; "
                 "\\t = tabulation.");
    std::string message = "0 exportés, erreurs :";
    for (int i = 0; i < 12; ++i) message += " Cuisine_Martin - Etiquettes.pdf : No such file or directory ;";
    app.export_message = message;
    ui.idle(body, 3);
    expect_whole("0 exportés, erreurs", message);
}

// Rolled to its foot at 960 × 600, at either level, the documents view shows
// its last line whole: the interface font's letters reach below their line,
// and the view ended on the line itself.
TEST_F(CentralViews, TheLastLineOfTheDocumentsViewIsWholeAtItsFoot) {
    HeadlessUi shown(vq::Theme::Light, vq::test::Fonts::Interface);
    app.central_tab = vq::CentralTab::Documents;
    const auto body = [&] {
        // The central area at 960 × 600.
        ImGui::SetNextWindowPos(ImVec2(180, 142));
        ImGui::SetNextWindowSize(ImVec2(541, 418));
        ImGui::Begin("vue", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        vq::draw_central_area(app);
        ImGui::End();
    };
    for (const vq::UserLevel level : {vq::UserLevel::Amateur, vq::UserLevel::Pro}) {
        app.settings.niveau = level;
        for (int i = 0; i < 600 && !(app.nesting_result && app.nesting_result_revision == app.edit_counter); ++i) {
            vq::poll_nesting_job(app);
            shown.frame(body);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        shown.move_mouse(ImVec2(450, 400));
        for (int i = 0; i < 20; ++i) {
            ImGui::GetIO().MouseWheel = -5;
            shown.frame(body);
        }
        shown.idle(body, 3);
        const std::vector<vq::DrawnText> texts = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
        const auto last = std::ranges::max_element(
            texts, [](const vq::DrawnText& a, const vq::DrawnText& b) { return a.max.y < b.max.y; });
        ASSERT_NE(last, texts.end());
        EXPECT_FALSE(last->cut_vertically) << last->text << " at " << last->max.y;
    }
}

// A designation of the cut list opens its part's sheet.
TEST_F(CentralViews, ClickingADesignationOpensThePartSheet) {
    app.central_tab = vq::CentralTab::Cutlist;
    ui.idle([&] { vq::draw_central_area(app); }, 2);
    // The first row lies under the tab row, the heading row, the header and
    // its separator; its designation starts after the 60-point mark column.
    for (float y = 60; y < 200 && app.central_tab == vq::CentralTab::Cutlist; y += 6) {
        ui.click(ImVec2(90, y), [&] { vq::draw_central_area(app); });
    }
    EXPECT_EQ(app.central_tab, vq::CentralTab::Piece);
    ASSERT_EQ(app.selected_parts.size(), 1u);
    const std::string opened = *app.selected_parts.begin();
    EXPECT_TRUE(std::any_of(app.cut_list_rows.begin(), app.cut_list_rows.end(), [&](const vq::CutListRow& r) {
        return !r.part_ids.empty() && r.part_ids.front() == opened;
    }));
}

TEST(CutListHeader, ClicksSortAndHandlesResizeWithinBounds) {
    HeadlessUi ui;
    std::array<float, 10> widths = vq::cut_list_default_widths;
    vq::CutListSort sort;
    const auto body = [&] { vq::cut_list_header(widths, sort, 26); };
    ui.idle(body);
    ui.click(ImVec2(10, 10), body);  // "Repère", already the sort column
    EXPECT_EQ(sort, (vq::CutListSort{0, false}));
    const float quantity_x = widths[0] + widths[1] + widths[2] + 10;
    ui.click(ImVec2(quantity_x, 10), body);
    EXPECT_EQ(sort, (vq::CutListSort{3, true}));
    ui.click(ImVec2(quantity_x, 10), body);
    EXPECT_EQ(sort, (vq::CutListSort{3, false}));
    // The first column's handle dragged far left, then far right.
    const float pad = ImGui::GetStyle().WindowPadding.x;
    const float handle = pad + widths[0] - 3;
    ui.move_mouse(ImVec2(handle, 10));
    ui.frame(body);
    ui.mouse_button(true);
    ui.frame(body);
    ui.move_mouse(ImVec2(handle - 500, 10));
    ui.frame(body);
    ui.mouse_button(false);
    ui.frame(body);
    EXPECT_EQ(widths[0], 30.0f);
    ui.move_mouse(ImVec2(pad + widths[0] - 3, 10));
    ui.frame(body);
    ui.mouse_button(true);
    ui.frame(body);
    ui.move_mouse(ImVec2(900, 10));
    ui.frame(body);
    ui.frame(body);
    ui.mouse_button(false);
    ui.frame(body);
    EXPECT_LE(widths[0], 600.0f);
    EXPECT_GT(widths[0], 300.0f);
}

TEST(SmallChoices, RoundingEntriesAndRunCancelButtons) {
    HeadlessUi ui;
    bool exact = false;
    ImVec2 second_min;
    const auto rounding = [&] {
        vq::csv_rounding_choices("au pas des documents (0,5 mm)", exact);
        second_min = ImGui::GetItemRectMin();
    };
    ui.idle(rounding);
    const float second_row = second_min.y + 4;
    const float first_row = second_min.y - ImGui::GetTextLineHeight();
    ui.click(ImVec2(20, second_row), rounding);
    EXPECT_TRUE(exact);
    ui.click(ImVec2(20, second_row), rounding);
    EXPECT_TRUE(exact) << "the selected entry changes nothing";
    ui.click(ImVec2(20, first_row), rounding);
    EXPECT_FALSE(exact);

    bool run = true, cancel = true;
    ImVec2 run_at;
    const auto buttons = [&] {
        vq::run_cancel_buttons(run, cancel);
        run_at = ImGui::GetItemRectMin();  // "Annuler"
    };
    ui.frame(buttons);
    EXPECT_FALSE(run);
    EXPECT_FALSE(cancel) << "a frame without a click leaves both false";
    ui.move_mouse(ImVec2(run_at.x + 5, run_at.y + 5));
    ui.frame(buttons);
    ui.mouse_button(true);
    ui.frame(buttons);
    ui.mouse_button(false);
    ui.frame(buttons);
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(run);
    ui.frame(buttons);
    EXPECT_FALSE(cancel);
}

// The CSV row's two lists show their choice whole, whichever is chosen.
TEST(SmallChoices, TheCsvListsShowTheirChoicesWhole) {
    const vq::LanguageOverride french(vq::Language::French);
    HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    for (const bool old_form : {false, true}) {
        vq::CsvOptions options;
        options.windows_1252 = old_form;
        const auto row = [&] { vq::csv_options_row(options, "0,5"); };
        for (const char* face : {old_form ? "Windows-1252 (ancien format pour tableur)" : "UTF-8 (recommandé)",
                                 "au pas des documents (0,5 mm)"}) {
            const std::optional<vq::DrawnText> drawn = vq::test::first_drawn_holding(ui, row, face);
            ASSERT_TRUE(drawn) << face;
            EXPECT_FALSE(drawn->cut_sideways) << face;
        }
    }
}

TEST(DocumentRow, TheButtonReportsItsClickAndTheChoiceKeepsItsIndex) {
    HeadlessUi ui;
    constexpr std::string_view entries[3] = {"Simples", "Codes-barres", "Codes QR"};
    std::size_t index = 2;
    vq::DocumentChoiceBox choice{"##labels", entries, &index, true};
    bool clicked = false;
    ImVec2 button_min, button_max;
    const auto body = [&] {
        clicked = vq::document_row("Étiquettes des pièces", "À coller sur chaque pièce.", &choice);
        button_min = ImGui::GetItemRectMin();
        button_max = ImGui::GetItemRectMax();
    };
    ui.idle(body);
    EXPECT_FALSE(clicked);
    const ImVec2 centre((button_min.x + button_max.x) / 2, (button_min.y + button_max.y) / 2);
    ui.move_mouse(centre);
    ui.frame(body);
    ui.mouse_button(true);
    ui.frame(body);
    ui.mouse_button(false);
    ui.frame(body);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(index, 2u);
    ui.frame(body);
    EXPECT_FALSE(clicked);
}

// A description that a narrow view wraps onto three lines stays whole in its
// group's frame, which grows with it, where one line kept the frame's first
// height.
TEST(DocumentRow, AGroupIsAsTallAsItsWrappedDescription) {
    HeadlessUi ui;
    constexpr std::string_view entries[3] = {"Einfach", "Strichcodes", "QR-Codes"};
    std::size_t index = 0;
    vq::DocumentChoiceBox choice{"##labels", entries, &index, true};
    const std::string description =
        "Gleich nach dem Zuschnitt auf jedes Teil kleben, damit sie nicht verwechselt werden.";
    for (const float width : {420.0f, 760.0f}) {
        ui.idle([&] {
            ImGui::BeginChild("##schmal", ImVec2(width, 400));
            vq::document_group("labels", "Teileetiketten", description, &choice);
            ImGui::EndChild();
        });
        std::string drawn;
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            EXPECT_FALSE(text.cut_vertically || text.cut_sideways) << width << ": " << text.text;
            drawn += text.text + " ";
        }
        EXPECT_NE(drawn.find("werden."), std::string::npos) << width << ": " << drawn;
    }
}

// A label longer than its column wraps within it, so that it never runs
// under the amount beside it: its row grows by whole lines.
TEST(CostSummaryGrid, ALongLabelWrapsWithinItsColumn) {
    HeadlessUi ui;
    float line = 0;
    const auto height_of = [&](const std::string& label) {
        const std::vector<vq::CostSummaryRow> rows = {{"Quincaillerie", 1234, false}, {label, 987654, true}};
        float height = 0;
        ui.idle([&] {
            const float top = ImGui::GetCursorPosY();
            vq::cost_summary_grid(rows, vq::Currency::Eur);
            height = ImGui::GetCursorPosY() - top;
            line = ImGui::GetTextLineHeight();
        });
        return height;
    };
    const float short_rows = height_of("Chants (12 m)");
    const float long_rows = height_of(
        "Mélaminé chêne naturel 19 mm — 3 panneaux de 2800 × 2070 mm, chutes réutilisables déduites, surcoût de perte "
        "compris");
    ASSERT_GT(line, 0);
    EXPECT_GE(long_rows - short_rows, line * 2) << short_rows << " " << long_rows;
}

class ExportWindows : public vq::test::ExampleKitchenTools {
protected:
    void SetUp() override {
        ExampleKitchenTools::SetUp();
        vq::documents_ui_state() = vq::DocumentsUiState{};
        ui.frame([&] { vq::show_export_windows(app, 0); });  // takes the open project's choices
    }
    HeadlessUi ui;
};

// The notice shows a write for 10 s, then clears its time and keeps the
// path; a new message becomes a notice unless the write was just shown.
// A note of "Usinages à faire à la main" longer than the window wraps
// within its list: what is to be done by hand, at the end of the line, is
// read whole.
TEST_F(ExportWindows, AHandOperationLongerThanTheWindowWrapsWithinItsList) {
    vq::ManualOperation operation;
    operation.cabinet = "Onglet";
    operation.piece = "Toit";
    operation.count = 8;
    operation.number = 1;
    operation.operation =
        "Toit_1_f1 : Lamelle d'assemblage n° 10 incliné à 45° (plus de 30° hors axe des broches) : "
        "perçage manuel au gabarit";
    app.pending_hand_operations = std::vector<vq::ManualOperation>{operation};
    ui.idle([&] { vq::show_export_windows(app, 0); }, 3);
    std::string drawn;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        EXPECT_FALSE(text.cut_sideways) << text.text;
        drawn += text.text + " ";
    }
    EXPECT_NE(drawn.find("gabarit"), std::string::npos) << drawn;
}

TEST_F(ExportWindows, NoticeTimingAndMessages) {
    const double now = 1000;
    app.last_export = vq::LastExport{"/tmp/a.pdf", now};
    app.export_message = "Exporté : /tmp/a.pdf";
    app.notices.clear();
    ui.frame([&] { vq::show_export_windows(app, now + 0.5); });
    EXPECT_TRUE(app.notices.empty()) << "the notice window stands for the message";
    EXPECT_TRUE(vq::export_notice_due(app, now + 10));
    ui.frame([&] { vq::show_export_windows(app, now + 10); });
    EXPECT_TRUE(app.last_export->time);
    ui.frame([&] { vq::show_export_windows(app, now + 10.1); });
    EXPECT_FALSE(app.last_export->time);
    EXPECT_EQ(app.last_export->path, "/tmp/a.pdf");

    app.export_message = "Export annulé : aucun fichier écrit.";
    ui.frame([&] { vq::show_export_windows(app, now + 20); });
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_EQ(app.notices[0], "Export annulé : aucun fichier écrit.");
    ui.frame([&] { vq::show_export_windows(app, now + 21); });
    EXPECT_EQ(app.notices.size(), 1u) << "the same message is said once";
}

// An amateur finds the workshop file chosen where the quote was; opening
// another project brings the working choices back to their defaults.
TEST_F(ExportWindows, PrintChoiceAndChoicesOfTheOpenProject) {
    vq::documents_ui_state().print_choice = vq::ProductionDocument::DetailedQuote;
    app.settings.niveau = vq::UserLevel::Amateur;
    app.print_window_open = true;
    ui.frame([&] { vq::show_export_windows(app, 0); });
    EXPECT_EQ(vq::documents_ui_state().print_choice, vq::ProductionDocument::WorkshopFile);
    EXPECT_TRUE(app.print_window_open);

    app.csv_options.comma_separator = true;
    app.ascii_template.line_template = "{n}";
    app.last_export = vq::LastExport{"/tmp/a.pdf", std::nullopt};
    ui.frame([&] { vq::show_export_windows(app, 0); });
    EXPECT_TRUE(app.csv_options.comma_separator) << "kept while the project stays open";
    vq::load_example(app, 0);
    ui.frame([&] { vq::show_export_windows(app, 0); });
    EXPECT_EQ(app.csv_options, vq::CsvOptions{});
    EXPECT_EQ(app.ascii_template, vq::default_ascii_template());
    EXPECT_FALSE(app.last_export);
}

// The last export's path, selected in its field and copied, reaches the
// clipboard as written, a character above U+FFFF included.
TEST_F(ExportWindows, ThePathCopiedFromItsFieldIsThePathWritten) {
    static std::string copied;
    ImGuiIO& io = ImGui::GetIO();
    io.SetClipboardTextFn = [](void*, const char* text) { copied = text; };
    io.GetClipboardTextFn = [](void*) { return copied.c_str(); };
    vq::map_toolkit_clipboard();
    constexpr int a_key = 5, c_key = 6;
    io.KeyMap[ImGuiKey_A] = a_key;
    io.KeyMap[ImGuiKey_C] = c_key;
    app.last_export = vq::LastExport{"/tmp/Tiroir 📦.pdf", std::nullopt};
    const auto body = [&] { vq::last_export_row(app); };
    ui.idle(body);
    ui.click(ImVec2(100, 8), body);
    io.KeyCtrl = true;
    ui.press(a_key, body);
    ui.press(c_key, body);
    io.KeyCtrl = false;
    EXPECT_EQ(copied, "/tmp/Tiroir 📦.pdf");
}

// A tool window focused after the export-finished panel appeared, over its
// place (the window "Usinages à faire à la main" at 960 × 600, whose list
// was just written), leaves the panel read whole in front of it, while the
// keys typed still reach the field of that window.
TEST_F(ExportWindows, TheFinishedPanelStandsInFrontOfAToolWindowFocusedOverIt) {
    HeadlessUi shown(vq::Theme::Light, vq::test::Fonts::Interface);
    ImGui::GetIO().DisplaySize = ImVec2(960, 600);
    app.last_export = vq::LastExport{"/nulle/part/Exports/Cuisine - Usinages - 2027-01-03.pdf", 10.0};
    bool focus_tool = false;
    std::string typed;
    const auto frame = [&] {
        vq::show_export_windows(app, 10.5);
        ImGui::SetNextWindowPos(ImVec2(188, 150));
        ImGui::SetNextWindowSize(ImVec2(525, 356));
        if (focus_tool) ImGui::SetNextWindowFocus();
        ImGui::Begin("Usinages");
        if (focus_tool) ImGui::SetKeyboardFocusHere();
        focus_tool = false;
        vq::text_field("##note", &typed);
        ImGui::End();
    };
    shown.idle(frame, 3);
    focus_tool = true;
    shown.idle(frame, 3);
    shown.type("abc", frame);
    EXPECT_EQ(typed, "abc");
    std::set<std::string> found;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (text.text != "Export terminé" && text.text != "Copier le chemin" && !text.text.starts_with("/nulle")) {
            continue;
        }
        found.insert(text.text.substr(0, 6));
        EXPECT_FALSE(text.covered) << text.text;
    }
    EXPECT_EQ(found, (std::set<std::string>{"Export", "Copier", "/nulle"}));
}

// The last export's row under the documents view's buttons: at the view's
// width at 960 × 600, in French and in the language whose words run longest,
// its buttons go on to the next line rather than past the view's edge, each
// drawn whole within the view, which does not scroll sideways; at 1500 × 900
// the row stays on one line. In a view narrower than its field, the field
// narrows to the view.
TEST_F(ExportWindows, TheLastExportRowStaysWithinTheDocumentsView) {
    HeadlessUi shown(vq::Theme::Light, vq::test::Fonts::Interface);
    const std::filesystem::path written = scratch.path() / "Cuisine - Devis.pdf";
    std::ofstream(written) << "%PDF-1.7\n";
    app.last_export = vq::LastExport{written, std::nullopt};
    app.central_tab = vq::CentralTab::Documents;
    ImGui::GetIO().DisplaySize = ImVec2(1000, 4000);
    struct Case {
        vq::Language language;
        float width;  // the central area at 960 × 600, at 1500 × 900
        bool one_line;
    };
    for (const Case& c : {Case{vq::Language::French, 541, false}, Case{vq::Language::German, 541, false},
                          Case{vq::Language::French, 880, true}, Case{vq::Language::German, 880, true}}) {
        const vq::LanguageOverride language(c.language);
        const auto body = [&] {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(c.width, 3900));
            ImGui::Begin("vue", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            vq::draw_central_area(app);
            ImGui::End();
        };
        shown.idle(body, 3);
        const std::set<std::string> buttons = {vq::ui_text("Copier le chemin"), vq::ui_text("Ouvrir le dossier"),
                                               vq::ui_text("Ouvrir le fichier")};
        std::set<std::string> found;
        float top = FLT_MAX, bottom = -FLT_MAX;
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (!buttons.contains(text.text)) continue;
            found.insert(text.text);
            EXPECT_FALSE(text.cut_sideways) << text.text << ", " << c.width;
            EXPECT_LE(text.max.x, c.width) << text.text;
            top = std::min(top, text.min.y);
            bottom = std::max(bottom, text.min.y);
        }
        EXPECT_EQ(found, buttons) << c.width;
        EXPECT_EQ(bottom - top < ImGui::GetFontSize() / 2, c.one_line) << c.width << ": " << top << ", " << bottom;
        for (ImGuiWindow* window : GImGui->Windows) {
            if (std::string_view(window->Name).find("##documents_view") == std::string_view::npos) continue;
            EXPECT_EQ(window->ScrollMax.x, 0) << c.width;
        }
    }
    float scrolled = -1;
    shown.idle([&] { scrolled = vq::test::panel_scrolled_sideways(300, 200, [&] { vq::last_export_row(app); }); }, 3);
    EXPECT_EQ(scrolled, 0);
}

TEST(SheetViewGeometry, DashesScaleAndSideColumn) {
    using Runs = std::vector<std::pair<float, float>>;
    const std::vector<float> dashed = {3.0f, 1.6f};
    EXPECT_EQ(vq::dash_runs(10, dashed, 1), (Runs{{0, 3}, {4.6f, 7.6f}, {9.2f, 10}}));
    EXPECT_EQ(vq::dash_runs(4, dashed, 0.1f), (Runs{{0, 0.8f}, {1.6f, 2.4f}, {3.2f, 4}}));
    EXPECT_TRUE(vq::dash_runs(0.005f, dashed, 1).empty());
    EXPECT_EQ(vq::dash_runs(0.005f, {}, 1), (Runs{{0, 0.005f}}));
    EXPECT_FLOAT_EQ(vq::sheet_view_scale(547, 1000, 523, 760, 1), 1.0f);
    EXPECT_FLOAT_EQ(vq::sheet_view_scale(20, 20, 523, 760, 2), 0.1f);
    EXPECT_FLOAT_EQ(vq::machining_side_width(400), 152);
    EXPECT_FLOAT_EQ(vq::machining_side_width(2000), 480);
}

// The sheet pressed, dragged 20 points up and 20 more, then 15 more in the
// frame in which the button comes up: the sheet has followed the pointer all
// the way, 55 points.
// The machining table's side pane does not scroll sideways: its note on the
// coordinates wraps within it, read whole in the language that runs longest
// at the pane's narrowest.
TEST(MachiningTableSection, TheNoteWrapsWithinTheNarrowestPane) {
    const vq::LanguageOverride german(vq::Language::German);
    HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    const float side = vq::machining_side_width(300);
    ui.idle([&] {
        ImGui::BeginChild("pane", ImVec2(side + 40, 400));
        vq::machining_table_section(side, {}, 1.0);
        ImGui::EndChild();
    });
    const std::string note = vq::ui_text("X, Y en coordonnées de la vue de la face indiquée.");
    std::string shown;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (shown.empty() && !note.starts_with(text.text.substr(0, 6))) continue;
        if (shown.size() >= note.size()) break;
        EXPECT_FALSE(text.cut_sideways) << text.text;
        shown += (shown.empty() ? "" : " ") + text.text;
    }
    EXPECT_EQ(shown, note);
}

TEST(SheetViewPan, APanTakesThePointersLastMovementInTheFrameOfTheRelease) {
    HeadlessUi ui;
    vq::PieceSheetLayout layout;
    layout.width = 523;
    layout.height = 760;
    float zoom = 1;
    ImVec2 pan(0, 0);
    const auto body = [&] { vq::paint_piece_sheet(layout, 0, zoom, pan); };
    ui.move_mouse({400, 300});
    ui.idle(body);
    ui.drag_released_with_last_step({{400, 280}, {400, 260}, {400, 245}}, body);
    EXPECT_FLOAT_EQ(pan.x, 0);
    EXPECT_FLOAT_EQ(pan.y, -55);
}

// The labels of a chain of dimensions read upwards, a text's height apart,
// as on the printed sheet: on screen they are turned a quarter turn
// anticlockwise about their anchor, where laid flat they ran over each other.
TEST(SheetViewText, ATextThatReadsUpwardsIsTurnedAndItsNeighbourStaysClear) {
    HeadlessUi ui;
    vq::PieceSheetLayout layout;
    layout.width = 523;
    layout.height = 760;
    const auto label = [](std::string text, double x, float red, bool vertical) {
        vq::pdf::DrawItem::Text item;
        item.text = std::move(text);
        item.x = x;
        item.y = 300;
        item.size = 7;
        item.colour = {red, 0, 0};
        item.vertical = vertical;
        return vq::pdf::DrawItem{item};
    };
    layout.items = {label("244,5", 200, 0.2f, true), label("276,5", 208.2, 0.4f, true),
                    label("276,5", 100, 0.6f, false)};
    float zoom = 1;
    ImVec2 pan(0, 0);
    ui.idle([&] { vq::paint_piece_sheet(layout, 0, zoom, pan); });
    const auto box = [](float red) {
        ImRect found(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
        const ImU32 colour = IM_COL32(static_cast<int>(std::lround(red * 255)), 0, 0, 255);
        const ImDrawData* data = ImGui::GetDrawData();
        for (int list = 0; data && list < data->CmdListsCount; ++list) {
            for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) {
                if (vertex.col == colour) found.Add(vertex.pos);
            }
        }
        return found;
    };
    const ImRect first = box(0.2f);
    const ImRect second = box(0.4f);
    const ImRect flat = box(0.6f);
    ASSERT_LT(first.Min.x, first.Max.x);
    ASSERT_LT(flat.Min.x, flat.Max.x);
    EXPECT_GT(first.GetHeight(), 1.5f * first.GetWidth()) << "reads upwards";
    EXPECT_GT(flat.GetWidth(), 1.5f * flat.GetHeight()) << "laid flat";
    EXPECT_NEAR(second.GetHeight(), flat.GetWidth(), 0.5f) << "the same text, turned";
    EXPECT_LT(first.Max.x, second.Min.x) << "the neighbours stand clear of each other";
    EXPECT_NEAR((first.Min.y + first.Max.y) / 2, (second.Min.y + second.Max.y) / 2, 0.5f) << "centred on y";
}

}  // namespace documents_windows_test

namespace documents_windows_test {

vq::PanelMaterial panel(std::string name, bool favourite = false) {
    vq::PanelMaterial material;
    material.name = std::move(name);
    material.favorite = favourite;
    return material;
}

TEST(MaterialPicker, SearchIgnoresCaseFindsTranslatedNamesFavouritesFirst) {
    vq::LanguageOverride english(vq::Language::English);
    const std::vector<vq::PanelMaterial> library = {panel("Pin massif"), panel("Mélaminé blanc 19mm", true),
                                                    panel("Chêne"), panel("Mélaminé gris", true)};
    const auto names = [&](std::string_view search) {
        std::vector<std::string> out;
        for (const vq::PanelMaterial* m : vq::picked_materials(library, search)) out.push_back(m->name);
        return out;
    };
    EXPECT_EQ(names(""), (std::vector<std::string>{"Mélaminé blanc 19mm", "Mélaminé gris", "Pin massif", "Chêne"}));
    EXPECT_EQ(names("MÉLAMINÉ"), (std::vector<std::string>{"Mélaminé blanc 19mm", "Mélaminé gris"}));
    EXPECT_EQ(names("white"), (std::vector<std::string>{"Mélaminé blanc 19mm"})) << "found by its English name";
    EXPECT_TRUE(names("noyer").empty());
}

TEST(EdgeBandPicker, NoBandEntryAndTheSelectedEntryChangeNothing) {
    HeadlessUi ui;
    std::vector<vq::EdgeMaterial> edges(2);
    edges[0].name = "ABS blanc";
    edges[1].name = "ABS chêne";
    std::optional<std::string> current;
    bool changed = false;
    ImVec2 no_band;
    const auto body = [&] {
        const ImVec2 at = ImGui::GetCursorScreenPos();
        vq::edge_band_picker(current, edges, changed);
        no_band = ImVec2(at.x + 10, at.y + 4);
    };
    ui.idle(body);
    ui.click(no_band, body);
    EXPECT_FALSE(changed) << "already without band";
    current = "ABS chêne";
    ui.click(no_band, body);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(current);
}

}  // namespace documents_windows_test
