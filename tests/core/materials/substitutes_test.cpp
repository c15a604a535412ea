#include "materials/substitutes.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace substitutes_test {

PanelMaterial panel(std::string name, double thickness, double s1, double s2, PanelKind kind = PanelKind::Melamine) {
    PanelMaterial p;
    p.name = std::move(name);
    p.thickness = thickness;
    p.sheet = {s1, s2};
    p.kind = kind;
    return p;
}

class SubstitutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        library.panels = {
            panel("Chêne Halifax 19mm", 19, 2800, 2070),
            panel("Chêne Halifax 8mm", 8, 2800, 2070),
            panel("Blanc 19", 19, 2800, 2070),
            panel("Gris 18.5mm", 18.5, 2800, 2070),
            panel("Stratifié maison 12mm", 12, 2800, 2070),
            panel("Mélaminé blanc 19mm", 19, 2800, 2070),
        };
    }
    MaterialLibrary library;  // France: the France catalogue completes the library
};

TEST_F(SubstitutesTest, LargerSheetFromTheLibraryThenTheMarketCatalogue) {
    // The France catalogue's 12 mm compact laminates (Melamine kind, no grain)
    // come on 3050 × 1320 sheets; the white one is listed first.
    const auto twin = larger_sheet_substitute(library, "Stratifié maison 12mm", {2900, 600}, 0);
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->name, "Compact HPL blanc 12mm");
    EXPECT_TRUE(larger_sheet_substitute(library, "Stratifié maison 12mm", {2900, 600}, 1));
    EXPECT_FALSE(larger_sheet_substitute(library, "Stratifié maison 12mm", {2900, 600}, 2));  // turned only
    EXPECT_TRUE(larger_sheet_substitute(library, "Stratifié maison 12mm", {600, 2900}, 2));
    EXPECT_FALSE(larger_sheet_substitute(library, "Inconnu", {100, 100}, 0));
    EXPECT_FALSE(larger_sheet_substitute(library, "Stratifié maison 12mm", {4000, 600}, 0));
}

TEST_F(SubstitutesTest, LargerSheetNeverTheReferenceAndFirstOnEqualAreas) {
    library.panels.push_back(panel("Jumeau 12mm", 12, 1320, 3050));  // the compact laminates' area
    EXPECT_EQ(larger_sheet_substitute(library, "Stratifié maison 12mm", {2900, 600}, 0)->name, "Jumeau 12mm");
    // The reference's own sheet holds the part, yet another material comes back.
    EXPECT_EQ(larger_sheet_substitute(library, "Blanc 19", {100, 100}, 0)->name, "Chêne Halifax 19mm");
    library.panels[0].excluded = true;
    EXPECT_EQ(larger_sheet_substitute(library, "Blanc 19", {100, 100}, 0)->name, "Mélaminé blanc 19mm");
    library.panels.back().grain = true;  // another grain: not a candidate
    EXPECT_EQ(larger_sheet_substitute(library, "Stratifié maison 12mm", {2900, 600}, 0)->name,
              "Compact HPL blanc 12mm");
}

TEST_F(SubstitutesTest, MaterialInThickness) {
    EXPECT_EQ(material_in_thickness(library, "Chêne Halifax 19mm", 8)->name, "Chêne Halifax 8mm");
    // Not in the library: the France catalogue has it.
    EXPECT_EQ(material_in_thickness(library, "Mélaminé blanc 19mm", 16)->name, "Mélaminé blanc 16mm");
    // No "19mm" in the name: the first panel of the kind in that thickness, whatever its decor.
    EXPECT_EQ(material_in_thickness(library, "Blanc 19", 8)->name, "Chêne Halifax 8mm");
    EXPECT_EQ(material_in_thickness(library, "Gris 18.5mm", 19)->name, "Chêne Halifax 19mm");
    EXPECT_FALSE(material_in_thickness(library, "Gris 18.5mm", 30));
    EXPECT_FALSE(material_in_thickness(library, "Inconnu", 19));
    library.panels[1].kind = PanelKind::Mdf;
    library.panels[1].name = "Autre 8mm";
    EXPECT_FALSE(material_in_thickness(library, "Blanc 19", 8));
    // A United States library looks in the United States catalogue, which has no French names.
    library.pricing.region = MarketRegion::Usa;
    EXPECT_FALSE(material_in_thickness(library, "Mélaminé blanc 19mm", 16));
}

TEST_F(SubstitutesTest, OversizeFreeItems) {
    library.panels = {panel("Blanc 19mm", 19, 2800, 2070), panel("Stratifié", 19, 2800, 2070),
                      panel("Exclu", 19, 100, 100), panel("Sans format", 19, 0, 2070)};
    library.panels[1].recut = true;
    library.panels[2].excluded = true;
    library.recut_oversize = 25;  // counts as 10 per side
    Project project;
    project.library = library;
    project.panels.resize(6);
    const auto set = [&](std::size_t i, const char* material, double length, double width) {
        project.panels[i].material = material;
        project.panels[i].length = length;
        project.panels[i].width = width;
    };
    set(0, "Blanc 19mm", 2800, 1300);
    set(1, "Blanc 19mm", 1300, 2780.5);  // exceeds the usable side by 0.5: fits
    set(2, "Stratifié", 2790, 500);      // usable 2760 with the recut allowance
    set(3, "Exclu", 5000, 5000);
    set(4, "Sans format", 5000, 5000);
    set(5, "Inconnu", 5000, 5000);
    project.nesting.trim = 10;
    const std::vector<OversizeEntry> expected = {{0, 2780, 2050}, {2, 2760, 2030}};
    EXPECT_EQ(oversize_free_items(project), expected);
    project.nesting.trim = -5;  // a negative trim counts as 0
    EXPECT_EQ(oversize_free_items(project), (std::vector<OversizeEntry>{{2, 2780, 2050}}));
    project.library.panels.clear();
    EXPECT_TRUE(oversize_free_items(project).empty());
}

}  // namespace substitutes_test
}  // namespace vq
