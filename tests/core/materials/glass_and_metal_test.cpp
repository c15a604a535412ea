// The glass and metal sheets shared by both markets' panel catalogues.

#include "materials/glass_and_metal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace glass_and_metal_test {

// The table below fills these fields by position, so their order must match its braces; two
// neighbouring doubles that traded places would still compile.
struct Row {
    std::string name;
    double thickness;
    double base_price;
    double price_at_1_1;
    float opacity;
    PanelKind kind;
    Finish finish;
};

// The order is part of what is tested: the loop pairs rows with catalogue entries by index, and
// the colour test below reads indices 6 and 10 of the same sequence.
const std::vector<Row> rows = {
    {"Verre clair 4mm", 4, 30, 33, 0.3f, PanelKind::Glass, Finish::Gloss},
    {"Verre clair 6mm", 6, 42, 46.2, 0.3f, PanelKind::Glass, Finish::Gloss},
    {"Verre clair 8mm", 8, 55, 60.5, 0.3f, PanelKind::Glass, Finish::Gloss},
    {"Verre clair 10mm", 10, 72, 79.2, 0.3f, PanelKind::Glass, Finish::Gloss},
    {"Verre fumé 6mm", 6, 70, 77, 0.55f, PanelKind::Glass, Finish::Gloss},
    {"Verre dépoli 6mm", 6, 68, 74.8, 0.7f, PanelKind::Glass, Finish::Gloss},
    {"Miroir 4mm", 4, 38, 41.8, 0.92f, PanelKind::Glass, Finish::Gloss},
    {"Aluminium brossé 2mm", 2, 40, 44, 1.0f, PanelKind::Metal, Finish::Brushed},
    {"Acier noir 3mm", 3, 26, 28.6, 1.0f, PanelKind::Metal, Finish::Satin},
    {"Inox brossé 1,5mm", 1.5, 55, 60.5, 1.0f, PanelKind::Metal, Finish::Brushed},
    {"Laiton brossé 2mm", 2, 120, 132, 1.0f, PanelKind::Metal, Finish::Brushed},
    {"Cuivre 1mm", 1, 85, 93.5, 1.0f, PanelKind::Metal, Finish::Brushed},
};

TEST(GlassAndMetal, EntriesAndPricesAtBothFactors) {
    const std::vector<CatalogueEntry> france = glass_and_metal_panels(1.0);
    const std::vector<CatalogueEntry> usa = glass_and_metal_panels(1.1);
    // Asserted rather than expected, because the loop indexes both lists by row number and would
    // read past the end of a shorter one.
    ASSERT_EQ(france.size(), rows.size());
    ASSERT_EQ(usa.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PanelMaterial& m = france[i].material;
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(m.name, rows[i].name);
        EXPECT_EQ(m.thickness, rows[i].thickness);
        EXPECT_EQ(m.price_per_m2, rows[i].base_price);
        // Rounded to the cent, so 42 × 1.1 is exactly 46.2.
        EXPECT_EQ(usa[i].material.price_per_m2, rows[i].price_at_1_1);
        EXPECT_EQ(m.opacity, rows[i].opacity);
        EXPECT_EQ(m.kind, rows[i].kind);
        EXPECT_EQ(m.finish, rows[i].finish);
        EXPECT_EQ(france[i].group, "Verre et métal");
        EXPECT_EQ(m.category, "Verre et métal");
        // The outer parentheses keep the commas inside the braces and the template arguments from
        // splitting the macro's arguments.
        EXPECT_EQ(m.sheet, (std::array<double, 2>{2000, 1000}));
        EXPECT_EQ(m.price_source, PriceSource::Estimated);
        EXPECT_FALSE(m.grain || m.moisture_resistant || m.excluded || m.favorite || m.recut);
        // Two booleans are compared, so this fails both for a metal without a second colour and
        // for a glass that has one.
        EXPECT_EQ(m.color2.has_value(), m.kind == PanelKind::Metal);
        EXPECT_EQ(usa[i].material.name, m.name);
    }
}

TEST(GlassAndMetal, ColoursOfAGlassAndAMetal) {
    const std::vector<CatalogueEntry> entries = glass_and_metal_panels(1.0);
    // Index 6 is "Miroir 4mm" in the table above, and index 10 further down is "Laiton brossé
    // 2mm"; an entry inserted before them shifts both.
    const PanelMaterial& mirror = entries[6].material;
    // Compared exactly, so the expected channels are built by the same float division: 0xC8 is
    // 200, and 200 / 255 is about 0.784.
    EXPECT_EQ(mirror.color, (Rgb{0xC8 / 255.0f, 0xD6 / 255.0f, 0xDC / 255.0f}));
    EXPECT_EQ(mirror.specular, 1.0f);
    EXPECT_EQ(mirror.density, 2500.0f);
    const PanelMaterial& brass = entries[10].material;
    EXPECT_EQ(brass.color, (Rgb{0xC8 / 255.0f, 0xA2 / 255.0f, 0x4A / 255.0f}));
    EXPECT_EQ(brass.color2, (Rgb{0xA3 / 255.0f, 0x80 / 255.0f, 0x31 / 255.0f}));
    EXPECT_EQ(brass.specular, 0.8f);
    EXPECT_EQ(brass.density, 8500.0f);
}

}  // namespace
}  // namespace vq
