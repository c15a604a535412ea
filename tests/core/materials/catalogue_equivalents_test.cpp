#include "materials/catalogue_equivalents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "i18n/catalogue_headings.h"
#include "materials/market_catalogue.h"

namespace vq {
namespace catalogue_equivalents_test {

Rgb hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255, static_cast<float>((rgb >> 8) & 0xFF) / 255,
            static_cast<float>(rgb & 0xFF) / 255};
}

TEST(ClosestCatalogueEdge, NearestWithoutLimit) {
    struct Case {
        MarketRegion region;
        Rgb colour;
        double thickness;
        const char* expected;
    };
    const Case cases[] = {
        // Pure red is about 60 units from the terracotta band, yet it is chosen.
        {MarketRegion::France, {1, 0, 0}, 1, "Chant ABS terracotta 1mm"},
        // Equal scores keep the first band: not the laser white of the same colour and thickness.
        {MarketRegion::France, hex(0xF1F0EC), 1, "Chant ABS blanc 1mm"},
        // 0.8 mm: 0.2 mm from the 1 mm band, 0.35 from the 0.45 mm one.
        {MarketRegion::France, hex(0x151517), 0.8, "Chant ABS noir 1mm"},
        {MarketRegion::France, hex(0x151517), 0.3, "Chant thermocollant mélaminé noir 0.3mm"},
        {MarketRegion::Usa, hex(0xF1F0EC), 1, "PVC edge banding white 1mm"},
        {MarketRegion::Usa, hex(0xC8A777), 0.5, "Wood veneer edge banding pre-glued white oak 0.5mm"},
    };
    for (const Case& c : cases) {
        const std::optional<EdgeMaterial> band = closest_catalogue_edge(c.region, c.colour, c.thickness);
        ASSERT_TRUE(band) << c.expected;
        EXPECT_EQ(band->name, c.expected);
    }
}

TEST(ClosestCataloguePanel, KindThicknessAndTransparencyWeigh) {
    struct Case {
        MarketRegion region;
        PanelKind kind;
        Rgb colour;
        double thickness;
        const char* expected;
    };
    const Case cases[] = {
        {MarketRegion::France, PanelKind::Melamine, hex(0xF1F0EC), 19, "Mélaminé blanc 19mm"},
        // 18 mm asked: 1.5 units for the millimetre to the 19 mm board.
        {MarketRegion::France, PanelKind::Melamine, hex(0xF1F0EC), 18.6, "Mélaminé blanc 19mm"},
        {MarketRegion::Usa, PanelKind::Melamine, hex(0xF1F0EC), 19, "Melamine white 3/4 in"},
    };
    for (const Case& c : cases) {
        const std::optional<CatalogueEntry> entry = closest_catalogue_panel(c.region, c.kind, c.colour, c.thickness);
        ASSERT_TRUE(entry) << c.expected;
        EXPECT_EQ(entry->material.name, c.expected);
        EXPECT_EQ(entry->group, entry->material.category);
    }
    // Glass pays the transparency cost (40) even when glass is asked, and still
    // wins over every opaque board, which pays 60 for its kind.
    const std::vector<CatalogueEntry> france = market_panel_catalogue(MarketRegion::France);
    const auto glass = std::ranges::find_if(france, [](const auto& e) { return e.material.name == "Verre clair 6mm"; });
    ASSERT_NE(glass, france.end());
    EXPECT_EQ(closest_catalogue_panel(MarketRegion::France, PanelKind::Glass, glass->material.color, 6)->material.name,
              "Verre clair 6mm");
    // No black cork: the cork board (#B88A55, 10 mm) lies about 65 units away
    // plus 13.5 for 9 mm, more than the 60 that the black melamine pays for its kind.
    const std::optional<CatalogueEntry> cork = closest_catalogue_panel(MarketRegion::France, PanelKind::Cork,
                                                                       hex(0x151517), 19);
    ASSERT_TRUE(cork);
    EXPECT_EQ(cork->material.name, "Mélaminé noir 19mm");
}

TEST(MarketCatalogue, HeadingsOfEachMarket) {
    // Both catalogues list entries under all twelve headings.
    const std::vector<std::string_view> all(catalogue_headings().begin(), catalogue_headings().end());
    EXPECT_EQ(catalogue_by_category(false), all);
    EXPECT_EQ(catalogue_by_category(true), all);
    EXPECT_EQ(market_panel_catalogue(MarketRegion::Usa).front().material.name.find("Mélaminé"), std::string::npos);
    EXPECT_EQ(market_panel_catalogue(MarketRegion::France).front().material.name.find("Mélaminé"), 0u);
}

}  // namespace catalogue_equivalents_test
}  // namespace vq
