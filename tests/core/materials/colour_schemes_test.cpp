/*
 * Checks the built-in colour schemes and the step that turns a scheme into real catalogue
 * materials. The first test pins the order of the schemes and samples their fields; the second
 * runs pick_scheme_panels for both markets and compares its slots with direct calls to the
 * closest-panel and closest-edge searches. Because the expected names come from the same searches,
 * a few fixed French names at the end pin the actual outcome.
 */
#include "materials/colour_schemes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "color/lab.h"
#include "materials/catalogue_equivalents.h"
#include "materials/catalogue_values.h"

namespace vq {
namespace colour_schemes_test {

TEST(ColourSchemes, TenSchemesInOrder) {
    std::vector<std::string_view> keys;
    for (const Ambiance& a : ambiances()) keys.push_back(a.key);
    EXPECT_EQ(keys, (std::vector<std::string_view>{"scandi", "industrial", "classic", "minimal", "rustic",
                                                    "contemporary", "nature", "navy", "terracotta", "loft"}));
    // Position is part of what is checked: loft is the tenth scheme, index 9. Names and
    // descriptions are arrays with one text per language, where index 1 holds English and index 3
    // German.
    const Ambiance& loft = ambiances()[9];
    EXPECT_EQ(loft.name[1], "Workshop (OSB and black)");
    EXPECT_EQ(loft.description[3], "OSB-Korpus, schwarze Fronten.");
    EXPECT_EQ(loft.carcass.kind, PanelKind::Osb);
    EXPECT_EQ(loft.carcass.thickness, 18);
    EXPECT_EQ(loft.back.color, 0x9E7040u);
    EXPECT_EQ(ambiances()[4].fronts.kind, PanelKind::Wood);
    EXPECT_EQ(ambiances()[4].fronts.thickness, 27);
}

TEST(ColourSchemes, EveryMarketGivesSixMaterials) {
    for (MarketRegion region : {MarketRegion::France, MarketRegion::Usa}) {
        for (const Ambiance& scheme : ambiances()) {
            SCOPED_TRACE(std::string(scheme.key));
            const std::optional<SchemeMaterials> picked = pick_scheme_panels(scheme, region);
            // The result is optional, so the test stops here before the slots are read through it.
            ASSERT_TRUE(picked);
            // Each slot is the catalogue's nearest panel; the carcass band follows the
            // panel chosen, not the scheme's colour; both bands are sought at 1 mm.
            EXPECT_EQ(picked->fronts.name, closest_catalogue_panel(region, scheme.fronts.kind,
                                                                   rgb_from_hex(scheme.fronts.color),
                                                                   scheme.fronts.thickness)
                                               ->material.name);
            EXPECT_EQ(picked->carcass_edge.name, closest_catalogue_edge(region, picked->carcass.color, 1)->name);
            EXPECT_EQ(picked->fronts_edge.name,
                      closest_catalogue_edge(region, rgb_from_hex(scheme.edge_color), 1)->name);
        }
    }
    const std::optional<SchemeMaterials> scandi = pick_scheme_panels(ambiances()[0], MarketRegion::France);
    EXPECT_EQ(scandi->carcass.name, "Mélaminé blanc 19mm");
    EXPECT_EQ(scandi->carcass_edge.name, "Chant ABS blanc 1mm");
    EXPECT_EQ(scandi->back.kind, PanelKind::Mdf);
}

}  // namespace colour_schemes_test
}  // namespace vq
