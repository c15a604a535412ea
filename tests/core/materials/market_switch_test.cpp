/*
 * Checks how prices and market settings follow a project from one currency or market to another
 * and back without drift. Two memories make this possible: price_entry keeps the prices as first
 * entered with the cumulative rate since then, and market_memo keeps the figures of the market
 * just left. A price that no longer matches its memory counts as edited and is converted from its
 * present value. The tests therefore convert, edit in between and convert again, then compare with
 * a copy taken at the start, often for exact equality.
 */
#include "materials/market_switch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "materials/default_library.h"
#include "materials/library_prices.h"
#include "materials/library_updates.h"
#include "model/project.h"

namespace vq {
namespace market_switch_test {

// The scale is the number of steps per unit: 100 for cents, 1000 for thousandths. Decimal halves
// such as 2.345 have no exact binary form, so a value within a small tolerance of a half step is
// treated as a half and goes to the even neighbour.
TEST(RoundToScale, HalfStepsGoToEven) {
    struct Case {
        double value, scale, expected;
    };
    const Case cases[] = {
        {2.345, 100, 2.34},     // 234.5 steps within the tolerance: to the even 234
        {2.355, 100, 2.36},     // 235.5: to the even 236
        {13.574, 100, 13.57},   // 12.34 × 1.1
        {0.0125, 1000, 0.012},  // 12.5 thousandths: even 12
        {0.0135, 1000, 0.014},
        {1.23456, 10000, 1.2346},
        {-2.345, 100, -2.34},  // floor(−234.5) = −235, odd: −234
        {19, 100, 19},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(round_to_scale(c.value, c.scale), c.expected) << c.value;
}

// A library in its default currency, the euro, with two panels and one band. Prices not set here,
// such as the workshop rate, keep their defaults and are converted as well.
class LibraryConversion : public ::testing::Test {
protected:
    void SetUp() override {
        library.panels.resize(2);
        library.panels[0].name = "Chêne";
        library.panels[0].price_per_m2 = 12.34;
        library.panels[1].name = "Noyer";
        library.panels[1].price_per_m2 = 40;
        library.edges.resize(1);
        library.edges[0].name = "Chant";
        library.edges[0].price_per_m = 0.485;
    }
    MaterialLibrary library;
};

TEST_F(LibraryConversion, ConvertsFromTheEnteredPricesAndBack) {
    // The rate multiplies: 12.34 × 1.1 = 13.574, stored as 13.57. Panels are rounded to the cent
    // and bands to the thousandth.
    convert_library_prices(library, Currency::Usd, 1.1);
    EXPECT_EQ(library.pricing.currency, Currency::Usd);
    EXPECT_DOUBLE_EQ(library.panels[0].price_per_m2, 13.57);
    EXPECT_DOUBLE_EQ(library.edges[0].price_per_m, 0.534);  // 0.5335 is a half step: to the even 534
    ASSERT_TRUE(library.price_entry);
    // The history names the currency the prices were entered in, not the one they are now shown
    // in, and its rate leads from the first to the second.
    EXPECT_EQ(library.price_entry->currency, Currency::Eur);
    EXPECT_EQ(library.price_entry->rate, 1.1);
    EXPECT_EQ(library.price_entry->prices.at("p:Chêne"), 12.34);
    // This is the default workshop rate, which SetUp does not touch.
    EXPECT_EQ(library.price_entry->prices.at("l:workshop"), 55);

    // Dollars to pounds: from the euro values at the cumulative rate, not from the dollar prices.
    library.panels[1].price_per_m2 = 20;  // edited while in dollars: taken as newly entered
    // The edit is noticed because 20 is not what the entered price would give, 40 × 1.1 = 44. The
    // argument is the dollar-to-pound rate, which multiplied by the earlier 1.1 makes the
    // cumulative 0.85.
    convert_library_prices(library, Currency::Gbp, 0.85 / 1.1);
    EXPECT_NEAR(library.price_entry->rate, 0.85, 1e-12);
    EXPECT_DOUBLE_EQ(library.panels[0].price_per_m2, 10.49);  // 12.34 × 0.85 = 10.489
    // The edited price goes into the history in euros and unrounded, about 18.1818, so later
    // conversions do not start from a rounded figure.
    EXPECT_DOUBLE_EQ(library.price_entry->prices.at("p:Noyer"), 20 / 1.1);
    EXPECT_DOUBLE_EQ(library.panels[1].price_per_m2, 15.45);  // 20 ÷ 1.1 × 0.85 = 15.4545

    convert_library_prices(library, Currency::Eur, 7.0);  // any rate: back to the entered prices
    EXPECT_EQ(library.panels[0].price_per_m2, 12.34);
    EXPECT_EQ(library.edges[0].price_per_m, 0.485);
    // This price was edited in dollars, so its entered value is the unrounded 18.1818, now rounded
    // to the cent.
    EXPECT_DOUBLE_EQ(library.panels[1].price_per_m2, 18.18);
    // Once the prices are back in the currency they were entered in, the history has no further
    // use and is dropped.
    EXPECT_FALSE(library.price_entry);
    EXPECT_EQ(library.pricing.currency, Currency::Eur);
}

// Entries may share a name, and so the key of their prices: each keeps its own.
TEST_F(LibraryConversion, EntriesOfOneNameKeepTheirOwnPrices) {
    library.hardware.fasteners.resize(3);
    // The first and third screws also share a price while the second differs, so a single
    // remembered price for the name would give at least one of them a wrong value.
    for (FastenerDef& fastener : library.hardware.fasteners) fastener.name = "Vis (copie)";
    library.hardware.fasteners[0].unit_price = 0.5;
    library.hardware.fasteners[1].unit_price = 0.9;
    library.hardware.fasteners[2].unit_price = 0.5;
    // The accessory takes the same name in another list, since hardware keys hold the name but not
    // the list it comes from.
    library.hardware.accessories.resize(1);
    library.hardware.accessories[0].name = "Vis (copie)";
    library.hardware.accessories[0].unit_price = 3;
    // Reads the library anew at each call, so the same lambda serves after each conversion.
    const auto prices = [&] {
        return std::vector<double>{library.hardware.fasteners[0].unit_price, library.hardware.fasteners[1].unit_price,
                                   library.hardware.fasteners[2].unit_price,
                                   library.hardware.accessories[0].unit_price};
    };
    convert_library_prices(library, Currency::Usd, 2);
    EXPECT_EQ(prices(), (std::vector<double>{1, 1.8, 1, 6}));
    // The cumulative rate is 2 × 0.5 = 1, so the entered figures reappear although the library is
    // now in pounds.
    convert_library_prices(library, Currency::Gbp, 0.5);
    EXPECT_EQ(prices(), (std::vector<double>{0.5, 0.9, 0.5, 3}));
    // Back in the currency of entry, the rate of 3 is ignored and each entry recovers its own
    // price.
    convert_library_prices(library, Currency::Eur, 3);
    EXPECT_EQ(prices(), (std::vector<double>{0.5, 0.9, 0.5, 3}));
}

TEST_F(LibraryConversion, UnusableRateOnlySetsTheCurrency) {
    const MaterialLibrary before = library;
    // Zero, negative, infinite and not-a-number rates cannot convert a price.
    for (double rate : {0.0, -1.1, std::numeric_limits<double>::infinity(), std::nan("")}) {
        library = before;
        convert_library_prices(library, Currency::Chf, rate);
        EXPECT_EQ(library.pricing.currency, Currency::Chf);
        // The currency is put back by hand so that the rest can be compared in one go: no price
        // changed and no history was started.
        library.pricing.currency = Currency::Eur;
        EXPECT_EQ(library, before) << rate;
    }
    // The rate is usable here, but the library is already in that currency, so nothing is
    // multiplied.
    convert_library_prices(library, Currency::Eur, 2);
    EXPECT_EQ(library, before);
}

// Pins the keys, the order of the visit and the rounding scale. The keys tie remembered prices to
// their entries, so a changed key would leave a remembered price without its match.
TEST(LibraryPrices, EveryPriceUnderItsKeyAndScale) {
    MaterialLibrary library;
    library.panels.resize(1);
    library.panels[0].name = "P";
    library.edges.resize(1);
    library.edges[0].name = "E";
    library.market_origins.resize(2);
    // An origin holds either a panel or a band, and a replaced material keeps a price that must be
    // converted with the rest. The first origin gets a panel, the second a band.
    library.market_origins[0].panel = PanelMaterial{};
    library.market_origins[0].panel->name = "OP";
    library.market_origins[1].edge = EdgeMaterial{};
    library.market_origins[1].edge->name = "OE";
    library.hardware.handles.resize(1);
    library.hardware.handles[0].name = "H";
    library.hardware.sliding.resize(1);
    library.hardware.sliding[0].name = "S";
    library.hardware.fasteners.resize(1);
    library.hardware.fasteners[0].name = "F";
    std::vector<std::string> seen;
    // The visitor receives the price by reference, so the same walk can serve to read prices or to
    // change them.
    visit_library_prices(library, [&](std::string key, double&, double scale) {
        seen.push_back(key + "@" + std::to_string(static_cast<int>(scale)));
    });
    // Fasteners are visited before handles and sliding gear, whatever order they were filled in
    // above. The sliding entry has one price, while the fastener and the handle have two each.
    EXPECT_EQ(seen, (std::vector<std::string>{"p:P@100", "e:E@1000", "op:OP@100", "oe:OE@1000", "m:groove@10000",
                                              "m:rebate@10000", "m:calibrage@10000", "h:F:u@10000", "h:F:m@10000",
                                              "h:H:u@10000", "h:H:m@10000", "h:S:u@10000", "l:workshop@100",
                                              "l:site@100", "l:delivery@100", "l:km@100"}));
}

// An appliance's prices are in the project's currency like the library's:
// they are converted with them, from the prices first entered, and come back
// exactly, by a change of currency or of market alike.
TEST(ConvertProjectPrices, AppliancePricesFollowTheLibrarys) {
    Project project;
    project.library.panels.resize(1);
    project.library.panels[0].name = "Chêne";
    project.library.panels[0].price_per_m2 = 12.34;
    project.appliances.resize(2);
    project.appliances[0].id = 1;
    project.appliances[0].price = 499.99;
    project.appliances[0].purchase_price = 350;
    // The id differs from the index, which shows below that the keys are built from ids: the
    // second appliance is found under 4.
    project.appliances[1].id = 4;
    project.appliances[1].price = 1200;
    const Project entered = project;

    convert_project_prices(project, Currency::Usd, 1.1);
    EXPECT_DOUBLE_EQ(project.library.panels[0].price_per_m2, 13.57);
    EXPECT_DOUBLE_EQ(project.appliances[0].price, 549.99);  // 549.989 to the cent
    EXPECT_DOUBLE_EQ(project.appliances[0].purchase_price, 385);
    EXPECT_DOUBLE_EQ(project.appliances[1].price, 1320);
    ASSERT_TRUE(project.library.price_entry);
    EXPECT_EQ(project.library.price_entry->prices.at("a:1:price"), 499.99);
    // A purchase price that was never set is remembered as 0 like any other.
    EXPECT_EQ(project.library.price_entry->prices.at("a:4:purchase"), 0);

    // Edited while in dollars: taken as newly entered.
    project.appliances[1].price = 1000;
    convert_project_prices(project, Currency::Gbp, 0.85 / 1.1);
    EXPECT_DOUBLE_EQ(project.appliances[0].price, 424.99);  // from the euros: 499.99 × 0.85
    EXPECT_DOUBLE_EQ(project.appliances[1].price, 772.73);  // 1000 / 1.1 × 0.85
    convert_project_prices(project, Currency::Eur, 7.0);    // any rate: back to the entered prices
    // Whole-appliance equality: the unedited prices return exactly, not just to the cent.
    EXPECT_EQ(project.appliances[0], entered.appliances[0]);
    EXPECT_DOUBLE_EQ(project.appliances[1].price, 909.09);
    EXPECT_FALSE(project.library.price_entry);

    // Starts again from the entered appliances, with the default library this time, to take the
    // same prices through a change of market.
    project = entered;
    project.library = default_material_library();
    change_market(project, MarketRegion::Usa, std::nullopt, false);
    EXPECT_DOUBLE_EQ(project.appliances[0].price, 549.99);
    change_market(project, MarketRegion::France, std::nullopt, false);
    EXPECT_EQ(project.appliances, entered.appliances);
}

TEST(ChangeMarket, FranceToUsaAndBackRestoresEveryPrice) {
    Project project;
    project.library = default_material_library();
    // A round figure that is easy to follow: 30 × 1.1 = 33.
    project.library.panels[0].price_per_m2 = 30;
    const MaterialLibrary original = project.library;

    const MarketSwitchResult there = change_market(project, MarketRegion::Usa, std::nullopt, false);
    // No memo exists on the first way out, so nothing is restored, and the last argument was
    // false, so no catalogue prices were taken.
    EXPECT_EQ(there, (MarketSwitchResult{1.1, 0, 0, MarketRegion::France, MarketRegion::Usa}));
    // A reference, so it shows the library as it stands at each check and not a copy from this
    // moment.
    const MaterialLibrary& library = project.library;
    EXPECT_DOUBLE_EQ(library.panels[0].price_per_m2, 33);
    EXPECT_EQ(library.pricing.currency, Currency::Usd);
    EXPECT_EQ(library.pricing.units, Units::Imperial);
    EXPECT_EQ(library.pricing.vat_pct, 0);
    EXPECT_EQ(library.pricing.region, MarketRegion::Usa);
    EXPECT_EQ(library.pricing.waste_pct, original.pricing.waste_pct);
    EXPECT_EQ(library.panels[0].thickness, original.panels[0].thickness);  // lengths never change
    ASSERT_TRUE(library.market_memo);
    EXPECT_EQ(library.market_memo->rate, 1.1);
    EXPECT_EQ(library.market_memo->panels[0], std::make_pair(original.panels[0].name, 30.0));
    // The tax rate just replaced by 0 is kept in the memo, ready for the way back.
    EXPECT_EQ(library.market_memo->vat_pct, 20);

    const MarketSwitchResult back = change_market(project, MarketRegion::France, std::nullopt, false);
    // The rate reported is the inverse one, although the restored prices come from the memo and
    // not from multiplying by it.
    EXPECT_DOUBLE_EQ(back.rate, 1 / 1.1);
    // Panels and edge bands only: machining and hardware are restored without being counted.
    EXPECT_EQ(back.restored, original.panels.size() + original.edges.size());
    // Every price bit for bit (labour through the conversion history), the memo gone.
    EXPECT_EQ(project.library, original);
}

TEST(ChangeMarket, EditedAddedAndDeletedMaterialsOnTheWayBack) {
    Project project;
    project.library = default_material_library();
    const MaterialLibrary original = project.library;
    change_market(project, MarketRegion::Usa, std::nullopt, false);
    MaterialLibrary& library = project.library;
    // No longer the price the switch produced, so the memo's figure must not overwrite it.
    library.panels[1].price_per_m2 = 50;  // edited in dollars
    library.edges.erase(library.edges.begin());
    PanelMaterial added;
    added.name = "Nouveau";
    added.price_per_m2 = 11;
    // Absent from the memo, so on the way back its price can only be converted at the rate.
    library.panels.push_back(added);

    const MarketSwitchResult back = change_market(project, MarketRegion::France, std::nullopt, false);
    // One panel less for the edited price and one band less for the deleted one. The added panel
    // is not counted, as it was never in the memo.
    EXPECT_EQ(back.restored, original.panels.size() - 1 + original.edges.size() - 1);
    EXPECT_DOUBLE_EQ(library.panels[1].price_per_m2, 45.45);  // 50 ÷ 1.1 = 45.4545
    EXPECT_DOUBLE_EQ(library.panels.back().price_per_m2, 10);  // 11 ÷ 1.1
    EXPECT_EQ(library.panels[2], original.panels[2]);
    EXPECT_FALSE(library.market_memo);
}

TEST(ChangeMarket, SameMarketOtherCurrencyAndCataloguePrices) {
    Project project;
    project.library = default_material_library();
    // Already in France: nothing converted, the memo dropped.
    project.library.market_memo.emplace();
    project.library.market_memo->region = MarketRegion::Usa;
    project.library.market_memo->currency = Currency::Usd;
    const MarketSwitchResult same = change_market(project, MarketRegion::France, std::nullopt, false);
    // With market and currency both unchanged the rate is 1, and source and target are the same
    // region.
    EXPECT_EQ(same, (MarketSwitchResult{1.0, 0, 0, MarketRegion::France, MarketRegion::France}));
    EXPECT_FALSE(project.library.market_memo);
    EXPECT_EQ(project.library, default_material_library());

    // Pounds are no market's currency: the rate is 1 ÷ 0.85 and it is used.
    project.library.pricing.currency = Currency::Gbp;
    // 17 ÷ 0.85 = 20, so the converted price is a round number.
    project.library.panels[0].price_per_m2 = 17;
    const MarketSwitchResult pounds = change_market(project, MarketRegion::France, std::nullopt, false);
    EXPECT_DOUBLE_EQ(pounds.rate, 1 / 0.85);
    EXPECT_DOUBLE_EQ(project.library.panels[0].price_per_m2, 20);
    EXPECT_EQ(project.library.pricing.currency, Currency::Eur);
    ASSERT_TRUE(project.library.market_memo);
    // The memo records the currency that was left, here pounds, even though the region stayed the
    // same.
    EXPECT_EQ(project.library.market_memo->currency, Currency::Gbp);

    // Catalogue prices: the first panel of a name takes the catalogue price, a duplicate does not.
    project.library = default_material_library();
    project.library.panels[0].price_per_m2 = 1;
    // Copied after the price is set to 1, so both entries start at 1 and only their position tells
    // them apart.
    project.library.panels.push_back(project.library.panels[0]);
    project.library.edges[3].price_per_m = 9;  // "Chant ABS blanc 2mm"
    const MarketSwitchResult priced = change_market(project, MarketRegion::France, std::nullopt, true);
    // Panel 0 and band 3, the two whose prices were moved away above. Entries already at the
    // catalogue price are not counted, nor is the duplicate.
    EXPECT_EQ(priced.catalogue_prices, 2u);
    EXPECT_EQ(project.library.panels[0].price_per_m2, default_material_library().panels[0].price_per_m2);
    EXPECT_EQ(project.library.panels.back().price_per_m2, 1);
    EXPECT_EQ(project.library.edges[3].price_per_m, 0.85);
}

TEST(UpsertPanelMaterial, ConvertsTheMarketPrice) {
    MaterialLibrary library;  // in euros
    PanelMaterial panel;
    panel.name = "Melamine white 3/4 in";
    panel.price_per_m2 = 22.01;
    // The market decides which currency the price is read in: dollars here, brought into the
    // library's euros.
    upsert_panel_material(library, MarketRegion::Usa, panel);
    ASSERT_EQ(library.panels.size(), 1u);
    EXPECT_DOUBLE_EQ(library.panels[0].price_per_m2, 20.01);  // 22.01 ÷ 1.1 = 20.009
    panel.price_per_m2 = 5;
    // The French market and the library both use euros, so 5 is stored as it is, and the name
    // already present keeps the list at one entry.
    upsert_panel_material(library, MarketRegion::France, panel);  // replaces in place, no conversion
    ASSERT_EQ(library.panels.size(), 1u);
    EXPECT_EQ(library.panels[0].price_per_m2, 5);
}

}  // namespace market_switch_test
}  // namespace vq
