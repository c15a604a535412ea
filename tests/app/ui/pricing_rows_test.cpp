/*
 * Draws the rows of pricing, quote, labour and logo settings in a headless interface and checks
 * what they print, what a click changes and which flag they raise. Each test wraps the row under
 * test in a `body` lambda that is run again for every frame, so its state lives in locals captured
 * by reference and carries over from one frame to the next. Clicks need an item's ID, which has to
 * be computed under the same ID stack as the row itself. Tests that compare French labels or type
 * a French number first override the language.
 */
#include "app/ui/pricing_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/options_menu.h"
#include "app/ui/pricing_quote_rows.h"
#include "app/ui/pricing_workshop_rows.h"
#include "costing/labor.h"
#include "format/language.h"

namespace pricing_rows_test {

using vq::Currency;

// Sets only the three fields the totals and the section read here; the rest of the line keeps its
// defaults.
vq::LaborLine line(vq::LaborPost post, double hours, std::int64_t cents) {
    vq::LaborLine l;
    l.post = post;
    l.hours = hours;
    l.amount_cents = cents;
    return l;
}

TEST(PricingRows, LabourTotalsWithTheLabourMargin) {
    vq::LanguageOverride french{vq::Language::French};
    vq::LaborSettings labor;
    labor.margin_pct = 25;
    // Hours add up to 1,25 and cents to 6875 + 8000 = 14875. A 25 % margin gives 18593,75 cents,
    // rounded to 185,94 €.
    const std::vector<vq::LaborLine> lines = {line(vq::LaborPost::cutting, 1.25, 6875),
                                              line(vq::LaborPost::delivery, 0, 8000)};
    EXPECT_EQ(vq::labour_totals_text(labor, Currency::Eur, lines),
              "Main-d'œuvre : 1,25 h, 148,75 € (avec marge : 185,94 €)");
    // A negative margin lowers the total: half of 14875 is 7437,5 cents, and the half cent rounds
    // up to 74,38. The currency moves the sign to the front, while the decimal comma still comes
    // from the language.
    labor.margin_pct = -50;
    EXPECT_EQ(vq::labour_totals_text(labor, Currency::Usd, lines),
              "Main-d'œuvre : 1,25 h, $148,75 (avec marge : $74,38)");
    EXPECT_EQ(vq::labour_totals_text(labor, Currency::Eur, {}), "Main-d'œuvre : 0,00 h, 0,00 € (avec marge : 0,00 €)");
    // The first amount is already the largest 64-bit value, so adding 5 cents would overflow; the
    // sum has to stay at that limit instead of wrapping to a negative amount.
    const std::vector<vq::LaborLine> huge = {line(vq::LaborPost::cutting, 0, std::numeric_limits<std::int64_t>::max()),
                                             line(vq::LaborPost::edging, 0, 5)};
    const std::string saturated = vq::labour_totals_text(labor, Currency::Eur, huge);
    // The limit, 9223372036854775807 cents, read as euros with no-break spaces between the groups.
    // The margin is still -50 here, so this figure can only be the total before margin.
    EXPECT_NE(saturated.find("92\u00a0233\u00a0720\u00a0368\u00a0547\u00a0758,07"), std::string::npos) << saturated;
}

// The labour section shows its rates, then its posts, then their total,
// and under it the counting rule and the button.
TEST(PricingRows, TheLabourTotalFollowsThePosts) {
    vq::LanguageOverride french{vq::Language::French};
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    vq::LaborSettings labor = vq::pricing_preset(Currency::Eur);
    const std::vector<vq::LaborLine> lines = {line(vq::LaborPost::cutting, 1.25, 6875)};
    ui.idle([&] { vq::labour_section(labor, Currency::Eur, {}, lines); });
    const std::vector<vq::DrawnText> texts = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    ASSERT_FALSE(texts.empty());
    // No drawn text sits at -1, so a line that was never found fails the assertions below instead
    // of passing the comparison by accident.
    float total = -1;
    float rule = -1;
    for (const vq::DrawnText& text : texts) {
        if (text.text.starts_with("Main-d'œuvre :")) total = text.min.y;
        if (text.text.starts_with("Montage :")) rule = text.min.y;
    }
    ASSERT_GE(total, 0);
    ASSERT_GE(rule, 0);
    // Screen y grows downwards: a smaller value stands higher.
    EXPECT_LT(total, rule);
    // Every rate and post, all drawn above the rule, stands above the total.
    for (const vq::DrawnText& text : texts) {
        // The rule and what is drawn level with it or lower are left out, since they belong under
        // the total.
        if (text.min.y < rule && !text.text.starts_with("Main-d'œuvre :")) {
            EXPECT_LT(text.min.y, total) << text.text;
        }
    }
}

TEST(PricingRows, LabelsFollowTheModeAndTheCurrency) {
    vq::LanguageOverride french{vq::Language::French};
    const std::pair<Currency, const char*> taxes[] = {{Currency::Usd, "Taxe de vente"}, {Currency::Eur, "TVA"},
                                                      {Currency::Cad, "TVA"},           {Currency::Chf, "TVA"}};
    for (const auto& [currency, label] : taxes) EXPECT_EQ(vq::tax_row_label(currency), label);
    EXPECT_EQ(vq::panel_mode_label(vq::PanelMode::AreaWithWaste), "Au m² + chute");
    EXPECT_EQ(vq::presentation_label(vq::QuotePresentation::detailed), "Détail par meuble");
}

TEST(PricingRows, LabourVatTickingStartsAtTenPercent) {
    vq::test::HeadlessUi ui;
    vq::LanguageOverride french{vq::Language::French};
    // A rate that is present makes the box start ticked. The first click therefore clears it, and
    // the second stores 10, not the 5.5 it held before.
    std::optional<double> rate = 5.5;
    const auto body = [&] { vq::labour_vat_row(rate); };
    const ImGuiID box = vq::test::top_level_id(ui, "taux propre");
    ASSERT_TRUE(vq::test::click_item(ui, body, box));
    EXPECT_FALSE(rate) << "unticked: no own rate";
    ASSERT_TRUE(vq::test::click_item(ui, body, box));
    EXPECT_EQ(rate, 10.0);
}

TEST(PricingRows, TheChosenStepReportsNoChange) {
    vq::test::HeadlessUi ui;
    vq::DimStep step = vq::DimStep::HalfMm;
    bool changed = false;
    const auto body = [&] { vq::display_step_row(changed, step); };
    ImGuiID half = 0, one = 0;
    // IDs depend on the window and the pushed labels, so they are computed inside a frame, under
    // the row's own label, to match those of its buttons.
    ui.frame([&] {
        ImGui::PushID("Cotes affichées et documents");
        half = ImGui::GetID("0,5 mm");
        one = ImGui::GetID("1 mm");
        ImGui::PopID();
    });
    // The half millimetre is already the current step, so this click lands on a button yet must
    // leave the flag down.
    ASSERT_TRUE(vq::test::click_item(ui, body, half));
    EXPECT_FALSE(changed);
    ASSERT_TRUE(vq::test::click_item(ui, body, one));
    EXPECT_TRUE(changed);
    EXPECT_EQ(step, vq::DimStep::OneMm);
}

TEST(PricingRows, TextRowsCollectChangesInOneFlag) {
    vq::test::HeadlessUi ui;
    vq::CompanyProfile company;
    // This field is not among those of the American market requested below, so it shows whether
    // the form clears what it does not display.
    company.siret = "123";
    bool changed = false;
    const auto body = [&] {
        // The form adds its rows to a table the caller has opened, and `EndTable` may only follow
        // a `BeginTable` that returned true.
        if (ImGui::BeginTable("##t", 2)) {
            vq::company_form(company, vq::MarketRegion::Usa, changed);
            ImGui::EndTable();
        }
    };
    ui.idle(body);
    EXPECT_FALSE(changed) << "drawing alone changes nothing";
    EXPECT_EQ(company.siret, "123") << "a field of the other market keeps its text";
}

}  // namespace pricing_rows_test

namespace pricing_rows_test {

TEST(QuoteSettings, NumberRowAsksForANewNumberOnlyWhenTheQuoteHasOne) {
    vq::test::HeadlessUi ui;
    vq::LanguageOverride french{vq::Language::French};
    vq::QuoteTerms quote;
    const vq::QuoteNumbering numbering;
    bool renumber = false;
    bool ever = false;
    const auto body = [&] {
        if (ImGui::BeginTable("##devis", 2)) {
            vq::show_quote_settings(quote, numbering, renumber);
            ImGui::EndTable();
        }
        // A click spans several frames and the request may show in just one of them, so it is
        // remembered here.
        ever = ever || renumber;
    };
    ui.idle(body);
    EXPECT_EQ(quote, vq::QuoteTerms{}) << "drawing stores nothing, the empty conditions stay empty";
    EXPECT_FALSE(ever);

    quote.number = "D-2026-0007";
    quote.date = "17/12/2026";
    ImGuiID button = 0;
    // The button's ID also hangs on the table's, so the table is reopened under the same name to
    // compute it.
    ui.frame([&] {
        if (ImGui::BeginTable("##devis", 2)) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(1);  // the number row's cell
            button = ImGui::GetID("Nouveau numéro");
            ImGui::EndTable();
        }
    });
    ASSERT_TRUE(vq::test::click_item(ui, body, button, 900));
    EXPECT_TRUE(ever);
    EXPECT_EQ(quote.number, "D-2026-0007") << "the documents window gives the new number";
}

}  // namespace pricing_rows_test

namespace pricing_rows_test {

// The Options menu's "Atelier" submenu edits the open project's allowances
// through the same rows as the prices tab: a change reaches the project and
// the derived cut list at once.
TEST(OptionsWorkshopMenu, AnAllowanceChangeReachesTheProject) {
    vq::test::HeadlessUi ui;
    vq::LanguageOverride french{vq::Language::French};
    vq::App app;
    // Starts away from the 2.5 typed below, so that the final value can only come from the field.
    app.project.library.recut_oversize = 1;
    const auto body = [&] { vq::workshop_menu(app); };
    ui.idle(body);
    // Focus the window, then tab to the first field: the oversize.
    ui.click(ImVec2(880, 590), body);
    ui.press(vq::test::HeadlessUi::tab_key, body);
    ui.idle(body);
    // The decimal comma is the French one; the field must read it as 2.5.
    ui.type("2,5", body);
    ui.press(vq::test::HeadlessUi::enter_key, body);
    ui.idle(body);
    EXPECT_DOUBLE_EQ(app.project.library.recut_oversize, 2.5);
    // The neighbouring allowance still equals that of a fresh project, so the typing reached one
    // field alone.
    EXPECT_DOUBLE_EQ(app.project.library.edge_trim, vq::App().project.library.edge_trim);
}

}  // namespace pricing_rows_test

namespace pricing_rows_test {

// A logo's path longer than the row is cut, whole in its hover: "Choisir…"
// and "Retirer" after it stay on the row, drawn whole within the window.
TEST(PricingRows, ALongLogoPathLeavesItsButtonsInReach) {
    vq::test::HeadlessUi ui;
    std::string path = "/home/atelier/Documents/Corvalinde/Logos";
    while (path.size() < 280) path += "/Version définitive validée";
    // The distinctive ending comes after the long middle, so the last check would notice a path
    // shortened in storage and not just on screen.
    path += "/logo-couleur-horizontal.png";
    bool changed = false;
    ui.idle([&] { vq::logo_row(path, changed); });
    std::vector<std::string> buttons;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (!text.text.starts_with("Choisir") && text.text != "Retirer") continue;
        buttons.push_back(text.text);
        EXPECT_FALSE(text.cut_sideways) << text.text;
        EXPECT_LT(text.max.x, 900) << text.text;
    }
    // Stops before the indexing below if a button is absent; texts come in drawing order, which
    // puts "Retirer" second.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[1], "Retirer");
    EXPECT_FALSE(changed);
    EXPECT_TRUE(path.ends_with("/logo-couleur-horizontal.png")) << "the path itself is kept whole";
}

}  // namespace pricing_rows_test
