/*
 * Checks how a material gets from a tile or the brush onto cabinets. The first tests cover the
 * filters, that is which panel suits which part family and which cabinets a scope takes; the
 * fixture then drives whole picks against a small project. A pick may first put a catalogue panel
 * in the library, then either loads the brush or writes the panel's name on the cabinets in scope,
 * and leaves its report in the window state. Cabinets refer to materials by name, so the checks
 * compare names on the cabinets, in the library and in the status text.
 */
#include "app/state/finishes_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "format/language.h"
#include "materials/library_updates.h"
#include "materials/market_catalogue.h"
#include "model/project.h"

namespace vq::test {

namespace finishes_actions_test {

// Fields not listed here keep their defaults. The price matters only to the currency test, which
// passes its own.
PanelMaterial panel(std::string name, double thickness, PanelKind kind = PanelKind::Melamine, double price = 10) {
    PanelMaterial p;
    p.name = std::move(name);
    p.thickness = thickness;
    p.kind = kind;
    p.price_per_m2 = price;
    return p;
}

// Height and elevation are what set these cabinets apart for the scopes: 720 high at 100 or at 0
// counts as a base unit, 2100 high does not. The four materials start as "Ancien", so whatever a
// pick changes shows up as another name.
Cabinet cabinet(std::uint32_t id, double height, double elevation) {
    Cabinet c;
    c.id = id;
    c.name = "M" + std::to_string(id);
    c.width = 600;
    c.height = height;
    c.depth = 560;
    c.placement.position.y = elevation;
    c.materials.body = c.materials.faces = c.materials.back = c.materials.plinth = "Ancien";
    return c;
}

TEST(FinishesFamilies, EachFamilyOffersTheKindsAndThicknessesItTakes) {
    struct Case {
        PanelMaterial material;
        // Indexed by the numeric value of PartFamily, so the flags must stay in the enum's order.
        std::array<bool, 5> suits;  // fronts, carcass, back, plinth, worktops
    };
    // The thickness limits show through the melamine rows: 12 and 30 are both taken for fronts and
    // carcass, 38 is not. A back takes 12 but not 19, a worktop takes 19 but not 12. Kind then
    // narrows this: glass of 19 mm is good for fronts only, and textile suits no family at that
    // thickness.
    const Case cases[] = {
        {panel("Fond 2", 2, PanelKind::Mdf), {false, false, true, false, false}},
        {panel("Verre 19", 19, PanelKind::Glass), {true, false, false, false, false}},
        {panel("Verre 4", 4, PanelKind::Glass), {true, false, true, false, false}},
        {panel("Plan 38", 38), {false, false, false, false, true}},
        {panel("Blanc 19", 19), {true, true, false, true, true}},
        {panel("Bornes 12", 12), {true, true, true, true, false}},
        {panel("Bornes 30", 30), {true, true, false, true, true}},
        {panel("Métal 19", 19, PanelKind::Metal), {true, false, false, false, true}},
        {panel("Feutre 19", 19, PanelKind::Textile), {false, false, false, false, false}},
        {panel("Liège 19", 19, PanelKind::Cork), {false, true, false, true, false}},
    };
    for (const Case& c : cases) {
        // The flags are read without a bounds check, so a new part family needs another flag in
        // every case above.
        for (int f = 0; f < part_family_count; ++f) {
            EXPECT_EQ(panel_suits_family(static_cast<PartFamily>(f), "", c.material), c.suits[static_cast<std::size_t>(f)])
                << c.material.name << " family " << f;
        }
    }
    // The same panel passes for fronts in the table above; the flag alone turns it down.
    PanelMaterial excluded = panel("Blanc 19", 19);
    excluded.excluded = true;
    EXPECT_FALSE(panel_suits_family(PartFamily::Fronts, "", excluded));
}

TEST(FinishesFamilies, TheSearchReadsNameThenKindLabel) {
    // Kind labels depend on the interface language, so it is fixed before searching by kind.
    LanguageOverride french{Language::French};
    const PanelMaterial oak = panel("Chêne naturel 19mm", 19);
    const PanelMaterial lacquered = panel("Blanc laqué", 19, PanelKind::Mdf);
    EXPECT_TRUE(panel_suits_family(PartFamily::Fronts, "chêne", oak));
    EXPECT_FALSE(panel_suits_family(PartFamily::Fronts, "chêne", lacquered));
    EXPECT_TRUE(panel_suits_family(PartFamily::Fronts, "mdf", lacquered));  // by its kind
    EXPECT_FALSE(panel_suits_family(PartFamily::Fronts, "mdf", oak));
    EXPECT_FALSE(panel_suits_family(PartFamily::Back, "chêne", oak));  // the family test comes first
}

TEST(FinishesScope, TheSelectedCabinetFallsBackToTheWholeProject) {
    Project project;
    project.cabinets = {cabinet(3, 720, 100)};
    EXPECT_EQ(selected_project_cabinet(project, 3), std::optional<std::uint32_t>(3));
    EXPECT_FALSE(selected_project_cabinet(project, 4));
    EXPECT_FALSE(selected_project_cabinet(project, std::nullopt));
    // Only Selected needs an identifier. Without one it widens to All, while WallUnits stays as it
    // is.
    EXPECT_EQ(finishes_frame_scope(CabinetSelection::Selected, std::nullopt), CabinetSelection::All);
    EXPECT_EQ(finishes_frame_scope(CabinetSelection::Selected, 3), CabinetSelection::Selected);
    EXPECT_EQ(finishes_frame_scope(CabinetSelection::WallUnits, std::nullopt), CabinetSelection::WallUnits);
}

struct FinishesPicks : ::testing::Test {
    LanguageOverride french{Language::French};
    Project project;
    FinishesWindowState state;
    // Region and currency agree here, so a price needs no conversion unless a test changes one of
    // them. Tests count on the order: panels[1] is "Blanc 19", and cabinets[2] is the tall cabinet
    // outside the base units.
    void SetUp() override {
        project.library.pricing.region = MarketRegion::France;
        project.library.pricing.currency = Currency::Eur;
        project.library.edge_matching.auto_match = false;
        project.library.panels = {panel("Ancien", 19), panel("Blanc 19", 19)};
        project.cabinets = {cabinet(1, 720, 100), cabinet(2, 720, 0), cabinet(3, 2100, 100)};
    }
    MaterialPickSlot pick(const PanelMaterial& material, bool from_catalogue) { return {material, from_catalogue}; }
};

TEST_F(FinishesPicks, AProjectTileAppliesTheFamilyOnTheScopeAndReportsTheCount) {
    state.family = PartFamily::Fronts;
    // Cabinets 1 and 2 are the base units, hence the count of 2. The tile comes from the project,
    // so the library must stay at its two panels.
    carry_out_tile_pick(project, state, CabinetSelection::BaseUnits, 0, pick(project.library.panels[1], false));
    EXPECT_EQ(state.status, "Façades : « Blanc 19 » appliqué (2 élément(s) modifié(s)).");
    EXPECT_EQ(project.cabinets[0].materials.faces, "Blanc 19");
    EXPECT_EQ(project.cabinets[1].materials.faces, "Blanc 19");
    EXPECT_EQ(project.cabinets[2].materials.faces, "Ancien");
    EXPECT_EQ(project.library.panels.size(), 2u);

    // A scope without cabinets changes nothing and says so.
    carry_out_tile_pick(project, state, CabinetSelection::WallUnits, 0, pick(project.library.panels[0], false));
    EXPECT_EQ(state.status, "Façades : « Ancien » appliqué (0 élément(s) modifié(s)).");
    EXPECT_EQ(project.cabinets[0].materials.faces, "Blanc 19");

    // An empty slot does nothing.
    const std::string before = state.status;
    carry_out_tile_pick(project, state, CabinetSelection::All, 0, MaterialPickSlot{});
    EXPECT_EQ(state.status, before);
}

TEST_F(FinishesPicks, ACatalogueTileWithTheBrushOnEntersTheLibraryOnceAndAppliesNothing) {
    // The real catalogue is searched for its first panel fit for fronts, so the test does not
    // depend on a given product name.
    const std::vector<CatalogueEntry> catalogue = market_panel_catalogue(MarketRegion::France);
    const auto offered = std::find_if(catalogue.begin(), catalogue.end(), [](const CatalogueEntry& e) {
        return panel_suits_family(PartFamily::Fronts, "", e.material);
    });
    ASSERT_NE(offered, catalogue.end());
    const PanelMaterial decor = offered->material;
    state.brush_active = true;
    // Picking twice checks that the second pick finds the panel already listed instead of adding
    // it again.
    carry_out_tile_pick(project, state, CabinetSelection::All, 0, pick(decor, true));
    carry_out_tile_pick(project, state, CabinetSelection::All, 0, pick(decor, true));
    EXPECT_EQ(state.brush_material, decor.name);
    EXPECT_TRUE(state.status.empty());
    for (const Cabinet& c : project.cabinets) EXPECT_EQ(c.materials.faces, "Ancien");
    const auto count = std::count_if(project.library.panels.begin(), project.library.panels.end(),
                                     [&](const PanelMaterial& p) { return p.name == decor.name; });
    EXPECT_EQ(count, 1);
    // Listed in the project now, and no longer under its catalogue heading.
    EXPECT_EQ(finishes_project_list(project.library.panels, state.family, "").back()->name, decor.name);
    const std::vector<std::string_view> headings = catalogue_by_category(false);
    for (const FinishesCatalogueSection& section :
         finishes_catalogue_sections(catalogue, headings, project.library.panels, state.family, "")) {
        for (const PanelMaterial* entry : section.entries) EXPECT_NE(entry->name, decor.name);
    }
}

TEST_F(FinishesPicks, ACatalogueMaterialTakesTheLibraryCurrency) {
    // With the library in euros, 11 from the American catalogue must be stored as 10.
    PanelMaterial decor = panel("US panel", 19, PanelKind::Melamine, 11);
    project.library.pricing.region = MarketRegion::Usa;  // the catalogue's market, the library in euros
    carry_out_tile_pick(project, state, CabinetSelection::All, 0, pick(decor, true));
    const PanelMaterial* added = find_panel_material(project.library.panels, "US panel");
    ASSERT_NE(added, nullptr);
    EXPECT_DOUBLE_EQ(added->price_per_m2, 10.0);
    EXPECT_EQ(project.cabinets[2].materials.faces, "US panel");
}

TEST_F(FinishesPicks, CatalogueSectionsKeepHeadingOrderAndDropEmptyOnes) {
    std::vector<CatalogueEntry> catalogue = {{panel("A", 19), "MDF"}, {panel("B", 3), "Fonds (HDF)"},
                                             {panel("Blanc 19", 19), "MDF"}, {panel("C", 19), "Stratifiés"}};
    // This order rules the result: "Stratifiés" comes first although its entry is last in the
    // catalogue. "Fonds (HDF)" disappears because its 3 mm panel does not suit fronts.
    const std::vector<std::string_view> headings = {"Stratifiés", "MDF", "Fonds (HDF)"};
    const auto sections = finishes_catalogue_sections(catalogue, headings, project.library.panels,
                                                      PartFamily::Fronts, "");
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].heading, "Stratifiés");
    EXPECT_EQ(sections[1].heading, "MDF");
    ASSERT_EQ(sections[1].entries.size(), 1u);  // "Blanc 19" is in the library already
    EXPECT_EQ(sections[1].entries[0]->name, "A");
}

TEST_F(FinishesPicks, TheBrushAppliesToOneCabinetOrAsksForATint) {
    // The 2 is a cabinet identifier, not an index: cabinets[1] is the one that changes. With no
    // brush material the call only returns the hint.
    EXPECT_EQ(apply_brush(project, state, 2, PartFamily::Back),
              "Pinceau : choisissez d'abord une teinte dans la fenêtre Finitions.");
    state.brush_material = "Blanc 19";
    EXPECT_EQ(apply_brush(project, state, 2, PartFamily::Back), "Fond : « Blanc 19 » appliqué.");
    EXPECT_EQ(project.cabinets[1].materials.back, "Blanc 19");
    EXPECT_EQ(project.cabinets[0].materials.back, "Ancien");
}

TEST_F(FinishesPicks, AnAmbianceOnAnEmptyScopeInstallsItsMaterialsAndCountsNoCabinet) {
    const Ambiance& set = ambiances().front();
    const std::size_t before = project.library.panels.size();
    const auto message = apply_ambiance_to_scope(project, set, CabinetSelection::WallUnits, 0);
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, "Ambiance « " + std::string(set.name[0]) + " » appliquée à 0 meuble(s).");
    // The materials enter the library even though no cabinet is in scope to receive them.
    EXPECT_GT(project.library.panels.size(), before);
    for (const Cabinet& c : project.cabinets) EXPECT_EQ(c.materials.body, "Ancien");

    // On base units: both base units dressed, edge bands set, the tall one untouched;
    // each application counts the scope again.
    for (int round = 0; round < 2; ++round) {
        // The second round finds both cabinets already dressed and still reports 2, so the number
        // is the size of the scope, not the number of changes.
        EXPECT_EQ(*apply_ambiance_to_scope(project, set, CabinetSelection::BaseUnits, 0),
                  "Ambiance « " + std::string(set.name[0]) + " » appliquée à 2 meuble(s).");
    }
    EXPECT_NE(project.cabinets[0].materials.body, "Ancien");
    EXPECT_EQ(project.cabinets[0].materials.drawer_inner, project.cabinets[0].materials.body);
    EXPECT_TRUE(project.cabinets[0].edges.faces);
    EXPECT_EQ(project.cabinets[2].materials.body, "Ancien");
}

}  // namespace finishes_actions_test

}  // namespace vq::test
