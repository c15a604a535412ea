// The properties panel without a window: which view a selection gets, the
// findings it lists and their header, and the project summary's figures.

#include "app/ui/properties_panel.h"

#include <gtest/gtest.h>

#include <imgui_internal.h>

#include <functional>

#include "app/session/session.h"
#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace vq {
namespace properties_panel_test {

// Calls the panel's decision and text functions directly on small hand-built data, and runs ImGui
// frames through HeadlessUi where the result depends on drawing or input. The tables of cases
// build their state afresh for each row, so no selection or refusal carries over to the next.
// Tests that expect French wording hold a LanguageOverride while they run. Those that draw an App
// refresh its derived data after changing the project and before the frames. The last test reads a
// cache that outlives its own App, so it empties it first.
BilanFinding finding(BilanLevel level, std::optional<std::uint32_t> element = std::nullopt) {
    BilanFinding f;
    f.message = "constat";
    f.level = level;
    f.object_id = element;
    return f;
}

// Cabinet 4 is selected by its plain id and plinth 2 by kPlinthIdBase + 2, so 5 and kPlinthIdBase
// + 3 match nothing here. The view table and the findings filter both rely on these ids.
Session kitchen() {
    Session session;
    Cabinet cabinet;
    cabinet.id = 4;
    session.project.cabinets.push_back(cabinet);
    Plinth plinth;
    plinth.id = 2;
    session.project.plinths.push_back(plinth);
    return session;
}

TEST(PropertiesView, ItemSelectionComesFirstAndStaleOnesAreDropped) {
    struct Case {
        std::optional<std::uint32_t> selection;
        bool parts;
        bool appliance;
        bool decor;
        PropertiesView view;
    };
    // The last row expects SimplePanel although kitchen() holds no free item: unlike cabinets and
    // plinths, an id in that range is not reported as stale here.
    const Case cases[] = {
        {std::nullopt, false, false, false, PropertiesView::Summary},
        {std::nullopt, false, true, true, PropertiesView::Appliance},
        {std::nullopt, false, false, true, PropertiesView::Decor},
        {4, false, true, true, PropertiesView::Cabinet},  // the item before the appliance
        {4, true, false, false, PropertiesView::SelectedParts},
        {5, false, false, false, PropertiesView::StaleSelection},
        {5, true, false, false, PropertiesView::StaleSelection},  // parts of a cabinet an undo took away
        {kPlinthIdBase + 2, false, false, false, PropertiesView::Plinth},
        {kPlinthIdBase + 3, false, false, false, PropertiesView::StaleSelection},
        {kFreeItemIdBase + 1, false, false, false, PropertiesView::SimplePanel},
    };
    for (const Case& c : cases) {
        Session session = kitchen();
        session.selection = c.selection;
        // The same part of cabinet 4 is set whichever item the row selects; when 5 is selected,
        // the missing cabinet outweighs the parts.
        if (c.parts) session.selected_parts = {"4/joue-gauche"};
        if (c.appliance) session.selected_appliance = 1;
        if (c.decor) session.selected_decor = 1;
        // A row without a selection prints 0, so the first three rows share that label in a
        // failure message.
        EXPECT_EQ(properties_view(session), c.view) << (c.selection ? *c.selection : 0);
    }
}

// A value refused in the panel of one appliance, decor object or plinth
// stands on that item's field, not on the same field of the next item of its
// kind chosen, which holds the same value.
TEST(PropertiesPanelRefusal, ARefusalStaysWithTheItemWhoseFieldRefusedIt) {
    const LanguageOverride french(Language::French);
    struct Case {
        const char* label;
        // An item selection outranks an appliance, and an appliance outranks a decor object. The
        // first two setters therefore clear the other selections, while the plinth's needs to
        // clear nothing.
        std::function<void(App&, int)> select;  // the first or the second item of the kind
    };
    const Case cases[] = {
        {"Largeur",
         [](App& app, int which) {
             app.selection.reset();
             app.selected_decor.reset();
             app.selected_appliance = 1 + which;
         }},
        {"Échelle",
         [](App& app, int which) {
             app.selection.reset();
             app.selected_appliance.reset();
             app.selected_decor = 1 + which;
         }},
        {"Hauteur", [](App& app, int which) { app.selection = kPlinthIdBase + 1 + which; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
        App app;
        for (std::uint32_t id : {1u, 2u}) {
            Appliance appliance;
            appliance.id = id;
            appliance.name = "Four " + std::to_string(id);
            // Both appliances get equal sizes, so a refusal remembered by label and value alone
            // would also show on the second one and fail the test.
            appliance.width = appliance.depth = appliance.height = 600;
            app.project.appliances.push_back(appliance);
            DecorObject object;
            object.id = id;
            object.name = "Vase " + std::to_string(id);
            app.project.decor.push_back(object);
            Plinth plinth;
            plinth.id = id;
            plinth.height = 100;
            plinth.thickness = 16;
            app.project.plinths.push_back(plinth);
        }
        refresh_after_edit(app);
        const auto body = [&] {
            ImGui::BeginChild("##proprietes", ImVec2(600, 680));
            properties_panel(app);
            ImGui::EndChild();
        };
        const auto drawn_with = [&](std::string_view part) { return test::first_drawn_holding(ui, body, part); };
        c.select(app, 0);
        ui.idle(body, 3);
        const std::optional<ImVec2> field = test::item_right_of(ui, body, c.label, 590);
        // The position is dereferenced just below, so a field that is not found ends the whole
        // test, later cases included.
        ASSERT_TRUE(field);
        // The click gives the field the keyboard focus that the typing needs, and Enter ends the
        // entry. All three kinds of field are expected to refuse 99999.
        ui.click(*field, body);
        ui.type("99999", body);
        ui.press(test::HeadlessUi::enter_key, body);
        // With the pointer outside the window, the text looked for next cannot come from something
        // hovered.
        ui.move_mouse(ImVec2(-100, -100));
        ASSERT_TRUE(drawn_with("refusé"));
        c.select(app, 1);
        EXPECT_FALSE(drawn_with("refusé"));
        c.select(app, 0);
        EXPECT_TRUE(drawn_with("refusé")) << "the first item's field still tells it";
    }
}

TEST(PropertiesFindings, SelectionFiltersAndHeaderCounts) {
    Session session = kitchen();
    session.findings = {finding(BilanLevel::Error, 4), finding(BilanLevel::Warning, 4),
                        finding(BilanLevel::Warning, 7), finding(BilanLevel::Info)};
    EXPECT_EQ(selection_findings(session).size(), 4u);
    EXPECT_EQ(findings_counts_text(session.findings), "✖ 1  ⚠ 2  ℹ 1");
    session.selection = 4;
    // Selecting cabinet 4 keeps its error and its warning; the finding on 7 and the one tied to no
    // object drop out.
    const std::vector<BilanFinding> about = selection_findings(session);
    EXPECT_EQ(about.size(), 2u);
    EXPECT_EQ(findings_counts_text(about), "✖ 1  ⚠ 1");
    // A level with no finding is left out of the header altogether rather than shown as 0.
    const std::vector<BilanFinding> warnings{finding(BilanLevel::Warning)};
    EXPECT_EQ(findings_counts_text(warnings), "⚠ 1");
}

TEST(PropertiesFindings, OpenWithFewFindingsOrAnError) {
    const std::vector<BilanFinding> three(3, finding(BilanLevel::Warning));
    const std::vector<BilanFinding> five(5, finding(BilanLevel::Info));
    std::vector<BilanFinding> ten(10, finding(BilanLevel::Warning));
    EXPECT_TRUE(findings_open_by_default(three));
    EXPECT_FALSE(findings_open_by_default(five));
    EXPECT_FALSE(findings_open_by_default(ten));
    // The error sits in the last place, so a check that looked only at the first few findings
    // would miss it.
    ten[9].level = BilanLevel::Error;
    EXPECT_TRUE(findings_open_by_default(ten));
}

TEST(ProjectSummary, CountsWhatTheWorkshopMakes) {
    LanguageOverride french{Language::French};
    const ProjectSummaryLines empty = project_summary_lines(0, {});
    EXPECT_EQ(empty.counts, "0 meuble(s) · 0 pièces à fabriquer");
    EXPECT_EQ(empty.area, "Surface totale de panneaux : 0,00 m²");
    EXPECT_EQ(empty.edges, "Chant total : 0,0 m");

    CutListRow shelf;
    shelf.material = "Mélaminé blanc 19mm";
    shelf.quantity = 4;
    shelf.length = 600;
    shelf.width = 400;
    // The area is that of one piece in mm², and the total multiplies it by the quantity: 4 × 240
    // 000 mm² gives 0,96 m².
    shelf.area = 600 * 400;
    CutListRow side = shelf;
    side.quantity = 2;
    side.length = 600;
    side.width = 300;
    side.area = 600 * 300;
    side.edges.gauche = "ABS blanc";  // 600 mm a part
    side.edges.haut = "ABS blanc";    // 300 mm a part
    CutListRow bought = shelf;  // bought in: counts for nothing
    // If this row counted, the totals would jump to 56 pieces, 13,32 m² and 31,8 m.
    bought.quantity = 50;
    bought.excluded = true;
    bought.edges.gauche = "ABS blanc";
    const std::vector<CutListRow> rows{shelf, side, bought};
    // The cabinet count is passed in and does not come from the rows; the pieces are 4 + 2 = 6.
    const ProjectSummaryLines lines = project_summary_lines(3, rows);
    EXPECT_EQ(lines.counts, "3 meuble(s) · 6 pièces à fabriquer");
    EXPECT_EQ(lines.area, "Surface totale de panneaux : 1,32 m²");  // 0,96 + 0,36
    EXPECT_EQ(lines.edges, "Chant total : 1,8 m");                  // 2 × 900 mm
}

}  // namespace properties_panel_test
}  // namespace vq

namespace vq {
namespace properties_panel_test {

// One unit per character, so that widths read as character counts.
float characters(std::string_view text) {
    float count = 0;
    // UTF-8 continuation bytes have 10 as their top two bits and are skipped, so "Ø", two bytes
    // long, counts as 1.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1.0f : 0.0f;
    return count;
}

TEST(FindingsWrap, NoLineIsWiderThanThePanel) {
    struct Case {
        std::string_view text;
        float width;
        std::string_view wrapped;
    };
    // In "un deux trois" the line break replaces the space, and "un deux" fills 7 of 8. A no-break
    // space stays at the end of its line: "tige" with it takes 5, and adding "34" and the next one
    // would make 8, over the limit of 7.
    const Case cases[] = {
        {"court", 10, "court"},
        {"un deux trois", 8, "un deux\ntrois"},
        // A word wider than a line breaks after its no-break spaces…
        {"tige\u00A034\u202Fmm fin", 7, "tige\u00A0\n34\u202Fmm\nfin"},
        // …then between its characters.
        {"Ø1234567", 4, "Ø123\n4567"},
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        const std::string wrapped = wrap_to_width(c.text, c.width, characters);
        EXPECT_EQ(wrapped, c.wrapped) << c.text;
        std::size_t start = 0;
        // The comparison includes the end, so an empty text still has its one empty line measured.
        // On the last line find returns npos, which min brings back to the size, and start then
        // steps past it and ends the loop.
        while (start <= wrapped.size()) {
            const std::size_t end = std::min(wrapped.find('\n', start), wrapped.size());
            EXPECT_LE(characters(std::string_view(wrapped).substr(start, end - start)), c.width) << c.text;
            start = end + 1;
        }
    }
}

}  // namespace properties_panel_test
}  // namespace vq

namespace vq {
namespace properties_panel_test {

// With nothing selected the panel shows the project's summary at every
// frame: its lines are made once for each refresh of the derived data, and
// follow the next refresh.
TEST(ProjectSummary, MadeOncePerRefreshRatherThanAtEveryFrame) {
    // Declared before the environment, the folder is destroyed after it, since locals go in
    // reverse order.
    test::ScratchFolder scratch{"summary_lines"};
    test::ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
    LanguageOverride french{Language::French};
    App app;
    app.project = demo_kitchen();
    refresh_after_edit(app);
    test::HeadlessUi ui;
    // The cache is shared, so panels drawn earlier in the same process could have raised
    // times_made already.
    summary_lines_cache() = {};
    ui.idle([&] { properties_panel(app); }, 4);
    // A reference, so the checks after the second run of frames see the updated cache; the counts
    // text below is copied because that update replaces it.
    const SummaryLinesCache& cache = summary_lines_cache();
    EXPECT_EQ(cache.times_made, 1u);
    const std::string counts = cache.lines.counts;
    app.project.cabinets.pop_back();
    // The removed cabinet reaches the summary through this commit, which refreshes the derived
    // data; the three frames after it must add just one making.
    ASSERT_TRUE(commit_edit(app));
    ui.idle([&] { properties_panel(app); }, 3);
    EXPECT_EQ(cache.times_made, 2u);
    EXPECT_NE(cache.lines.counts, counts);
    // Computed directly from the same project and rows, to show that the cached lines are right
    // and not merely different from before.
    const ProjectSummaryLines fresh = project_summary_lines(app.project.cabinets.size(), app.cut_list_rows);
    EXPECT_EQ(cache.lines.counts, fresh.counts);
    EXPECT_EQ(cache.lines.area, fresh.area);
    EXPECT_EQ(cache.lines.edges, fresh.edges);
}

}  // namespace properties_panel_test
}  // namespace vq
