/*
 * Checks how materials enter a library and how entries are found again by name. Panel prices
 * arrive in a market's currency and are converted to the library's own, while an edge band put in
 * by name keeps its price. An upsert overwrites the entry of the same name, whereas installing an
 * ambiance leaves it alone and adds only the names not yet present. The lookups return pointers
 * into the caller's list, so the tests compare addresses, which also tells apart two entries of
 * one name.
 */
#include "materials/library_updates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "materials/colour_schemes.h"

namespace vq {
namespace library_updates_test {

// Sets only what these tests look at and leaves the other fields at their defaults, so that whole
// materials can be compared with ==.
PanelMaterial panel(const std::string& name, double price) {
    PanelMaterial p;
    p.name = name;
    p.price_per_m2 = price;
    p.thickness = 19;
    return p;
}

EdgeMaterial band(const std::string& name, double price) {
    EdgeMaterial b;
    b.name = name;
    b.price_per_m = price;
    b.thickness = 1;
    return b;
}

MaterialLibrary library_in(Currency currency) {
    MaterialLibrary library;
    library.pricing.currency = currency;
    return library;
}

TEST(LibraryUpserts, ConvertCataloguePricesToTheCent) {
    struct Case {
        Currency library;
        MarketRegion market;
        double price;
        double expected;
    };
    // The rate is the library currency's value per euro divided by that of the market's currency.
    // For the last case, 23.10 US dollars ÷ 1.1 is 21 euros, and 21 × 1.5 gives 31.50.
    const Case cases[] = {
        {Currency::Gbp, MarketRegion::France, 10.00, 8.50},     // × 0.85
        {Currency::Eur, MarketRegion::Usa, 11.00, 10.00},       // × 1 / 1.1
        {Currency::Eur, MarketRegion::France, 12.345, 12.345},  // same money: untouched, whatever its decimals
        {Currency::Usd, MarketRegion::Usa, 7.777, 7.777},
        {Currency::Chf, MarketRegion::France, 20.00, 19.00},  // × 0.95
        {Currency::Aud, MarketRegion::France, 1.234, 2.04},   // 2.0361 to the cent
        {Currency::Cad, MarketRegion::Usa, 23.10, 31.50},     // × 1.5 / 1.1
    };
    for (const Case& c : cases) {
        // A fresh library for each case: the panel's name is the same throughout, so a shared
        // library would have its entry replaced instead of receiving a new one.
        MaterialLibrary library = library_in(c.library);
        upsert_panel_material(library, c.market, panel("Chêne", c.price));
        ASSERT_EQ(library.panels.size(), 1u);
        EXPECT_NEAR(library.panels[0].price_per_m2, c.expected, 1e-9) << c.price;
    }
}

TEST(LibraryUpserts, ReplaceInPlaceByName) {
    MaterialLibrary library = library_in(Currency::Eur);
    library.panels = {panel("A", 1), panel("B", 2), panel("C", 3)};
    PanelMaterial replacement = panel("B", 20);
    // Differs from the builder's 19, so the comparison below shows that the whole entry is
    // replaced and not just its price.
    replacement.thickness = 22;
    // Market and library both use euros here, so the price of 20 arrives unchanged and the stored
    // entry can equal the replacement.
    upsert_panel_material(library, MarketRegion::France, replacement);
    ASSERT_EQ(library.panels.size(), 3u);
    EXPECT_EQ(library.panels[1], replacement);
    upsert_panel_material(library, MarketRegion::France, panel("D", 4));
    ASSERT_EQ(library.panels.size(), 4u);
    EXPECT_EQ(library.panels[3].name, "D");

    library.edges = {band("X", 1), band("Y", 2)};
    EdgeMaterial edited = band("X", 0.5);  // no conversion for bands put in by name
    edited.kind = EdgeKind::Pvc;
    upsert_edge_material(library, edited);
    EXPECT_EQ(library.edges, (std::vector<EdgeMaterial>{edited, band("Y", 2)}));
}

TEST(InstallAmbiance, AddsWhatIsMissingAndKeepsWhatIsThere) {
    // Filled by position: four panels, then two bands. The names returned by the install follow
    // the same order.
    SchemeMaterials ambiance{panel("Blanc 19", 11.00), panel("Chêne 19", 22.00),      panel("Blanc 8", 5.50),
                             panel("Noir 19", 11.00),  band("Bande blanche", 1.2345), band("Bande chêne", 0.55)};
    MaterialLibrary library = library_in(Currency::Eur);
    library.panels = {panel("Chêne 19", 30.00)};  // already there: stays as the user priced it

    const AmbianceNames names = install_ambiance(library, ambiance, MarketRegion::Usa);
    // "Chêne 19" is returned although it was not added: the result names the materials to use,
    // whether they were already there or not.
    EXPECT_EQ(names, (AmbianceNames{"Blanc 19", "Chêne 19", "Blanc 8", "Noir 19", "Bande blanche", "Bande chêne"}));
    ASSERT_EQ(library.panels.size(), 4u);
    EXPECT_EQ(library.panels[0].price_per_m2, 30.00);
    // New panels go behind the existing ones in ambiance order, so index 0 is still the user's
    // panel and 11.00 ÷ 1.1 = 10.00 lands at index 1.
    EXPECT_EQ(library.panels[1].name, "Blanc 19");
    EXPECT_NEAR(library.panels[1].price_per_m2, 10.00, 1e-9);
    EXPECT_NEAR(library.panels[2].price_per_m2, 5.00, 1e-9);
    ASSERT_EQ(library.edges.size(), 2u);
    // Bands keep three decimals: 1.2345 / 1.1 = 1.12227… → 1.122; 0.55 / 1.1 = 0.5.
    EXPECT_NEAR(library.edges[0].price_per_m, 1.122, 1e-9);
    EXPECT_NEAR(library.edges[1].price_per_m, 0.5, 1e-9);

    // A second install adds nothing, and the user's edit in between stays.
    library.panels[1].price_per_m2 = 99;
    library.edges[0].price_per_m = 3;
    // Copied after both edits, so the last comparison covers the edited prices as well as the
    // number of entries.
    const MaterialLibrary before = library;
    EXPECT_EQ(install_ambiance(library, ambiance, MarketRegion::Usa), names);
    EXPECT_EQ(library, before);
}

TEST(FindHinge, ExactNameThenWithoutTheDoorEnding) {
    HingeDef plain, partial_named;
    plain.name = "Charnière 110°";
    partial_named.name = "Charnière 95°, recouvrement partiel";
    HingeDef short_named;
    short_named.name = "Charnière 95°";
    // The short 95° name stands before the longer one on purpose: a search that dropped the ending
    // first would stop at index 0 instead of 2. The cases below hold addresses into this vector,
    // so it must not change after this point.
    const std::vector<HingeDef> hinges = {short_named, plain, partial_named};
    struct Case {
        std::string_view name;
        const HingeDef* expected;
    };
    const Case cases[] = {
        {"Charnière 110°", &hinges[1]},
        {"Charnière 110°, recouvrement partiel", &hinges[1]},
        {"Charnière 110°, porte encloisonnée", &hinges[1]},
        {"Charnière 95°, recouvrement partiel", &hinges[2]},  // its own name first
        {"Charnière 95°, porte encloisonnée", &hinges[0]},
        {"Charnière 110", nullptr},
        {"Charnière 110°, recouvrement", nullptr},
        {"Charnière 110°, recouvrement partiel, porte encloisonnée", nullptr},
        {", porte encloisonnée", nullptr},  // 21 bytes: the empty name, which no hinge has
    };
    // At most one ending is dropped. The name with two endings therefore shortens to "Charnière
    // 110°, recouvrement partiel", which is not in the list, and gives null.
    for (const Case& c : cases) EXPECT_EQ(find_hinge(hinges, c.name), c.expected) << c.name;
    EXPECT_EQ(find_hinge({}, "Charnière 110°"), nullptr);
}

TEST(FindByName, FirstOfTheExactName) {
    // Two entries share the exact name, and one differs only in case, so the first match, case and
    // trailing spaces are all put to the test.
    const std::vector<PanelMaterial> panels = {panel("Chêne", 1), panel("chêne", 2), panel("Chêne", 3)};
    EXPECT_EQ(find_panel_material(panels, "Chêne"), &panels[0]);
    EXPECT_EQ(find_panel_material(panels, "Chêne "), nullptr);
    const std::vector<EdgeMaterial> edges = {band("ABS 1", 1), band("ABS 1", 2)};
    EXPECT_EQ(find_edge_material(edges, "ABS 1"), &edges[0]);
    EXPECT_EQ(find_edge_material(edges, "abs 1"), nullptr);
}

TEST(TexturedMaterials, FirstSixteenInLibraryOrder) {
    std::vector<PanelMaterial> panels;
    // Plain panels land on even indices and textured ones on odd indices, so textured number i
    // sits at 2 * i + 1. Twenty are made, four more than the limit.
    for (int i = 0; i < 20; ++i) {
        panels.push_back(panel("plain " + std::to_string(i), 1));
        PanelMaterial textured = panel("textured " + std::to_string(i), 1);
        textured.texture = MaterialTexture{};
        panels.push_back(textured);
    }
    const std::vector<const PanelMaterial*> found = textured_materials(panels);
    ASSERT_EQ(found.size(), 16u);
    // The result points into the panels vector, which must not grow between the call and this
    // check, since growth could move its elements.
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i], &panels[2 * i + 1]);
    // Panels without a texture give an empty list. Only emptiness is read, as the temporary vector
    // is gone once the statement ends.
    EXPECT_TRUE(textured_materials(std::vector<PanelMaterial>(3)).empty());
}

}  // namespace library_updates_test
}  // namespace vq
