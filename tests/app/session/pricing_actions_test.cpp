/*
 * Checks that changing a project's currency, market or prices acts as a whole: prices move
 * together, or a refusal leaves the project, its history and its backup folder as they were. The
 * session tests open a saved demo kitchen, call the pricing action, then compare the project's
 * full text, the undo steps and the backup copies. An accepted conversion first records any
 * pending edit, then adds its own step. The remaining tests work without a session, on proposed
 * rates and on a bare material library.
 */
#include "app/session/pricing_actions.h"

#include <gtest/gtest.h>

#include <string>

#include "app/session/project_files.h"
#include "app/session/session_fixture.h"
#include "examples/demo_kitchens.h"
#include "project/backups.h"
#include "project/project_writer.h"

namespace pricing_actions_test {

using vq::Currency;

// Each test starts from a kitchen opened from a real file, because an operation on a project
// without a file takes no backup copy. Copies go to a folder under the scratch path, where the
// tests list them.
class PricingActions : public vq::test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        const std::filesystem::path file = write_file(vq::demo_kitchen_in_room(), "Cuisine.quorde");
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a kitchen
        // that did not open.
        ASSERT_TRUE(vq::open_project_path(session, file));
        session.backup_folder = scratch.path() / "secours";
        wait(5);
    }
    // The text of the whole project as it would be saved, so comparing two of them covers each
    // saved field and not just the prices.
    std::string file_text() const { return vq::project_file_text(session.project).value(); }
    std::vector<vq::BackupCopy> backups() const { return vq::list_backup_copies(scratch.path() / "secours"); }
};

TEST_F(PricingActions, ConvertingEveryPriceIsOneUndoStepAfterABackup) {
    // An empty rate date lets the conversion fill in the date it is given; a date already typed
    // would be kept.
    session.project.library.pricing.rate_date.clear();
    const std::string before = file_text();
    const double panel_price = session.project.library.panels.front().price_per_m2;
    session.project.name = "Cuisine renommée";  // an edit of the frame, not yet recorded
    const std::string renamed = file_text();

    EXPECT_EQ(vq::convert_project_currency(session, Currency::Usd, 1.1, "17/12/2026"), "Prix convertis en USD au taux 1.1.");
    EXPECT_EQ(session.project.library.pricing.currency, Currency::Usd);
    EXPECT_EQ(session.project.library.pricing.rate_date, "17/12/2026");
    // The tolerance leaves room for a converted price rounded to the cent, which is at most 0.005
    // away from the exact product.
    EXPECT_NEAR(session.project.library.panels.front().price_per_m2, panel_price * 1.1, 0.006);
    ASSERT_EQ(session.history.undo_steps().size(), 2u) << "the rename, then the conversion";
    const std::vector<vq::BackupCopy> copies = backups();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].reason, vq::BackupReason::Devise);
    EXPECT_TRUE(copies[0].path.filename().string().ends_with("-devise.quorde")) << copies[0].path;

    // Undo runs backwards: the first call takes back the conversion and keeps the new name, the
    // second takes back the rename. Had both shared one step, the first undo would lose the rename
    // too.
    ASSERT_TRUE(vq::undo_edit(session));
    EXPECT_EQ(file_text(), renamed);
    ASSERT_TRUE(vq::undo_edit(session));
    EXPECT_EQ(file_text(), before);
}

TEST_F(PricingActions, ARateTakingAPriceBeyondWhatAProjectKeepsConvertsNothing) {
    // Recording anything pending first means that a change in the step count below could come only
    // from the conversion.
    vq::commit_edit(session);
    const std::string before = file_text();
    const std::size_t steps = session.history.undo_steps().size();
    // At 5000, a price above 20 passes the 100 000 a saved project keeps (20 × 5000 = 100 000).
    const std::string notice = vq::convert_project_currency(session, Currency::Usd, 5000, "17/12/2026");
    EXPECT_TRUE(notice.starts_with("Conversion au taux 5000 refusée : « ")) << notice;
    EXPECT_EQ(file_text(), before);
    EXPECT_EQ(session.history.undo_steps().size(), steps);
    // The refusal comes before the backup, so a conversion that changes nothing leaves no copy
    // behind.
    EXPECT_TRUE(backups().empty());
}

// The window's market switch as the assistant's: a price that the dollar's
// rate takes beyond what a saved project keeps (which the next opening
// would cut to 100 000) changes nothing.
TEST_F(PricingActions, AMarketSwitchTakingAPriceBeyondWhatAProjectKeepsChangesNothing) {
    // Just within the limit as it stands, but 99 999.99 × 1.1 = 109 999.989 is beyond 100 000.
    session.project.library.panels.front().price_per_m2 = 99'999.99;
    vq::commit_edit(session);
    const std::string before = file_text();
    const std::size_t steps = session.history.undo_steps().size();
    const std::string notice = vq::switch_project_market(session, vq::MarketRegion::Usa, false);
    EXPECT_TRUE(notice.starts_with("Conversion au taux 1.1 refusée : « ")) << notice;
    EXPECT_EQ(session.project.library.pricing.region, vq::MarketRegion::France);
    EXPECT_EQ(file_text(), before);
    EXPECT_EQ(session.history.undo_steps().size(), steps);
    EXPECT_TRUE(backups().empty());
}

// Both amounts of an appliance follow the rate: 899.9 × 1.1 = 989.89 and 420 × 1.1 = 462.
TEST_F(PricingActions, AnAppliancePriceIsConvertedWithTheLibrarys) {
    ASSERT_FALSE(session.project.appliances.empty());
    vq::Appliance& appliance = session.project.appliances.front();
    appliance.supplied = true;
    appliance.price = 899.9;
    appliance.purchase_price = 420;
    vq::convert_project_currency(session, Currency::Usd, 1.1, "17/12/2026");
    EXPECT_DOUBLE_EQ(session.project.appliances.front().price, 989.89);
    EXPECT_DOUBLE_EQ(session.project.appliances.front().purchase_price, 462);
    vq::convert_project_currency(session, Currency::Eur, 1 / 1.1, "17/12/2026");
    // The way back is compared exactly, without the few last bits that EXPECT_DOUBLE_EQ tolerates,
    // so dividing by the rate has to land on the very amounts that were typed.
    EXPECT_EQ(session.project.appliances.front().price, 899.9);
    EXPECT_EQ(session.project.appliances.front().purchase_price, 420);
}

TEST_F(PricingActions, ATypedRateDateIsKeptAndTheSymbolAloneChangesNoAmount) {
    session.project.library.pricing.rate_date = "01/02/2026";
    // The date passed here differs from the typed one, which shows that it only fills an empty
    // field.
    vq::convert_project_currency(session, Currency::Usd, 1.1, "17/12/2026");
    EXPECT_EQ(session.project.library.pricing.rate_date, "01/02/2026");
    // Required before the symbol changes: the conversion leaves price_entry set, and the check
    // that the symbol change clears it would otherwise prove nothing.
    ASSERT_TRUE(session.project.library.price_entry);

    const double price = session.project.library.panels.front().price_per_m2;
    EXPECT_EQ(vq::change_currency_symbol(session, Currency::Chf), "Devise du projet : CHF.");
    EXPECT_EQ(session.project.library.pricing.currency, Currency::Chf);
    // Exact equality is right here, since changing the symbol does no arithmetic on the price.
    EXPECT_EQ(session.project.library.panels.front().price_per_m2, price);
    EXPECT_FALSE(session.project.library.price_entry);
    EXPECT_EQ(session.history.undo_steps().size(), 3u) << "the typed date, the conversion, the symbol";
}

TEST_F(PricingActions, AMarketChangeAndItsWayBackAreStepsOfTheirOwn) {
    const std::string before = file_text();
    const std::string message = vq::switch_project_market(session, vq::MarketRegion::Usa, false);
    // The whole sentence is checked, decimal comma included; the refusal of a switch writes the
    // same rate with a point. No original price is found on the first switch, since no earlier
    // market was left.
    EXPECT_EQ(message, "Marché « États-Unis (dollar, in/ft, sales tax) » : prix convertis au taux 1,1, 0 prix d'origine "
                       "retrouvés, 0 prix repris du catalogue. Matériaux inchangés.");
    EXPECT_EQ(session.project.library.pricing.region, vq::MarketRegion::Usa);
    ASSERT_EQ(backups().size(), 1u);
    EXPECT_EQ(backups()[0].reason, vq::BackupReason::Marche);

    const std::string back = vq::switch_project_market(session, vq::MarketRegion::France, false);
    EXPECT_NE(back.find("prix d'origine retrouvés"), std::string::npos);
    // The leading space matters: without it, a count such as 10 would also match "0 prix
    // d'origine" and fail the test.
    EXPECT_EQ(back.find(" 0 prix d'origine"), std::string::npos) << "prices come back from the memo: " << back;
    // The way back is recorded as a step of its own and does not undo the first, so two undos are
    // needed to reach the starting text.
    EXPECT_EQ(session.history.undo_steps().size(), 2u);
    ASSERT_TRUE(vq::undo_edit(session));
    ASSERT_TRUE(vq::undo_edit(session));
    EXPECT_EQ(file_text(), before);
}

TEST(PricingRates, ProposalsAndTheirText) {
    EXPECT_DOUBLE_EQ(vq::proposed_currency_rate(Currency::Eur, Currency::Usd), 1.1);
    // Rates between two foreign currencies go through the euro: 0.95 francs and 1.1 dollars to the
    // euro give 0.95 / 1.1, about 0.864 francs to the dollar.
    EXPECT_DOUBLE_EQ(vq::proposed_currency_rate(Currency::Usd, Currency::Chf), 0.95 / 1.1);
    EXPECT_DOUBLE_EQ(vq::proposed_currency_rate(Currency::Usd, Currency::Eur), 1 / 1.1);
    // The text keeps the decimals a rate has and adds no trailing zeros: 1 gives "1", not "1.00".
    const std::pair<double, const char*> texts[] = {{1.1, "1.1"}, {0.85, "0.85"}, {1, "1"}, {1500.25, "1500.25"}};
    for (const auto& [rate, text] : texts) EXPECT_EQ(vq::rate_text(rate), text);
}

TEST(PriceAdjustment, RoundsPerClickAndMarksPricesAsEntered) {
    vq::MaterialLibrary library;
    library.panels.push_back({});
    library.panels[0].price_per_m2 = 12.34;
    library.panels[0].price_source = vq::PriceSource::Observed;
    library.edges.push_back({});
    library.edges[0].price_per_m = 0.0625;
    library.machining = {1, 2, 3};

    // A false result means the adjustment was accepted; a refusal comes back as a sentence. Here
    // 12.34 × 1.1 = 13.574 is stored as 13.57, so the next click starts from the rounded price.
    EXPECT_FALSE(vq::adjust_library_prices(library, vq::PriceGroup::Panels, 10));
    EXPECT_DOUBLE_EQ(library.panels[0].price_per_m2, 13.57);  // 13.574
    vq::adjust_library_prices(library, vq::PriceGroup::Panels, 10);
    EXPECT_DOUBLE_EQ(library.panels[0].price_per_m2, 14.93);  // 14.927, rounded after each click
    // An adjusted price is no longer the one observed, so its source is reset.
    EXPECT_EQ(library.panels[0].price_source, vq::PriceSource::Unknown);

    // A change of 0 % still rounds, to three decimals for edges where panels take two. 0.0625 is
    // exact in binary, so this is a true tie: rounding to even would give 0.062.
    EXPECT_FALSE(vq::adjust_library_prices(library, vq::PriceGroup::Edges, 0));
    EXPECT_DOUBLE_EQ(library.edges[0].price_per_m, 0.063);  // a half away from zero
    vq::adjust_library_prices(library, vq::PriceGroup::Machining, 10);
    EXPECT_DOUBLE_EQ(library.machining.groove_per_m, 1.1);
    EXPECT_DOUBLE_EQ(library.machining.calibrage_per_m, 3 * 1.1);
}

// Clicks repeated at +300 % soon pass the largest price a saved project
// keeps, which the next opening would cut back price by price: such a click
// changes nothing and says why.
TEST(PriceAdjustment, APriceBeyondWhatASavedProjectKeepsIsRefused) {
    vq::MaterialLibrary library;
    library.panels.push_back({});
    library.panels.push_back({});
    // At +300 % prices are multiplied by 4: this panel would reach 48, which fits, but the next
    // one 160 000 and the edge 120 000. The panel that fits comes first, so a loop that wrote
    // prices as it went would have changed it before meeting the refusal.
    library.panels[0].price_per_m2 = 12;
    library.panels[1].price_per_m2 = 40'000;
    library.panels[1].price_source = vq::PriceSource::Observed;
    library.edges.push_back({});
    library.edges[0].price_per_m = 30'000;
    const vq::MaterialLibrary before = library;

    for (const vq::PriceGroup group : {vq::PriceGroup::Panels, vq::PriceGroup::Edges}) {
        const std::optional<std::string> refusal = vq::adjust_library_prices(library, group, 300);
        ASSERT_TRUE(refusal) << static_cast<int>(group);
        EXPECT_NE(refusal->find("Ajustement de 300 % refusé : « "), std::string::npos) << *refusal;
    }
    EXPECT_TRUE(library == before);
    // The same library accepts a smaller step afterwards: 40 000 × 2 = 80 000 is under the limit.
    EXPECT_FALSE(vq::adjust_library_prices(library, vq::PriceGroup::Panels, 100));  // 80,000 is kept
    EXPECT_DOUBLE_EQ(library.panels[1].price_per_m2, 80'000);
}

TEST(PriceAdjustment, PricePerRawSheet) {
    vq::PanelMaterial panel;
    panel.sheet = {2800, 2070};
    panel.price_per_m2 = 20;
    // The raw sheet measures 2.8 m × 2.07 m = 5.796 m², so 20 per m² makes 115.92 per sheet.
    EXPECT_NEAR(panel.price_per_m2 * vq::sheet_area_m2(panel), 115.92, 1e-9);
    vq::set_price_per_sheet(panel, 120);
    // 120 / 5.796 = 20.7039, kept to the cent. The sheet price typed is therefore not stored
    // exactly: 20.70 × 5.796 gives 119.98.
    EXPECT_DOUBLE_EQ(panel.price_per_m2, 20.70);

    vq::PanelMaterial no_sheet;
    no_sheet.price_per_m2 = 20;
    no_sheet.price_source = vq::PriceSource::Estimated;
    // Without a sheet size there is no area to divide by, so the call leaves both the price and
    // its source alone.
    vq::set_price_per_sheet(no_sheet, 120);
    EXPECT_EQ(no_sheet.price_per_m2, 20);
    EXPECT_EQ(no_sheet.price_source, vq::PriceSource::Estimated);
}

}  // namespace pricing_actions_test
