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
        };
        catalogue = {
            panel("Chêne Halifax grand format 19mm", 19, 3050, 1300),
            panel("Chêne Halifax 22mm", 22, 2800, 2070),
        };
    }
    MaterialLibrary library;
    std::vector<PanelMaterial> catalogue;
};

TEST_F(SubstitutesTest, LargerSheet) {
    const auto twin = larger_sheet_substitute(library, catalogue, "Chêne Halifax 19mm", {2900, 600}, 0);
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->name, "Chêne Halifax grand format 19mm");
    EXPECT_TRUE(larger_sheet_substitute(library, catalogue, "Chêne Halifax 19mm", {2900, 600}, 1));
    EXPECT_FALSE(larger_sheet_substitute(library, catalogue, "Chêne Halifax 19mm", {2900, 600}, 2));  // turned only
    EXPECT_TRUE(larger_sheet_substitute(library, catalogue, "Chêne Halifax 19mm", {600, 2900}, 2));
    EXPECT_FALSE(larger_sheet_substitute(library, catalogue, "Inconnu", {100, 100}, 0));
    EXPECT_FALSE(larger_sheet_substitute(library, catalogue, "Chêne Halifax 19mm", {4000, 600}, 0));
}

TEST_F(SubstitutesTest, LargerSheetNeverTheReferenceAndFirstOnEqualAreas) {
    // The reference's own sheet holds the part, yet another material comes back:
    // the smallest sheet, the catalogue's large format.
    EXPECT_EQ(larger_sheet_substitute(library, catalogue, "Blanc 19", {100, 100}, 0)->name,
              "Chêne Halifax grand format 19mm");
    catalogue = {panel("Jumeau 19mm", 19, 2070, 2800)};  // the same area as the library's oak
    EXPECT_EQ(larger_sheet_substitute(library, catalogue, "Blanc 19", {100, 100}, 0)->name, "Chêne Halifax 19mm");
    library.panels[0].excluded = true;
    EXPECT_EQ(larger_sheet_substitute(library, catalogue, "Blanc 19", {100, 100}, 0)->name, "Jumeau 19mm");
    catalogue[0].grain = true;  // another grain: not a candidate
    EXPECT_FALSE(larger_sheet_substitute(library, catalogue, "Blanc 19", {100, 100}, 0));
}

TEST_F(SubstitutesTest, MaterialInThickness) {
    EXPECT_EQ(material_in_thickness(library, catalogue, "Chêne Halifax 19mm", 8)->name, "Chêne Halifax 8mm");
    EXPECT_EQ(material_in_thickness(library, catalogue, "Chêne Halifax 19mm", 22)->name, "Chêne Halifax 22mm");
    // No "19mm" in the name: the first panel of the kind in that thickness, whatever its decor.
    EXPECT_EQ(material_in_thickness(library, catalogue, "Blanc 19", 8)->name, "Chêne Halifax 8mm");
    EXPECT_EQ(material_in_thickness(library, catalogue, "Gris 18.5mm", 19)->name, "Chêne Halifax 19mm");
    EXPECT_FALSE(material_in_thickness(library, catalogue, "Gris 18.5mm", 30));
    EXPECT_FALSE(material_in_thickness(library, catalogue, "Inconnu", 19));
    library.panels[1].kind = PanelKind::Mdf;
    library.panels[1].name = "Autre 8mm";
    EXPECT_FALSE(material_in_thickness(library, catalogue, "Blanc 19", 8));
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

}  // namespace
}  // namespace vq
