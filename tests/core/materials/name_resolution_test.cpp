/*
 * Checks how material names missing from a workshop library are replaced by the closest library
 * entry. The lookups take a catalogue name, find the catalogue's reference for it and score
 * library panels or bands against that reference, the lowest score winning. Cabinet resolution
 * applies those lookups to a cabinet in place and notes the replacements in a list that the caller
 * keeps across cabinets. The small builders copy the colour of a real catalogue entry, so
 * thickness and kind alone decide the scores in most comparisons.
 */
#include "materials/name_resolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../model/record_builders.h"
#include "materials/edge_band_catalogue.h"
#include "materials/france_catalogue.h"
#include "materials/material_labels.h"
#include "materials/material_names.h"
#include "materials/material_refs.h"
#include "materials/usa_catalogue.h"
#include "model/project.h"

namespace vq {
namespace name_resolution_test {

// Catalogue entries are taken from the catalogues themselves, so that the
// expectations below hold on their colours and thicknesses, whatever they are.
PanelMaterial catalogue_panel(MarketRegion market, PanelKind kind, double thickness) {
    // The first entry of that kind and exact thickness wins. Comparing doubles with == works here
    // because callers pass the literal thickness, such as 19 or 19.05, with no arithmetic before
    // it.
    for (const CatalogueEntry& entry : market == MarketRegion::France ? default_panels_france() : default_panels_usa())
        if (entry.material.kind == kind && entry.material.thickness == thickness) return entry.material;
    // A fatal assertion needs a void function, so the failure is recorded and an empty panel is
    // returned. The calling test goes on but is already marked as failed.
    ADD_FAILURE() << "no such catalogue panel";
    return {};
}

EdgeMaterial catalogue_band(MarketRegion market, double thickness) {
    for (const EdgeMaterial& band : default_edge_bands(market))
        if (band.thickness == thickness) return band;
    ADD_FAILURE() << "no such catalogue band";
    return {};
}

// Only the colour comes from the reference. The name differs on purpose in most uses, so the panel
// can be found by its score but not by its name.
PanelMaterial like(const PanelMaterial& reference, std::string name, double thickness, PanelKind kind,
                   bool excluded = false) {
    PanelMaterial p = test::sheet(std::move(name), thickness, kind, excluded);
    p.color = reference.color;
    return p;
}

EdgeMaterial band_like(const EdgeMaterial& reference, std::string name, double thickness) {
    EdgeMaterial b;
    b.name = std::move(name);
    b.thickness = thickness;
    b.color = reference.color;
    return b;
}

TEST(ClosestLibraryPanel, ScoresThicknessColourAndKind) {
    const PanelMaterial white = catalogue_panel(MarketRegion::France, PanelKind::Melamine, 19);
    // Scores against it: 1.5 × 3 = 4.5 for A and C, 60 for B (another kind),
    // D is excluded although exact.
    const std::vector<PanelMaterial> panels = {
        like(white, "B", 19, PanelKind::Mdf), like(white, "A", 16, PanelKind::Melamine),
        like(white, "C", 22, PanelKind::Melamine), like(white, "D", 19, PanelKind::Melamine, true)};
    EXPECT_EQ(closest_library_panel(panels, white.name), "A");  // first on equal scores
    // The span left is C and D. D would score 0 but is excluded, so C wins with 4.5.
    EXPECT_EQ(closest_library_panel(std::span(panels).subspan(2), white.name), "C");
    // B is returned even at 60: another kind makes a panel a worse match, not an impossible one,
    // when nothing better stands in the list.
    EXPECT_EQ(closest_library_panel(std::span(panels).first(1), white.name), "B");
    EXPECT_EQ(closest_library_panel(std::span(panels).subspan(3), white.name), std::nullopt);  // only excluded
    // This name is in no catalogue, so there is no reference to measure from and no panel is
    // proposed, although white 19 mm panels are at hand.
    EXPECT_EQ(closest_library_panel(panels, "Mélaminé blanc 19 mm du fournisseur"), std::nullopt);

    // A name of the United States catalogue only.
    const PanelMaterial usa = catalogue_panel(MarketRegion::Usa, PanelKind::Melamine, 19.05);
    // If France also had this name, the lookup below could succeed without reading the United
    // States catalogue, so the test stops here.
    ASSERT_FALSE(std::ranges::any_of(default_panels_france(),
                                     [&](const CatalogueEntry& e) { return e.material.name == usa.name; }));
    const std::vector<PanelMaterial> two = {like(white, "Far", 25, PanelKind::Melamine),
                                            like(usa, "Near", 19.05, PanelKind::Melamine)};
    // Near matches in colour, kind and thickness and scores 0. Far is 5.95 mm away, which alone
    // costs 1.5 × 5.95 = 8.925.
    EXPECT_EQ(closest_library_panel(two, usa.name), "Near");
}

TEST(ClosestLibraryEdge, FourPointsPerMillimetre) {
    const EdgeMaterial two_mm = catalogue_band(MarketRegion::France, 2);
    const std::vector<EdgeMaterial> bands = {band_like(two_mm, "1 mm", 1), band_like(two_mm, "2 mm", 2),
                                             band_like(two_mm, "2 mm bis", 2)};
    // Both 2 mm bands score 0, and the first in the list is taken, as for panels.
    EXPECT_EQ(closest_library_edge(bands, two_mm.name), "2 mm");
    // One millimetre off costs 4 points, and the only band is still returned.
    EXPECT_EQ(closest_library_edge(std::span(bands).first(1), two_mm.name), "1 mm");
    EXPECT_EQ(closest_library_edge({}, two_mm.name), std::nullopt);
    EXPECT_EQ(closest_library_edge(bands, "Chant maison 2mm"), std::nullopt);
    const EdgeMaterial usa = catalogue_band(MarketRegion::Usa, 0.5);
    // The bands share one colour, so any colour distance to the United States band is the same for
    // each and thickness decides: 2 points against 6.
    EXPECT_EQ(closest_library_edge(bands, usa.name), "1 mm");  // 4 × 0.5 against 4 × 1.5
}

TEST(RecordRename, FirstReplacementOfANameIsReported) {
    std::vector<MaterialRename> renames;
    record_rename(renames, "A", "X");
    record_rename(renames, "B", "Y");
    // A already has a replacement, so this call changes nothing: X stays, and the list keeps the
    // order in which names were first recorded.
    record_rename(renames, "A", "Z");
    EXPECT_EQ(renames, (std::vector<MaterialRename>{{"A", "X"}, {"B", "Y"}}));
}

// A workshop library of its own names, and a cabinet written with catalogue names.
struct Fixture {
    PanelMaterial white = catalogue_panel(MarketRegion::France, PanelKind::Melamine, 19);
    EdgeMaterial band = catalogue_band(MarketRegion::France, 2);
    MaterialLibrary library;
    Cabinet cabinet;

    Fixture() {
        // Against the catalogue's 19 mm white, the first panel scores 0 and the second 1.5 × 11 =
        // 16.5, so the expected replacement is not a matter of list order.
        library.panels = {like(white, "Blanc atelier 19", 19, PanelKind::Melamine),
                          like(white, "Blanc atelier 8", 8, PanelKind::Melamine)};
        library.edges = {band_like(band, "Chant atelier 1", 1), band_like(band, "Chant atelier 2", 2)};
        // The slots are filled by position and mix the cases: a catalogue name the library lacks,
        // names the library has, names known to neither, and empty slots.
        cabinet.materials = {white.name,          "Blanc atelier 8", "Blanc atelier 19", "Faute de frappe",
                             "Hors bibliothèque", white.name,        std::nullopt,       std::nullopt};
        Split split;
        // One door names the missing catalogue material and the other names none, so resolution
        // has to go down into the zones of the split to reach the first.
        split.parts.push_back({PartSize{}, test::door(white.name)});
        split.parts.push_back({PartSize{}, test::door(std::nullopt)});
        cabinet.root.content = split;
        // The same missing band stands in two places, with a library band between them that must
        // not change.
        cabinet.edges.body_front = band.name;
        cabinet.edges.faces = "Chant atelier 1";
        cabinet.edges.hidden = band.name;
    }
};

TEST(ResolveCabinetNames, ReplacesMissingCatalogueNamesAndReportsThemOnce) {
    Fixture f;
    std::vector<MaterialRename> renames;
    // The listed name must come back unchanged. "Faute de frappe" is not listed and stays too,
    // since a name without a catalogue reference has no closest panel.
    const std::vector<std::string> keep = {"Hors bibliothèque"};
    resolve_cabinet_names(f.library, keep, f.cabinet, renames);

    const MaterialStyle expected = {"Blanc atelier 19",  "Blanc atelier 8",  "Blanc atelier 19", "Faute de frappe",
                                    "Hors bibliothèque", "Blanc atelier 19", std::nullopt,       std::nullopt};
    EXPECT_EQ(f.cabinet.materials, expected);
    const auto& parts = std::get<Split>(f.cabinet.root.content).parts;
    EXPECT_EQ(std::get<Door>(std::get<Leaf>(parts[0].zone.content).front.value).material, "Blanc atelier 19");
    // A door without a material stays without one; resolution replaces names and does not fill
    // gaps.
    EXPECT_EQ(std::get<Door>(std::get<Leaf>(parts[1].zone.content).front.value).material, std::nullopt);
    EXPECT_EQ(f.cabinet.edges.body_front, "Chant atelier 2");
    EXPECT_EQ(f.cabinet.edges.faces, "Chant atelier 1");
    EXPECT_EQ(f.cabinet.edges.hidden, "Chant atelier 2");
    // The panel name was replaced in two slots and one door, and the band name in two places, yet
    // each gives one entry, panels first.
    EXPECT_EQ(renames,
              (std::vector<MaterialRename>{{f.white.name, "Blanc atelier 19"}, {f.band.name, "Chant atelier 2"}}));
}

TEST(ResolveCabinetNames, LibraryNamesStayAndNoBandsMeansNoChange) {
    Fixture f;
    // The library holds the catalogue name itself: never replaced, even by a closer match.
    f.library.panels.push_back(like(f.white, f.white.name, 25, PanelKind::Mdf));
    f.library.edges.clear();
    std::vector<MaterialRename> renames;
    // Resolution edits the cabinet in place, so a copy is kept to compare. The panel added above
    // would score 1.5 × 6 + 60 = 69 against 0 for "Blanc atelier 19", which shows that an exact
    // name is honoured before any scoring.
    const Cabinet before = f.cabinet;
    resolve_cabinet_names(f.library, {}, f.cabinet, renames);
    EXPECT_EQ(f.cabinet, before);  // no band in the library: band names stay
    EXPECT_TRUE(renames.empty());
}

// Every name a cabinet refers to stands in the library after a rename or a
// removal in the library.
void expect_no_dangling_name(const Project& project) {
    for (const Cabinet& cabinet : project.cabinets)
        for (const std::string& name : cabinet_material_names(cabinet)) {
            // The cabinet's names mix panels and bands, so a name counts as known when either list
            // holds it.
            const bool known = std::ranges::any_of(project.library.panels, [&](auto& p) { return p.name == name; }) ||
                               std::ranges::any_of(project.library.edges, [&](auto& e) { return e.name == name; });
            EXPECT_TRUE(known) << name;
        }
}

TEST(ResolveCabinetNames, RenamingOrRemovingALibraryMaterialLeavesNoDanglingName) {
    Fixture f;
    Project project;
    project.library = f.library;
    // The catalogue panel and band go in last. The steps below rely on this: the panel is renamed
    // at index 2, and both are removed with pop_back.
    project.library.panels.push_back(f.white);
    project.library.edges.push_back(f.band);
    // These two assignments overwrite the fixture's names that no library entry bears; otherwise
    // the first check would already fail.
    f.cabinet.materials.drawer_inner = "Blanc atelier 8";
    f.cabinet.materials.plinth = "Blanc atelier 8";
    project.cabinets = {f.cabinet, f.cabinet};
    expect_no_dangling_name(project);

    // Renamed in the library: every reference follows.
    Project renamed = project;
    renamed.library.panels[2].name = "Blanc renommé";
    // Renaming the library entry does not touch the cabinets. Each reference is visited, and the
    // slots equal to the old name take the new one.
    visit_material_refs(renamed, [&](std::string& slot) { rename_material_slot(slot, f.white.name, "Blanc renommé"); });
    expect_no_dangling_name(renamed);
    EXPECT_EQ(renamed.cabinets[1].materials.body, "Blanc renommé");

    // Removed from the library: the resolution puts the closest library panel
    // and band in their place and reports each name once.
    project.library.panels.pop_back();
    project.library.edges.pop_back();
    std::vector<MaterialRename> renames;
    // One list serves both cabinets, so the second cabinet's identical replacements add no entry.
    for (Cabinet& cabinet : project.cabinets) resolve_cabinet_names(project.library, {}, cabinet, renames);
    expect_no_dangling_name(project);
    EXPECT_EQ(renames,
              (std::vector<MaterialRename>{{f.white.name, "Blanc atelier 19"}, {f.band.name, "Chant atelier 2"}}));
}

}  // namespace name_resolution_test
}  // namespace vq
