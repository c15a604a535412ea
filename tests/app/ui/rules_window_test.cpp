/*
 * Checks the business rules window without a display, from the functions behind it up to real
 * clicks and typing. The first tests call the search, the comparison with the defaults and the
 * height advice directly. The others draw frames through HeadlessUi, passing the drawing code as a
 * callback, then read the drawn texts, ImGui's own window state or the app's hardware library.
 * Language is a scoped override, so each one must outlive the calls whose texts it decides.
 */
#include "app/ui/rules_window.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/tool_window.h"
#include "bilan/business_rules.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "model/default_catalogue.h"
#include "model/hardware.h"
#include "platform/test_environment.h"

namespace rules_window_test {

// rules_shown answers for one group at a time, so the total for a search is the sum over the
// groups listed here.
std::size_t shown_count(std::string_view search) {
    std::size_t count = 0;
    for (const vq::RuleGroup group : {vq::RuleGroup::Spans, vq::RuleGroup::Weights, vq::RuleGroup::Hinges,
                                      vq::RuleGroup::Appliances, vq::RuleGroup::Fixing, vq::RuleGroup::Ergonomics}) {
        count += vq::rules_shown(search, group).size();
    }
    return count;
}

// The override fixes the language of the labels being searched, as rules_shown itself takes none.
TEST(RulesWindow, SearchFoldsLabelsAndMatchesKeys) {
    vq::LanguageOverride french{vq::Language::French};
    // Each case gives the total over the groups and the count in one of them. A search of blanks,
    // dashes and underscores finds all 33 rules, as an empty one does. "portee." and "PORTÉE" find
    // the same six, so case, accents and the dot make no difference.
    const struct {
        const char* search;
        std::size_t rows;
        vq::RuleGroup group;
        std::size_t in_group;
    } cases[] = {
        {"", 33, vq::RuleGroup::Spans, 6},
        {" -_ ", 33, vq::RuleGroup::Ergonomics, 7},
        {"portee.", 6, vq::RuleGroup::Spans, 6},
        {"PORTÉE", 6, vq::RuleGroup::Spans, 6},
        {"hotte", 2, vq::RuleGroup::Appliances, 2},
        {"introuvable", 0, vq::RuleGroup::Spans, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown_count(c.search), c.rows) << c.search;
        EXPECT_EQ(vq::rules_shown(c.search, c.group).size(), c.in_group) << c.search;
    }
}

TEST(RulesWindow, ModifiedBeyondOneBillionth) {
    vq::HardwareLibrary library;
    const vq::BusinessRule& rule = *vq::find_rule("ergonomie.taille");
    EXPECT_FALSE(vq::rule_modified(library, rule));
    // Doubles near 1700 lie about 2e-13 apart, so this sum really differs from 1700 and the check
    // is on the tolerance, not on a rounded-away change.
    library.ergonomie.taille = 1700 + 1e-10;
    EXPECT_FALSE(vq::rule_modified(library, rule));
    library.ergonomie.taille = 1701;
    EXPECT_TRUE(vq::rule_modified(library, rule));
    EXPECT_EQ(vq::rule_current_value(library, rule), 1701);
}

TEST(RulesWindow, PlanHeightAdviceFromTheErgonomicRules) {
    vq::LanguageOverride french{vq::Language::French};
    const std::vector<std::string> advice = vq::plan_height_advice(vq::Ergonomie{});
    ASSERT_EQ(advice.size(), 6u);
    EXPECT_EQ(advice[0], "Hauteur de plan conseillée pour 1\u00a0700 mm : 935 mm");
    EXPECT_EQ(advice[2], "• Zone basse : objets lourds ou peu utilisés : 0 – 700 mm");
    EXPECT_EQ(advice[3], "• Prise facile : objets de tous les jours : 700 – 1\u00a0500 mm");
    EXPECT_EQ(advice[4], "• Zone haute : objets légers, usage occasionnel : 1\u00a0500 – 1\u00a0900 mm");
    EXPECT_EQ(advice[5], "Au-delà de 1\u00a0900 mm : escabeau nécessaire.");
    vq::Ergonomie tall;
    tall.taille = 1850;  // 1017.5 rounds away from zero
    EXPECT_EQ(vq::plan_height_advice(tall)[0], "Hauteur de plan conseillée pour 1\u00a0850 mm : 1\u00a0018 mm");
}

TEST(RulesWindow, TheWindowDrawsEveryGroupInEnglishToo) {
    vq::test::HeadlessUi ui;
    vq::App app;
    // One state serves both languages, so the last check also shows that drawing an error status
    // does not clear it.
    vq::RulesWindowState state;
    state.status = "Export impossible (x). Choisissez un autre dossier.";
    state.status_error = true;
    for (const vq::Language language : {vq::Language::French, vq::Language::English}) {
        vq::LanguageOverride shown{language};
        ui.idle([&] { vq::business_rules_window(app, state); });
    }
    EXPECT_EQ(app.project.library.hardware, vq::HardwareLibrary{}) << "drawing changes nothing";
    EXPECT_TRUE(state.status_error);
}

// A number typed beyond a rule's bounds is brought to the nearer bound, as a
// drag is, rather than refused.
TEST(RulesWindow, ATypedValueBeyondTheBoundsIsClampedToThem) {
    // French also sets the decimal comma, which the shown "0,55" and the typed "0,1" rely on.
    const vq::LanguageOverride french{vq::Language::French};
    // The first three cases go past a bound: 99999 is stored as 2000, -5 as 1000 and 0,1 as 0.4.
    // The last one, 0,6, lies within the bounds and must be stored unchanged.
    const struct {
        const char* key;
        const char* search;
        const char* shown;
        const char* typed;
        double stored;
    } cases[] = {
        {"electro.hotte_max", "hotte", "750", "99999", 2000},
        {"ergonomie.taille", "utilisateur", "1700", "-5", 1000},
        {"ergonomie.coef_plan", "hauteur de plan", "0,55", "0,1", 0.4},
        {"ergonomie.coef_plan", "hauteur de plan", "0,55", "0,6", 0.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.typed);
        // A new interface and app for each case: two cases edit the same rule, and the second
        // needs to find 0,55 there again.
        vq::test::HeadlessUi ui;
        vq::App app;
        app.project.library.hardware = vq::default_hardware_library();
        vq::RulesWindowState state;
        // Narrowing the rows to the searched rule keeps the number looked for below from being
        // found in another rule's field.
        state.search = c.search;
        const auto body = [&] { vq::business_rules_window(app, state); };
        // A frame has to be drawn first, because the field's place is read from the draw data.
        ui.idle(body);
        std::optional<ImVec2> field;
        // The field's number, where the run of the row's texts after the label begins.
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            // The number may stand alone or be followed by a space and more of the row: "750" and
            // "750 mm" match, "7500" does not.
            if (text.text == c.shown || text.text.starts_with(std::string(c.shown) + " "))
                field = ImVec2(text.min.x + 4, (text.min.y + text.max.y) / 2);
        }
        ASSERT_TRUE(field) << "the rule's field";
        // `body` goes with each event since ImGui handles input only while the window's code runs.
        // Enter comes last, to confirm the typed number.
        ui.click(*field, body);
        ui.type(c.typed, body);
        ui.press(vq::test::HeadlessUi::enter_key, body);
        ui.idle(body);
        // An exact comparison of doubles: the bound itself must be stored, not a value close to
        // it.
        EXPECT_EQ(vq::rule_current_value(app.project.library.hardware, *vq::find_rule(c.key)), c.stored);
        EXPECT_EQ(state.status, "");
        EXPECT_FALSE(state.status_error);
    }
}

// At the main window's smallest size the central area is narrower than a
// rule's row: the window reaches over the side panels to the rows' width,
// so that no row's "Défaut" button or default value is cut at its edge.
TEST(RulesWindow, AtTheSmallestMainWindowEveryRowShowsWhole) {
    vq::test::ScratchFolder scratch{"rules_window_width"};
    vq::test::ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "app").string());
    for (const vq::Language language : {vq::Language::Italian, vq::Language::German, vq::Language::Spanish}) {
        SCOPED_TRACE(static_cast<int>(language));
        const vq::LanguageOverride shown{language};
        vq::test::HeadlessUi ui;
        ImGui::GetIO().DisplaySize = ImVec2(960, 600);
        // The two corners leave an area 541 wide in a display of 960, the narrow case in which the
        // window has to reach over the side panels.
        vq::store_central_area({ImVec2(180, 142), ImVec2(721, 560)});
        vq::App app;
        app.show_rules_window = true;
        ui.idle([&] { vq::draw_rules_window(app); }, 4);
        std::size_t buttons = 0;
        const std::string reset(vq::translate("Défaut", language));
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (text.cut_vertically) continue;  // rows scrolled past the window's bottom
            // Covers all texts in the frame that are not cut vertically, default values and labels
            // included, not just the buttons.
            EXPECT_FALSE(text.cut_sideways) << text.text;
            if (text.text == reset) ++buttons;
        }
        // Keeps the test from passing on an empty or nearly empty window, where the loop would
        // have nothing to refuse.
        EXPECT_GE(buttons, 3u) << "the rows' buttons read whole";
    }
}

// A refusal's status line appears above the rules without moving them: the
// row the user aims at next stays under the pointer.
TEST(RulesWindow, AStatusComingOrGoingLeavesTheRowsInPlace) {
    vq::test::HeadlessUi ui;
    vq::App app;
    vq::RulesWindowState state;
    float last_row = 0;
    const auto body = [&] {
        vq::business_rules_window(app, state);
        // GetItemRectMin speaks of the last item submitted, so it must directly follow the
        // window's code. Its top moves as soon as something above it takes more or less height.
        last_row = ImGui::GetItemRectMin().y;
    };
    ui.idle(body);
    const float without = last_row;
    state.status = "Valeur refusée.";
    state.status_error = true;
    ui.idle(body);
    EXPECT_EQ(last_row, without);
    // The way back counts too: a row that shifted when the message left would also slip from under
    // the pointer.
    state.status.clear();
    ui.idle(body);
    EXPECT_EQ(last_row, without);
}

// A window the user moved stays where it was when the language changes: its
// identity is not its title, which the language changes.
TEST(RulesWindow, AMovedWindowKeepsItsPlaceWhenTheLanguageChanges) {
    vq::test::ScratchFolder scratch{"rules_window_language"};
    vq::test::ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "app").string());
    vq::test::HeadlessUi ui;
    ImGui::GetIO().DisplaySize = ImVec2(1400, 900);
    vq::store_central_area({ImVec2(180, 142), ImVec2(1200, 860)});
    vq::App app;
    app.show_rules_window = true;
    // Looks the window up afresh by either title. ImGui keeps windows that are no longer drawn in
    // its list, so without the Active test a French window left behind could be returned in place
    // of the English one.
    const auto window = [] {
        for (ImGuiWindow* shown : GImGui->Windows) {
            const std::string_view name = shown->Name;
            if (shown->Active && (name.starts_with("Règles métier") || name.starts_with("Business rules")))
                return shown;
        }
        return static_cast<ImGuiWindow*>(nullptr);
    };
    {
        const vq::LanguageOverride french{vq::Language::French};
        ui.idle([&] { vq::draw_rules_window(app); }, 3);
        ASSERT_NE(window(), nullptr);
        // Stands for the user's move. The frames drawn next, still in French, let the new place
        // settle before the language changes.
        ImGui::SetWindowPos(window(), ImVec2(300, 200));
        ui.idle([&] { vq::draw_rules_window(app); }, 2);
    }
    const vq::LanguageOverride english{vq::Language::English};
    ui.idle([&] { vq::draw_rules_window(app); }, 3);
    ASSERT_NE(window(), nullptr);
    // Had the identity followed the title, ImGui would have made a new window here, without the
    // position given to the French one.
    EXPECT_EQ(window()->Pos.x, 300);
    EXPECT_EQ(window()->Pos.y, 200);
}

}  // namespace rules_window_test
