/*
 * Checks the actions behind the catalogue tab: which entries a heading, a search and a panel kind
 * leave visible, and how entries enter a library. Visible entries come back as indices into the
 * catalogue, the form add_catalogue_entries takes. Prices are converted from the market's currency
 * to the library's, and panels or edge bands already present are skipped. Small hand-made
 * catalogues give exact results; the real ones are then checked whole.
 */
#include "app/state/catalogue_actions.h"

#include <gtest/gtest.h>

#include "format/language.h"
#include "materials/edge_band_catalogue.h"
#include "materials/library_updates.h"
#include "materials/market_catalogue.h"

namespace vq {
namespace catalogue_actions_test {

CatalogueEntry entry(std::string name, std::string group, double price, PanelKind kind = PanelKind::Melamine) {
    CatalogueEntry e;
    e.material.name = std::move(name);
    e.material.price_per_m2 = price;
    e.material.kind = kind;
    e.group = std::move(group);
    return e;
}

// Kind 255 lets all kinds through. With Melamine, the search "chêne" loses index 2, whose kind is
// Mdf.
TEST(CatalogueTab, ShownEntriesFollowHeadingSearchAndKind) {
    const std::vector<CatalogueEntry> catalogue = {entry("Chêne naturel", "Mélaminés décor bois", 20),
                                                   entry("Blanc", "Mélaminés unis", 10),
                                                   entry("MDF chêne", "MDF", 15, PanelKind::Mdf)};
    const struct {
        std::string heading, search;
        std::uint8_t kind;
        std::vector<std::size_t> shown;
    } cases[] = {
        {"", "", 255, {0, 1, 2}},
        {"", "CHÊNE", 255, {0, 2}},
        {"", "oak", 255, {}},  // the catalogue name only, not its translation
        {"MDF", "", 255, {2}},
        {"", "chêne", static_cast<std::uint8_t>(PanelKind::Melamine), {0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(catalogue_shown_entries(catalogue, c.heading, c.search, c.kind), c.shown) << c.search;
    }
}

TEST(CatalogueTab, AddingConvertsPricesAndNeverAddsTwice) {
    LanguageOverride french{Language::French};
    const std::vector<CatalogueEntry> catalogue = {entry("Walnut", "", 11), entry("Maple", "", 20)};
    MaterialLibrary library;  // euros
    const std::vector<std::string> names = {"Walnut", "Absent"};
    // "Absent" is not in the catalogue and is passed over without being counted. The 11 dollars
    // become 10 euros, a rate of 1.1.
    EXPECT_EQ(add_catalogue_panels(library, MarketRegion::Usa, catalogue, names), 1u);
    ASSERT_EQ(library.panels.size(), 1u);
    EXPECT_DOUBLE_EQ(library.panels[0].price_per_m2, 10.0);
    EXPECT_EQ(add_catalogue_panels(library, MarketRegion::Usa, catalogue, names), 0u);
    const std::vector<std::size_t> all = {0, 1};
    // Walnut is already in the library, so of the two indices only Maple counts.
    EXPECT_EQ(add_catalogue_entries(library, MarketRegion::Usa, catalogue, all), 1u);

    EdgeMaterial band;
    band.name = "Band";
    band.price_per_m = 0.355;
    const std::vector<EdgeMaterial> bands = {band};
    EXPECT_EQ(add_all_catalogue_edges(library, MarketRegion::Usa, bands), 1u);
    // 0.355 / 1.1 is 0.3227, kept to three decimals.
    EXPECT_DOUBLE_EQ(library.edges[0].price_per_m, 0.323);
    EXPECT_EQ(add_all_catalogue_edges(library, MarketRegion::Usa, bands), 0u);

    MaterialLibrary pounds;
    pounds.pricing.currency = Currency::Gbp;
    EXPECT_EQ(catalogue_price_text(pounds, MarketRegion::France, 20), "20,00 €/m² ≈ £17,00");
    MaterialLibrary imperial;
    imperial.pricing.units = Units::Imperial;
    // A square metre is about 10.764 square feet, and 10 / 10.764 gives 0.93.
    EXPECT_EQ(catalogue_price_text(imperial, MarketRegion::France, 10), "0,93 €/ft²");
}

TEST(CatalogueTab, TheRealCataloguesAreShownWhole) {
    for (const MarketRegion market : {MarketRegion::France, MarketRegion::Usa}) {
        const std::vector<CatalogueEntry> catalogue = market_panel_catalogue(market);
        ASSERT_FALSE(catalogue.empty());
        EXPECT_EQ(catalogue_shown_entries(catalogue, "", "", 255).size(), catalogue.size());
        MaterialLibrary library;
        library.pricing.region = market;
        const std::vector<EdgeMaterial> bands = default_edge_bands(market);
        // Equal counts also show that no band of the catalogue is taken for a duplicate of
        // another.
        EXPECT_EQ(add_all_catalogue_edges(library, market, bands), bands.size());
    }
}

}  // namespace catalogue_actions_test
}  // namespace vq
