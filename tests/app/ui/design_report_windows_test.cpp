/*
 * Runs the report windows on an ImGui without a display and checks what they draw and what a click
 * changes. A test puts findings or corrections into the fixture's `app` or a local list, wraps the
 * drawing call in a `body` lambda, and hands that to helpers that run it frame by frame. Since
 * `body` captures by reference, a change made between two calls shows in the next frames. The
 * bodies answer through out-parameters or flags of `app`, and several tests check that the undo
 * history stays empty.
 */
#include "app/ui/design_report_windows.h"

#include <gtest/gtest.h>

#include "app/state/app.h"
#include "app/ui/headless_ui.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/item_finder.h"
#include "app/ui/readable_colors.h"
#include "app/ui/ui_text.h"
#include "format/language.h"
#include "format/number.h"
#include "model/cabinet.h"

namespace design_report_windows_test {

using vq::test::HeadlessUi;

// Takes the program's own colour type and converts it for the helper. The qualified call reaches
// that helper and not this function again.
std::size_t vertices_of_colour(vq::Color32 colour) { return vq::test::vertices_of_colour(vq::to_imgui_color(colour)); }

// `element` is the id of the object the finding is about, or nullopt when it is about none;
// without `fix` the finding offers no correction.
vq::BilanFinding finding(vq::BilanLevel level, std::string message, std::optional<std::uint32_t> element,
                         std::optional<vq::BilanFix> fix = std::nullopt) {
    vq::BilanFinding f;
    f.level = level;
    f.message = std::move(message);
    f.object_id = element;
    f.fix = fix;
    return f;
}

// One cabinet, id 7, "Bas 600": findings built with 7 resolve to it, while 99 matches nothing.
// `french` is declared before `app`, so the language is set before `app` is built and lasts until
// after it is destroyed.
class DesignReportWindows : public ::testing::Test {
protected:
    void SetUp() override {
        vq::Cabinet cabinet;
        cabinet.id = 7;
        cabinet.name = "Bas 600";
        app.project.cabinets.push_back(cabinet);
    }
    vq::LanguageOverride french{vq::Language::French};
    vq::App app;
};

// The name goes in front only when the id resolves and the message does not already hold it. So id
// 7 gives "Bas 600 : …" for the shelf but no second name for the unstable cabinet, and the unknown
// id 99 gives the bare message. English also drops the space before the colon.
TEST_F(DesignReportWindows, FindingLinesNameTheirElementOnce) {
    const struct {
        vq::BilanFinding finding;
        const char* line;
    } cases[] = {
        {finding(vq::BilanLevel::Warning, "Le meuble « Bas 600 » est instable.", 7), "⚠ Le meuble « Bas 600 » est instable."},
        {finding(vq::BilanLevel::Warning, "Étagère trop longue.", 7), "⚠ Bas 600 : Étagère trop longue."},
        {finding(vq::BilanLevel::Error, "Étagère trop longue.", 99), "✖ Étagère trop longue."},
        {finding(vq::BilanLevel::Info, "Pensez à la hotte.", std::nullopt), "ℹ Pensez à la hotte."},
    };
    for (const auto& c : cases) EXPECT_EQ(vq::finding_line_text(app.project, c.finding), c.line);
    {
        // Lasts for this block only: the button texts below are expected in French again.
        vq::LanguageOverride english{vq::Language::English};
        EXPECT_EQ(vq::finding_line_text(app.project, finding(vq::BilanLevel::Warning, "Shelf too long.", 7)),
                  "⚠ Bas 600: Shelf too long.");
    }
    EXPECT_EQ(vq::fix_button_text({vq::FixAction::SlopedTop, 0, 900, 1450}), "🛠 Meuble sous pente 1\u00a0450 / 900 mm");
    EXPECT_EQ(vq::fix_button_text({vq::FixAction::ShelfThickness, 0, 25, 0}), "🛠 Étagères en 25 mm");
}

// `fixable_count` is called inside the lambda, so the count follows `app.findings` at each frame.
// The button only opens the preview: no fix is applied, hence nothing to undo.
TEST_F(DesignReportWindows, AllWellLineOrFixAllButton) {
    HeadlessUi ui;
    std::optional<std::uint32_t> select;
    std::optional<vq::FixRequest> fix;
    const vq::Color32 green = vq::rgb(96, 176, 104);
    const auto body = [&] { vq::problems_window_body(app, vq::fixable_count(app), select, fix); };
    ui.idle(body);
    EXPECT_GT(vertices_of_colour(green), 0u) << "no finding: the all-well line";

    app.findings = {finding(vq::BilanLevel::Warning, "Étagère trop longue.", 7, vq::BilanFix{vq::FixAction::CentreUpright}),
                    finding(vq::BilanLevel::Info, "Sans élément.", std::nullopt, vq::BilanFix{vq::FixAction::AddHood})};
    ui.idle(body);
    EXPECT_EQ(vertices_of_colour(green), 0u);
    // The button is looked up by its label, count included. Both findings carry a fix, so it reads
    // 2, even though one of them names no element.
    const ImGuiID button = vq::test::top_level_id(ui, vq::interface_text("🛠 Tout corriger (2)…"));
    ASSERT_TRUE(vq::test::click_item(ui, body, button));
    EXPECT_TRUE(app.fix_all_preview_open);
    EXPECT_FALSE(select) << "the button selects nothing";
    EXPECT_FALSE(app.history.can_undo());
}

TEST_F(DesignReportWindows, ClickingALineSelectsItsElementOnlyWhenItNamesOne) {
    HeadlessUi ui;
    std::optional<std::uint32_t> select;
    std::optional<vq::FixRequest> fix;
    const auto body = [&] { vq::problems_window_body(app, 0, select, fix); };
    const ImVec2 padding = ImGui::GetStyle().WindowPadding;
    // A point 30 pixels into the first line, at half its height. It holds only while the finding
    // is the first thing drawn in the window.
    const ImVec2 first_line(padding.x + 30, padding.y + ImGui::GetTextLineHeight() / 2);
    app.findings = {finding(vq::BilanLevel::Info, "Sans élément.", std::nullopt)};
    // The finding without an element comes first because `select` is not cleared between the
    // clicks. The second click, at the same point, shows that the point does land on a line.
    ui.click(first_line, body);
    EXPECT_FALSE(select);
    app.findings = {finding(vq::BilanLevel::Warning, "Étagère trop longue.", 7)};
    ui.click(first_line, body);
    EXPECT_EQ(select, 7u);
    EXPECT_FALSE(fix);
}

// "Appliquer" only reports through `apply`: the preview stays open and the project is untouched,
// the rest being left to the caller. "Annuler" closes the preview itself.
TEST_F(DesignReportWindows, PreviewButtonsApplyOrCloseWithoutChange) {
    HeadlessUi ui;
    app.fix_all_preview_open = true;
    const std::vector<vq::PlannedFix> plan(40, {finding(vq::BilanLevel::Warning, "Étagère trop longue.", 7),
                                                vq::BilanFix{vq::FixAction::CentreUpright}});
    bool apply = false;
    bool ever_applied = false;
    const auto body = [&] {
        vq::fix_all_preview_body(plan, app, apply);
        // A click is played over several frames, and `apply` may be true in just one of them, so
        // it is gathered here.
        ever_applied = ever_applied || apply;
    };
    ASSERT_TRUE(vq::test::click_item(ui, body, vq::test::top_level_id(ui, "Appliquer")));
    EXPECT_TRUE(ever_applied);
    EXPECT_TRUE(app.fix_all_preview_open);
    ASSERT_TRUE(vq::test::click_item(ui, body, vq::test::top_level_id(ui, "Annuler")));
    EXPECT_FALSE(app.fix_all_preview_open);
    EXPECT_FALSE(app.history.can_undo());
}

// The window takes the height of what it lists each time it opens, within
// its bounds: opened first on two fixes, then on 140, its buttons stay in
// sight under the scrolled list. It used to keep the first opening's height,
// the buttons below its edge; nor does it fold up under its title.
TEST_F(DesignReportWindows, TheFixAllWindowShowsItsButtonsAtEachOpening) {
    HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    const auto body = [&] { vq::draw_fix_all_window(app); };
    const auto fixes = [&](std::size_t count) {
        app.findings.assign(count, finding(vq::BilanLevel::Warning, "Étagère trop longue.", 7,
                                           vq::BilanFix{vq::FixAction::CentreUpright}));
    };
    fixes(2);
    app.fix_all_preview_open = true;
    // Must hold before going on: without a real first opening there would be no earlier height for
    // the second to inherit.
    ASSERT_TRUE(vq::test::first_drawn_holding(ui, body, "Appliquer"));
    app.fix_all_preview_open = false;
    // Frames drawn with the flag down make the next opening a new one, not the same window with a
    // longer list.
    ui.idle(body, 2);
    fixes(140);
    app.fix_all_preview_open = true;
    EXPECT_TRUE(vq::test::first_drawn_holding(ui, body, "Appliquer"));
    EXPECT_TRUE(vq::test::first_drawn_holding(ui, body, "Annuler"));
    const ImGuiWindow* window = vq::test::drawn_window_holding("fix_all_window");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Flags & ImGuiWindowFlags_NoCollapse);
}

// A single fix whose finding wraps onto several lines in a narrow preview
// is shown whole: the list's area is as tall as its wrapped texts.
TEST_F(DesignReportWindows, APreviewOfOneLongFindingHoldsItWithoutScrolling) {
    HeadlessUi ui;
    const std::string message =
        "La tablette du compartiment du haut dépasse la portée conseillée pour son épaisseur et son matériau : "
        "ajoutez un montant ou choisissez un panneau plus épais.";
    const std::vector<vq::PlannedFix> plan{
        {finding(vq::BilanLevel::Warning, message, 7), vq::BilanFix{vq::FixAction::CentreUpright}}};
    bool apply = false;
    const auto body = [&] {
        // 300 pixels wide to force the wrapping, and 500 high so that the surrounding area leaves
        // the list room to grow.
        ImGui::BeginChild("##etroit", ImVec2(300, 500));
        vq::fix_all_preview_body(plan, app, apply);
        ImGui::EndChild();
    };
    // ImGui learns the size of a window's content by drawing it and uses it in the next frame, so
    // one frame is not enough for the list's height to settle.
    ui.idle(body, 3);
    const ImGuiWindow* list = vq::test::drawn_window_holding("corrections_prevues");
    ASSERT_NE(list, nullptr);
    // Guards the check below: a text on one line would fit without scrolling whatever height the
    // list took.
    EXPECT_GT(list->ContentSize.y, 3 * ImGui::GetTextLineHeight()) << "the finding wraps onto several lines";
    EXPECT_EQ(list->ScrollMax.y, 0) << "content " << list->ContentSize.y << ", area " << list->Size.y;
}

// Drawing alone must leave the decision at None, and it starts afresh for each button. Unlike
// `apply` above it is not gathered over the frames, so it has to be still set when `click_item`
// returns.
TEST_F(DesignReportWindows, LoadCorrectionsDecisions) {
    HeadlessUi ui;
    const std::vector<vq::Correction> corrections(30, {"Meuble « A »", "Largeur", "-5", "100"});
    for (const auto& [label, wanted] : {std::pair{"Accepter les corrections", vq::LoadCorrectionsDecision::Accept},
                                        std::pair{"Fermer le projet", vq::LoadCorrectionsDecision::Close}}) {
        vq::LoadCorrectionsDecision decision = vq::LoadCorrectionsDecision::None;
        const auto body = [&] { vq::load_corrections_body(corrections, decision); };
        ui.idle(body);
        EXPECT_EQ(decision, vq::LoadCorrectionsDecision::None);
        ASSERT_TRUE(vq::test::click_item(ui, body, vq::test::top_level_id(ui, label))) << label;
        EXPECT_EQ(decision, wanted) << label;
    }
}

// A value read near the largest number a file holds is written in its 309
// digits: it wraps within its column, and every heading and the value kept
// stay whole inside the window.
TEST_F(DesignReportWindows, AValueReadHundredsOfDigitsLongLeavesTheValueKeptInSight) {
    HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    app.opening_corrections = {{"Meuble « Bas 60 »", "Largeur", vq::format_number(1e308) + " mm", "6 000 mm"}};
    const auto body = [&] { vq::draw_load_corrections_window(app); };
    for (const char* text : {"Valeur lue", "Valeur retenue", "6 000 mm", "Largeur"}) {
        const std::optional<vq::DrawnText> drawn = vq::test::first_drawn_holding(ui, body, text);
        ASSERT_TRUE(drawn) << text;
        EXPECT_FALSE(drawn->cut_sideways) << text;
    }
    // ImGui knows a window by name only once it has been drawn, so this comes after the loop. The
    // name must be the exact title, passed through `ui_text`.
    const ImGuiWindow* window = ImGui::FindWindowByName(vq::ui_text("Valeurs corrigées à l'ouverture").c_str());
    ASSERT_NE(window, nullptr);
    const std::optional<vq::DrawnText> kept = vq::test::first_drawn_holding(ui, body, "6 000 mm");
    ASSERT_TRUE(kept);
    // Compares right edges in screen coordinates: a long value that pushed its neighbour's column
    // outwards would put this text past the window's edge.
    EXPECT_LE(kept->max.x, window->Pos.x + window->Size.x);
}

}  // namespace design_report_windows_test
