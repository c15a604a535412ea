/*
 * Exercises the prices tab partly by calling its functions directly and partly by drawing it in a
 * headless interface and clicking what was drawn. Choosing a currency or market, or opening the
 * preview of equivalents, only records something waiting in the window state; the project in the
 * app changes when a button carries it out. Drawing the tab also compares what waits with the
 * project and drops what no longer applies. Tests that click read positions from a frame already
 * drawn, so they draw first, act, then draw again before checking.
 */
#include "app/ui/prices_tab.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <optional>
#include <string_view>
#include <vector>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/item_finder.h"
#include "app/ui/materials_window.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "materials/market_switch.h"
#include "platform/test_environment.h"

namespace prices_tab_test {

using vq::Currency;

// Members are built before SetUp runs and destroyed in reverse order: the app goes while the
// environment is still redirected, and the scratch folder outlives both. The French override comes
// first, so it covers the whole life of the others; the expected texts depend on it.
class PricesTab : public ::testing::Test {
protected:
    void SetUp() override {
        // Both folders are redirected before the project is opened, so that code reading these
        // variables from here on finds the scratch folder and not the user's own.
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        vq::replace_open_project(app, vq::demo_kitchen_in_room(), std::nullopt, "");
    }
    vq::LanguageOverride french{vq::Language::French};
    vq::test::ScratchFolder scratch{"prices_tab"};
    vq::test::ScopedEnvironment environment;
    vq::App app;
    vq::MaterialsWindowState state;
};

TEST_F(PricesTab, CurrencyLabelsAndTheEntryNote) {
    EXPECT_EQ(vq::currency_choice_label(Currency::Eur), "EUR (€) · Euro");
    EXPECT_EQ(vq::currency_choice_label(Currency::Cad), "CAD (C$) · Canadian Dollar");

    vq::MaterialLibrary library;
    // A rate date alone does not reach the note: without a price entry there is no conversion for
    // it to date.
    library.pricing.rate_date = "01/02/2026";
    EXPECT_EQ(vq::entry_currency_note(library), "Les prix sont dans leur devise de saisie.");
    library.pricing.currency = Currency::Usd;
    library.price_entry = vq::PriceEntry{Currency::Eur, 1.1, {}};
    EXPECT_EQ(vq::entry_currency_note(library),
              "Prix saisis en EUR : 1 EUR = 1,1 USD. Un retour en EUR redonne les prix exacts. Date du taux : 01/02/2026");
    // With an empty date the whole sentence about it goes, rather than ending on a blank. A whole
    // rate is written without decimals, 2 where 1.1 gave "1,1".
    library.pricing.rate_date.clear();
    library.price_entry->rate = 2;
    EXPECT_EQ(vq::entry_currency_note(library),
              "Prix saisis en EUR : 1 EUR = 2 USD. Un retour en EUR redonne les prix exacts.");
}

TEST_F(PricesTab, ChoosingACurrencyOrMarket) {
    vq::choose_currency(state, Currency::Usd, Currency::Chf);
    EXPECT_EQ(state.pending_currency, Currency::Chf);
    // The proposed rate is the quotient of the two currencies' rates, target over source: 0.95 /
    // 1.1, about 0.864 CHF for 1 USD.
    EXPECT_DOUBLE_EQ(*state.proposed_rate, 0.95 / 1.1);
    // Choosing the currency already in use withdraws the waiting change, and its rate with it, so
    // no rate is left behind for a later choice. The market below follows the same rule.
    vq::choose_currency(state, Currency::Usd, Currency::Usd);
    EXPECT_FALSE(state.pending_currency);
    EXPECT_FALSE(state.proposed_rate);

    vq::choose_market(state, vq::MarketRegion::France, vq::MarketRegion::Usa);
    EXPECT_EQ(state.pending_market, vq::MarketRegion::Usa);
    vq::choose_market(state, vq::MarketRegion::France, vq::MarketRegion::France);
    EXPECT_FALSE(state.pending_market);
}

TEST_F(PricesTab, EquivalentsPreviewTicksOnlyHarmlessProposals) {
    // Set beforehand so that the check further down proves that opening the preview resets it,
    // even when there is nothing to propose.
    state.allow_thickness_changes = true;
    // A copy, since the library is emptied next and put back for the second half of the test.
    const vq::MaterialLibrary kitchen_library = app.project.library;
    app.project.library.panels.clear();
    app.project.library.edges.clear();
    vq::open_equivalents_preview(app, state);
    EXPECT_FALSE(state.equivalents) << "nothing to replace";
    EXPECT_EQ(state.price_notice,
              "Aucun équivalent à proposer : vos matériaux correspondent déjà au catalogue du marché.");
    EXPECT_FALSE(state.allow_thickness_changes);

    app.project.library = kitchen_library;
    // Moving the kitchen to another market is what gives its materials equivalents to propose.
    vq::change_market(app.project, vq::MarketRegion::Usa, std::nullopt, false);
    const vq::Project before = app.project;
    vq::open_equivalents_preview(app, state);
    ASSERT_TRUE(state.equivalents);
    ASSERT_FALSE(state.equivalents->empty());
    // A row starts ticked exactly when its proposal carries no warning; one with a warning is left
    // for the user to tick.
    for (const vq::EquivalentRow& row : *state.equivalents) EXPECT_EQ(row.selected, row.proposal.warnings.empty());
    EXPECT_TRUE(vq::eq_project(app.project, before)) << "a preview changes nothing";
}

// A proposal that gives a material back its original name shows that name
// in italics; the others read upright.
TEST_F(PricesTab, ARestoringProposalShowsItsNameInItalics) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    vq::change_market(app.project, vq::MarketRegion::Usa, std::nullopt, false);
    vq::open_equivalents_preview(app, state);
    ASSERT_TRUE(state.equivalents && !state.equivalents->empty());
    // One row is kept so that the renamed proposal is the only one drawn; another proposal's name
    // could otherwise bring an italic Q of its own. Shrinking comes before the reference below is
    // taken.
    state.equivalents->resize(1);
    vq::MarketEquivalent& proposal = state.equivalents->front().proposal;
    proposal.to = "Quartz restauré";
    const ImFont& italic = *vq::ui_font(vq::FontFamily::Italic, 12.5f);
    for (const bool restore : {true, false}) {
        proposal.restore = restore;
        ui.idle([&] { vq::show_prices_tab(app, state); });
        EXPECT_EQ(vq::test::drew_glyph_of(italic, 'Q'), restore) << (restore ? "restoring" : "replacing");
    }
}

TEST_F(PricesTab, ConvertingFromThePanelEndsTheChange) {
    vq::test::HeadlessUi ui;
    app.settings.niveau = vq::UserLevel::Pro;
    // The first currency is the one the project is taken to be in; the test relies on the demo
    // kitchen being priced in euros.
    vq::choose_currency(state, Currency::Eur, Currency::Usd);
    const auto body = [&] { vq::show_prices_tab(app, state); };
    ASSERT_TRUE(vq::test::click_item(ui, body, vq::test::top_level_id(ui, "Convertir tous les prix")));
    EXPECT_EQ(app.project.library.pricing.currency, Currency::Usd);
    EXPECT_EQ(state.price_notice, "Prix convertis en USD au taux 1.1.");
    EXPECT_FALSE(state.pending_currency);
    // The conversion touches many prices but is one undo step, so a single undo covers it.
    EXPECT_EQ(app.history.undo_steps().size(), 1u);
}

TEST_F(PricesTab, EveryPanelDrawsAtBothLevelsAndInEnglish) {
    vq::test::HeadlessUi ui;
    vq::change_market(app.project, vq::MarketRegion::Usa, std::nullopt, false);
    vq::open_equivalents_preview(app, state);
    // The waiting currency and market both differ from the project's own, otherwise drawing the
    // tab would drop them and the final check would fail.
    vq::choose_currency(state, Currency::Usd, Currency::Gbp);
    vq::choose_market(state, vq::MarketRegion::Usa, vq::MarketRegion::France);
    app.project.library.pricing.margin_pct = -5;
    const vq::Project before = app.project;
    for (const vq::UserLevel level : {vq::UserLevel::Amateur, vq::UserLevel::Pro}) {
        for (const vq::Language language : {vq::Language::French, vq::Language::English}) {
            // Lives for one pass of the loop and covers the fixture's French; the two levels and
            // two languages make four drawings of the same state.
            vq::LanguageOverride shown{language};
            app.settings.niveau = level;
            ui.idle([&] { vq::show_prices_tab(app, state); });
        }
    }
    EXPECT_TRUE(state.pending_currency && state.pending_market && state.equivalents) << "nothing decided";
    EXPECT_EQ(app.project.library.panels, before.library.panels);
}

// A sheet price refused on one panel stays with that panel's row once a
// panel above it is gone from the library, and does not pass to the panel
// that took its place with the same price.
TEST_F(PricesTab, ARefusalStaysWithItsPanelWhenPanelsComeOrGo) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    app.settings.niveau = vq::UserLevel::Pro;
    std::vector<vq::PanelMaterial>& panels = app.project.library.panels;
    // Copied by value: a reference into the vector would dangle after the clear. The three panels
    // made from it differ by name only, so the price cannot tell their rows apart.
    const vq::PanelMaterial model = panels.front();
    panels.clear();
    for (const char* name : {"Essai un", "Essai deux", "Essai trois"}) {
        vq::PanelMaterial panel = model;
        panel.name = name;
        panels.push_back(panel);
    }
    const auto body = [&] {
        ImGui::BeginChild("prix", ImVec2(990, 690));
        vq::show_prices_tab(app, state);
        ImGui::EndChild();
    };
    const auto drawn = [&](std::string_view part) { return vq::test::first_drawn_holding(ui, body, part); };
    // The sheet price: the last field on the panel's row.
    const std::optional<vq::DrawnText> second = drawn("Essai deux");
    ASSERT_TRUE(second);
    const float row = (second->min.y + second->max.y) / 2;
    std::optional<ImVec2> field;
    // Probes leftwards from x 985 in steps of 4 points, along the middle of the row, and stops at
    // the first item hovered, which is the rightmost one. Each step needs a frame, because ImGui
    // works out the hovered item while drawing. The end of the name bounds the search.
    for (float x = 985; x > second->max.x && !field; x -= 4) {
        ui.move_mouse(ImVec2(x, row));
        ui.frame(body);
        if (GImGui->HoveredId != 0) field = ImVec2(x, row);
    }
    ASSERT_TRUE(field);
    ui.click(*field, body);
    ui.type("999999", body);
    ui.press(vq::test::HeadlessUi::enter_key, body);
    // The pointer leaves the window so that nothing hovered adds to the texts searched next.
    ui.move_mouse(ImVec2(-100, -100));
    ASSERT_TRUE(drawn("refusé"));
    // "Essai deux" moves from index 1 to 0 and "Essai trois" from 2 to 1. A refusal remembered by
    // index would now show under "Essai trois".
    panels.erase(panels.begin());  // "Essai un" deleted from the Panneaux tab
    const std::optional<vq::DrawnText> refusal = drawn("refusé");
    const std::optional<vq::DrawnText> own = drawn("Essai deux");
    const std::optional<vq::DrawnText> next = drawn("Essai trois");
    ASSERT_TRUE(refusal && own && next);
    // The refusal's top must lie between the top of its own row's name and the middle of the next
    // row's name.
    EXPECT_LT(refusal->min.y, (next->min.y + next->max.y) / 2) << "the refusal stands under the next panel's row";
    EXPECT_GT(refusal->min.y, own->min.y);
}

// With a currency change and a market change both waiting, each panel's
// "Annuler" drops its own change only.
TEST_F(PricesTab, EachWaitingChangeIsCancelledByItsOwnButton) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    const auto body = [&] { vq::show_prices_tab(app, state); };
    const auto wait_for_both = [&] {
        vq::choose_currency(state, app.project.library.pricing.currency, Currency::Gbp);
        vq::choose_market(state, app.project.library.pricing.region, vq::MarketRegion::Usa);
    };
    // The "Annuler" buttons as drawn, from the top: the currency's, then the market's.
    const auto cancel_buttons = [&] {
        // Draws before reading: the draw data describes the last frame rendered, and a cancelled
        // panel shifts or removes buttons, so centres are collected anew for each round.
        ui.idle(body);
        std::vector<ImVec2> centres;
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (text.text == "Annuler")
                centres.emplace_back((text.min.x + text.max.x) / 2, (text.min.y + text.max.y) / 2);
        }
        return centres;
    };
    wait_for_both();
    std::vector<ImVec2> buttons = cancel_buttons();
    ASSERT_EQ(buttons.size(), 2u);
    // The lower button is tried first, then the upper one after both changes are set waiting
    // again, so each is clicked while the other change is there to be lost by mistake.
    ui.click(buttons[1], body);
    ui.idle(body);
    EXPECT_FALSE(state.pending_market) << "the market panel's button";
    EXPECT_EQ(state.pending_currency, Currency::Gbp);

    wait_for_both();
    buttons = cancel_buttons();
    ASSERT_EQ(buttons.size(), 2u);
    ui.click(buttons[0], body);
    ui.idle(body);
    EXPECT_FALSE(state.pending_currency) << "the currency panel's button";
    EXPECT_EQ(state.pending_market, vq::MarketRegion::Usa);
}

// A change waiting that the project is given meanwhile (the assistant
// switched the market, an undo brought the currency back) is no longer
// offered: its buttons would tell of a change they no longer make.
TEST_F(PricesTab, AWaitingChangeThatTheProjectWasGivenMeanwhileGoes) {
    vq::test::HeadlessUi ui;
    const auto body = [&] { vq::show_prices_tab(app, state); };
    vq::choose_currency(state, app.project.library.pricing.currency, Currency::Gbp);
    vq::choose_market(state, app.project.library.pricing.region, vq::MarketRegion::Usa);
    // A first drawing with the project unchanged shows that both changes survive it, so their
    // later disappearance comes from the project's new values.
    ui.idle(body);
    ASSERT_TRUE(state.pending_currency && state.pending_market);
    // Written straight into the project, past the tab's own functions; the next drawing has to
    // notice it. Only the market matches now, so the currency change must stay.
    app.project.library.pricing.region = vq::MarketRegion::Usa;
    ui.idle(body);
    EXPECT_FALSE(state.pending_market);
    EXPECT_EQ(state.pending_currency, Currency::Gbp);
    app.project.library.pricing.currency = Currency::Gbp;
    ui.idle(body);
    EXPECT_FALSE(state.pending_currency);
    EXPECT_FALSE(state.proposed_rate);
}

}  // namespace prices_tab_test
