/*
 * Checks the edge-band catalogues of the two markets and the search that picks a band for a panel.
 * The first test pins list sizes, end positions and sample records; the others cover
 * nearest_edge_band, which returns the best band or nothing, and edge_band_score, which rates one
 * band against a colour and a thickness. A lower score is better, and a colour too far away gives
 * no score at all.
 */
#include "materials/edge_band_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "materials/edge_band_match.h"
#include "catalogue_fixtures.h"

namespace vq {
namespace edge_band_catalogue_test {

// Finds a band by its exact name. The reference points into the vector passed in, so that vector
// has to outlive it; the callers pass named locals and not the result of a call.
const EdgeMaterial& named(const std::vector<EdgeMaterial>& bands, const std::string& name) {
    const auto found = std::ranges::find_if(bands, [&](const EdgeMaterial& b) { return b.name == name; });
    EXPECT_NE(found, bands.end()) << name;
    return *found;
}

using test::hex;

TEST(DefaultEdgeBands, BuildsEachMarketsCatalogue) {
    const std::vector<EdgeMaterial> france = default_edge_bands(MarketRegion::France);
    const std::vector<EdgeMaterial> usa = default_edge_bands(MarketRegion::Usa);
    // Both sizes are asserted fatally, because fixed positions up to 64 and 33 are read further
    // down.
    ASSERT_EQ(france.size(), 65u);
    ASSERT_EQ(usa.size(), 34u);
    for (const auto* bands : {&france, &usa}) {
        // A set drops repeats, so it is as large as the list only when the names are all
        // different. Names must be unique for a lookup by name to be unambiguous.
        std::set<std::string> names;
        for (const EdgeMaterial& band : *bands) names.insert(band.name);
        EXPECT_EQ(names.size(), bands->size());
    }
    EXPECT_EQ(france.front().name, "Chant ABS blanc 0.45mm");
    EXPECT_EQ(france[1].name, "Chant ABS blanc 1mm");
    EXPECT_EQ(france[3].name, "Chant ABS ivoire 0.45mm");
    EXPECT_EQ(france[64].name, "Chant bois massif chêne 3mm");
    EXPECT_EQ(usa.front().name, "PVC edge banding white 0.45mm");
    EXPECT_EQ(usa[33].name, "Solid oak edge strip 3mm");

    // One row per combination worth pinning: the same ABS range appears with different sources,
    // and each band kind has at least one row. Prices are compared exactly, as they are table
    // values and not results of arithmetic.
    struct Case {
        std::string name;
        double thickness;
        double price;
        EdgeKind kind;
        PriceSource source;
    };
    const Case cases[] = {
        {"Chant ABS noir 1mm", 1, 0.48, EdgeKind::Abs, PriceSource::Unknown},
        {"Chant ABS blanc 2mm", 2, 0.85, EdgeKind::Abs, PriceSource::Estimated},
        {"Chant ABS wengé 0.45mm", 0.45, 0.34, EdgeKind::Abs, PriceSource::Estimated},
        {"Chant thermocollant mélaminé chêne clair 0.3mm", 0.3, 1.2, EdgeKind::Melamine, PriceSource::Unknown},
        {"Chant plaqué merisier 0.6mm", 0.6, 0.85, EdgeKind::Veneer, PriceSource::Unknown},
        {"Chant laser (zéro joint) blanc 1mm", 1, 0.9, EdgeKind::Laser, PriceSource::Estimated},
        {"Chant ABS aluminium 1mm", 1, 0.75, EdgeKind::Abs, PriceSource::Unknown},
        {"Chant bois massif chêne 3mm", 3, 2.6, EdgeKind::Solid, PriceSource::Estimated},
    };
    for (const Case& c : cases) {
        const EdgeMaterial& band = named(france, c.name);
        EXPECT_EQ(band.thickness, c.thickness) << c.name;
        EXPECT_EQ(band.price_per_m, c.price) << c.name;
        EXPECT_EQ(band.kind, c.kind) << c.name;
        EXPECT_EQ(band.price_source, c.source) << c.name;
    }
    EXPECT_EQ(named(france, "Chant ABS bleu nuit 2mm").color, hex(0x1E2B47));
    EXPECT_EQ(named(usa, "PVC edge banding gray 0.45mm").price_source, PriceSource::Unknown);
    EXPECT_EQ(named(usa, "PVC edge banding gray 2mm").price_per_m, 3.2);
    EXPECT_EQ(named(usa, "PVC edge banding gray 2mm").price_source, PriceSource::Estimated);
    EXPECT_EQ(named(usa, "Wood veneer edge banding pre-glued white oak 0.5mm").color, hex(0xC8A777));
    EXPECT_EQ(named(usa, "Melamine iron-on edge banding black 0.3mm").kind, EdgeKind::Melamine);

    // Each call hands out its own list: two calls give equal content, and changing a price in one
    // copy must not reach the next caller.
    std::vector<EdgeMaterial> again = default_edge_bands(MarketRegion::France);
    EXPECT_EQ(again, france);
    again[0].price_per_m = 99;
    EXPECT_NE(default_edge_bands(MarketRegion::France)[0].price_per_m, 99);
}

TEST(NearestEdgeBand, PrefersColourThenThicknessThenCatalogueOrder) {
    const Rgb white = hex(0xF1F0EC);
    // Same colour and thickness in the ABS and laser groups: the earlier wins.
    EXPECT_EQ(nearest_edge_band(MarketRegion::France, white, 1)->name, "Chant ABS blanc 1mm");
    EXPECT_EQ(nearest_edge_band(MarketRegion::France, white, 2)->name, "Chant ABS blanc 2mm");
    // No white band is exactly 0.4 mm thick in the catalogue; 0.45 is 0.05 away and 1 mm is 0.6
    // away, so the thinner one wins.
    EXPECT_EQ(nearest_edge_band(MarketRegion::France, white, 0.4)->name, "Chant ABS blanc 0.45mm");
    EXPECT_EQ(nearest_edge_band(MarketRegion::Usa, white, 1)->name, "PVC edge banding white 1mm");
    // 0.8 mm is 0.2 from the 1 mm black band but 1.2 from the 2 mm one. At eight units per
    // millimetre that is 1.6 against 9.6.
    const std::optional<EdgeMaterial> copy = nearest_edge_band(MarketRegion::France, hex(0x151517), 0.8);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "Chant ABS noir 1mm");
    EXPECT_EQ(copy->price_per_m, 0.48);

    // Pure red is far from every catalogue colour.
    EXPECT_FALSE(nearest_edge_band(MarketRegion::France, {1, 0, 0}, 1));
    EXPECT_FALSE(nearest_edge_band(MarketRegion::Usa, {1, 0, 0}, 1));
}

TEST(EdgeBandScore, WeighsAMillimetreAsEightUnitsOfColour) {
    EdgeMaterial band;
    band.color = hex(0x808080);
    band.thickness = 2;
    EXPECT_FLOAT_EQ(*edge_band_score(band, band.color, 2), 0);
    // The colours are identical, so only thickness counts: |2 − 0| × 8 = 16.
    EXPECT_FLOAT_EQ(*edge_band_score(band, band.color, 0), 16);
    // The thickness matches here, but black is too far from mid grey, so there is no score instead
    // of a merely high one.
    EXPECT_FALSE(edge_band_score(band, {0, 0, 0}, 2));
    EXPECT_FALSE(receives_edge_bands(PanelKind::Glass));
    EXPECT_TRUE(receives_edge_bands(PanelKind::Plywood));
}

}  // namespace
}  // namespace vq
