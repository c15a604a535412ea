/*
 * Checks edits that put one board material on many parts of a project at once, and the edge bands
 * matched to those boards. The fixture supplies a project with a small library; a test adds
 * cabinets, free panels or plinth runs, calls an edit, then compares the returned count and the
 * stored names. Calls within a test act on the same project, so later expectations depend on
 * earlier edits and their order matters. The last two tests stand apart from the fixture: they
 * cover the price of a copied band and positions along a wall.
 */
#include "materials/bulk_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/record_builders.h"
#include "catalogue_fixtures.h"
#include "finishing/walls.h"
#include "format/language.h"
#include "materials/library_updates.h"
#include "model/project.h"

namespace vq {
namespace bulk_edits_test {

using test::hex;

using test::panel;

// Height and elevation are what the selections sort cabinets by. The five required materials share
// one name, so a test that changes one role can see that the others kept theirs; the three
// optional ones stay unset.
Cabinet cabinet(std::uint32_t id, double height, double elevation, const std::string& material = "Blanc 19") {
    Cabinet c;
    c.id = id;
    c.height = height;
    c.placement.position.y = elevation;
    c.materials = {material, material, material, material, material, std::nullopt, std::nullopt, std::nullopt};
    return c;
}

SimplePanel free_panel(Orientation orientation, double thickness, std::string material = "Blanc 19") {
    SimplePanel p;
    p.orientation = orientation;
    p.thickness = thickness;
    p.material = std::move(material);
    return p;
}

// Keeps the library's order, so a comparison also checks where new bands were inserted and that
// none appears twice.
std::vector<std::string> edge_names(const MaterialLibrary& library) {
    std::vector<std::string> names;
    for (const EdgeMaterial& e : library.edges) names.push_back(e.name);
    return names;
}

// A France library in euros whose white and light-oak boards have catalogue
// bands, whose red board has none, and whose glass is never banded.
class BulkEdits : public ::testing::Test {
protected:
    // Boards and bands are paired by colour, so the white band carries the same value as the white
    // board. It takes index 0 of the library's bands; copies from the catalogue follow from index
    // 1.
    BulkEdits() {
        project.library.panels = {
            panel("Blanc 19", PanelKind::Melamine, hex(0xF1F0EC)),
            panel("Chêne clair 19", PanelKind::Melamine, hex(0xC7A06B)),
            panel("Rouge vif", PanelKind::Melamine, {1, 0, 0}),
            panel("Verre", PanelKind::Glass, {0.7f, 0.8f, 0.8f}),
        };
        EdgeMaterial white;
        white.name = "Chant blanc";
        white.color = hex(0xF1F0EC);
        project.library.edges = {white};
    }

    // Warnings are compared word for word in French, so the language must be fixed while a test
    // runs.
    LanguageOverride french{Language::French};
    Project project;
};

// The values sit on both sides of the limits. Height is decided first: 1500 is tall even when hung
// at 900, while 1499 is not. Below that, an elevation of 300 makes a wall unit and 299.9 still a
// base unit.
TEST_F(BulkEdits, SelectsCabinetsByHeightAndElevation) {
    const std::vector<Cabinet> cabinets = {
        cabinet(1, 720, 0),      cabinet(2, 1500, 900), cabinet(3, 1499, 300),
        cabinet(4, 1499, 299.9), cabinet(5, 2200, 0),   cabinet(6, 700, 1400),
    };
    struct Case {
        CabinetSelection selection;
        std::uint32_t id;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {CabinetSelection::BaseUnits, 0, {1, 4}}, {CabinetSelection::WallUnits, 0, {3, 6}},
        {CabinetSelection::TallUnits, 0, {2, 5}}, {CabinetSelection::All, 0, {1, 2, 3, 4, 5, 6}},
        {CabinetSelection::Selected, 5, {5}},     {CabinetSelection::Selected, 9, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(select_cabinets(cabinets, c.selection, c.id), c.expected) << static_cast<int>(c.selection);
}

TEST_F(BulkEdits, WorktopsChangeEveryFlatThickPanelWhateverTheSelection) {
    project.cabinets = {cabinet(1, 720, 0)};
    // A worktop is a horizontal panel at least 25 thick. The 24.9 panel is too thin and the FrontY
    // one is upright, so neither may change.
    project.panels = {
        free_panel(Orientation::HorizontalX, 38),
        free_panel(Orientation::HorizontalZ, 25),
        free_panel(Orientation::HorizontalX, 24.9),
        free_panel(Orientation::FrontY, 38),
        free_panel(Orientation::HorizontalZ, 30, "Chêne clair 19"),
    };
    // The three worktops disagree, two white and one oak, yet the query still gives a name: white,
    // which is both the first and the most frequent.
    EXPECT_EQ(family_material(project, CabinetSelection::Selected, 1, PartFamily::Worktops), "Blanc 19");
    // Three panels qualify but the count is 2, because the last one is already oak.
    EXPECT_EQ(
        apply_family_material(project, CabinetSelection::Selected, 1, PartFamily::Worktops, "Chêne clair 19", true),
        2u);
    const std::vector<std::string> expected = {"Chêne clair 19", "Chêne clair 19", "Blanc 19", "Blanc 19",
                                               "Chêne clair 19"};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(project.panels[i].material, expected[i]) << i;
    EXPECT_EQ(project.cabinets[0].materials.faces, "Blanc 19");
    EXPECT_EQ(family_material(project, CabinetSelection::All, 0, PartFamily::Worktops), "Chêne clair 19");

    // Without a worktop the query returns no value, which differs from an empty name.
    project.panels.clear();
    EXPECT_FALSE(family_material(project, CabinetSelection::All, 0, PartFamily::Worktops));
}

TEST_F(BulkEdits, PlinthRunsFollowBaseTallAndWholeProjectEdits) {
    // By height and elevation these are a base unit, a wall unit and a tall unit, in that order.
    project.cabinets = {cabinet(1, 720, 0), cabinet(2, 700, 1400), cabinet(3, 2200, 0)};
    Plinth run;
    run.material = "Blanc 19";
    project.plinths = {run, run};

    // Plinth runs belong to no cabinet. An edit of the wall units must leave them alone and count
    // only cabinet 2. The new name is stored although the library has no such board.
    EXPECT_EQ(apply_family_material(project, CabinetSelection::WallUnits, 0, PartFamily::Plinth, "Alu", false), 1u);
    EXPECT_EQ(project.plinths[0].material, "Blanc 19");
    EXPECT_EQ(project.cabinets[1].materials.plinth, "Alu");

    // Two plinth runs and one base unit.
    EXPECT_EQ(apply_family_material(project, CabinetSelection::BaseUnits, 0, PartFamily::Plinth, "Inox", false), 3u);
    EXPECT_EQ(project.plinths[0].material, "Inox");
    EXPECT_EQ(project.plinths[1].material, "Inox");
    EXPECT_EQ(project.cabinets[2].materials.plinth, "Blanc 19");
    EXPECT_EQ(family_material(project, CabinetSelection::BaseUnits, 0, PartFamily::Plinth), "Inox");
    // No cabinet has id 7, so there is no answer, even though the project still holds plinth runs.
    EXPECT_FALSE(family_material(project, CabinetSelection::Selected, 7, PartFamily::Plinth));
}

TEST_F(BulkEdits, CarcassCountsTheBodyChangesAndSetsTheDrawerInteriors) {
    project.cabinets = {cabinet(1, 720, 0), cabinet(2, 720, 0)};
    // The second body is already oak, so only the first cabinet counts as changed. The drawer
    // interiors are still set in both, which shows that the count follows the body alone.
    project.cabinets[1].materials.body = "Chêne clair 19";
    EXPECT_EQ(
        apply_family_material(project, CabinetSelection::BaseUnits, 0, PartFamily::Carcass, "Chêne clair 19", false),
        1u);
    for (const Cabinet& c : project.cabinets) {
        EXPECT_EQ(c.materials.body, "Chêne clair 19");
        EXPECT_EQ(c.materials.drawer_inner, "Chêne clair 19");
        EXPECT_EQ(c.materials.faces, "Blanc 19");
        EXPECT_FALSE(c.edges.body_front);  // no re-matching asked
    }
    EXPECT_EQ(apply_family_material(project, CabinetSelection::All, 0, PartFamily::Back, "Verre", false), 2u);
    EXPECT_EQ(family_material(project, CabinetSelection::All, 0, PartFamily::Back), "Verre");
    EXPECT_EQ(family_material(project, CabinetSelection::All, 0, PartFamily::Carcass), "Chêne clair 19");

    // The last argument asks for edge matching. It covers the whole cabinet, not just the fronts:
    // the oak body set earlier gets its front band too, and cabinet 1, outside the selection, gets
    // none.
    EXPECT_EQ(apply_family_material(project, CabinetSelection::Selected, 2, PartFamily::Fronts, "Chêne clair 19", true),
              1u);
    EXPECT_EQ(project.cabinets[1].edges.faces, "Chant ABS chêne clair 2mm");
    EXPECT_EQ(project.cabinets[1].edges.body_front, "Chant ABS chêne clair 2mm");
    EXPECT_FALSE(project.cabinets[0].edges.faces);
}

TEST_F(BulkEdits, MatchesCatalogueBandsAndCopiesThemIntoTheLibrary) {
    // Faces stay white while the body is oak, so the test shows which board each band follows: the
    // fronts band follows the faces, the other three the body.
    Cabinet c = cabinet(1, 720, 0);
    c.materials.body = "Chêne clair 19";
    c.edges.faces = "Chant blanc";
    project.cabinets = {c};

    EXPECT_TRUE(match_cabinet_edges(project, 1).empty());
    const EdgeStyle& edges = project.cabinets[0].edges;
    // The existing white band is replaced by the 2 mm catalogue band, though its colour already
    // fits.
    EXPECT_EQ(edges.faces, "Chant ABS blanc 2mm");
    EXPECT_EQ(edges.body_front, "Chant ABS chêne clair 2mm");
    EXPECT_EQ(edges.inner, "Chant ABS chêne clair 1mm");
    EXPECT_EQ(edges.hidden, "Chant ABS chêne clair 0.45mm");
    const std::vector<std::string> added = {"Chant blanc", "Chant ABS blanc 2mm", "Chant ABS chêne clair 2mm",
                                            "Chant ABS chêne clair 1mm", "Chant ABS chêne clair 0.45mm"};
    EXPECT_EQ(edge_names(project.library), added);
    // Index 1 is the first copied band. Its price is taken over unconverted, since market and
    // library both use euros.
    EXPECT_EQ(project.library.edges[1].price_per_m, 0.85);

    // Matching again adds nothing; an unknown cabinet changes nothing.
    const Project before = project;
    EXPECT_TRUE(match_cabinet_edges(project, 1).empty());
    EXPECT_TRUE(match_cabinet_edges(project, 42).empty());
    EXPECT_EQ(project, before);

    // A hidden thickness of 0 leaves the hidden edges bare: the empty name.
    project.library.edge_matching.hidden = 0;
    match_cabinet_edges(project, 1);
    // An unset band would not equal the empty string, so this tells "bare" from "not chosen".
    EXPECT_EQ(project.cabinets[0].edges.hidden, "");
}

TEST_F(BulkEdits, KeepsOrClearsBandsWhenNothingMatches) {
    // Three cabinets start with the same bands and differ only in their board: one that is never
    // banded, one without a matching catalogue band, and one missing from the library.
    Cabinet glass = cabinet(1, 720, 0, "Verre");
    glass.edges = {"Chant blanc", "Chant blanc", false, false, "Chant blanc", "Chant blanc"};
    Cabinet red = cabinet(2, 720, 0, "Rouge vif");
    red.edges = glass.edges;
    Cabinet unknown = cabinet(3, 720, 0, "Hors bibliothèque");
    unknown.edges = glass.edges;
    project.cabinets = {glass, red, unknown};

    EXPECT_TRUE(match_cabinet_edges(project, 1).empty());
    EXPECT_EQ(project.cabinets[0].edges, (EdgeStyle{}));  // glass is never banded

    const std::string warning =
        "Pas de chant assorti à « Rouge vif » au catalogue : chant « Chant blanc » conservé. Ajoutez un chant de "
        "même décor dans Matériaux → Chants.";
    // Several edges of the cabinet use this red board, yet the decor is reported once.
    EXPECT_EQ(match_cabinet_edges(project, 2), std::vector<std::string>{warning});
    EXPECT_EQ(project.cabinets[1].edges, glass.edges);  // a bandable decor keeps its bands

    // With a board the library does not know, nothing can be matched: the bands stay and no
    // warning is given.
    EXPECT_TRUE(match_cabinet_edges(project, 3).empty());
    EXPECT_EQ(project.cabinets[2].edges, glass.edges);
    EXPECT_EQ(edge_names(project.library), std::vector<std::string>{"Chant blanc"});
}

TEST_F(BulkEdits, RoleEditsRematchEdgesOnlyForFrontsBodyAndEverything) {
    Cabinet first = cabinet(1, 720, 0);
    first.edges.faces = "Chant blanc";
    Cabinet second = first;
    second.id = 2;
    project.cabinets = {first, second};

    // True with id 0 addresses the whole project; false addresses the one cabinet with the given
    // id. A back has no visible band to follow, so the edges must stay as they were.
    const RoleResult back = apply_material_role(project, true, 0, MaterialRole::Back, "Rouge vif");
    EXPECT_EQ(back.changed, 2u);
    EXPECT_TRUE(back.warnings.empty());
    EXPECT_EQ(project.cabinets[0].edges, first.edges);

    // Both cabinets give the same warning: it is listed once.
    const RoleResult fronts = apply_material_role(project, true, 0, MaterialRole::Fronts, "Rouge vif");
    EXPECT_EQ(fronts.changed, 2u);
    ASSERT_EQ(fronts.warnings.size(), 1u);
    EXPECT_NE(fronts.warnings[0].find("« Rouge vif »"), std::string::npos);

    // Only cabinet 2 is edited. Cabinet 1 keeps the white body band it received when the fronts
    // edit matched the whole cabinet.
    const RoleResult body = apply_material_role(project, false, 2, MaterialRole::Body, "Chêne clair 19");
    EXPECT_EQ(body.changed, 1u);
    EXPECT_EQ(project.cabinets[1].edges.body_front, "Chant ABS chêne clair 2mm");
    EXPECT_EQ(project.cabinets[0].edges.body_front, "Chant ABS blanc 2mm");  // from the fronts edit

    // With automatic matching off, only materials change. Matching would have turned the fronts
    // band into "Chant ABS blanc 2mm"; "Chant blanc" is still there because red found no match
    // earlier. The count is per cabinet, not per role.
    project.library.edge_matching.auto_match = false;
    const RoleResult manual = apply_material_role(project, true, 0, MaterialRole::Everything, "Blanc 19");
    EXPECT_EQ(manual.changed, 2u);
    EXPECT_TRUE(manual.warnings.empty());
    EXPECT_EQ(project.cabinets[0].edges.faces, "Chant blanc");

    EXPECT_EQ(apply_material_role(project, false, 9, MaterialRole::Fronts, "Verre").changed, 0u);
}

TEST(AddCatalogueEdgeBand, ConvertsThePriceIntoTheLibraryCurrency) {
    struct Case {
        Currency currency;
        MarketRegion market;
        double price;
        double expected;
    };
    // The market sets the currency of the incoming price: euros for France, dollars for the USA.
    // Conversion passes through the euro and rounds to three decimals, as in 0.48 × 0.85 = 0.408.
    // When both currencies agree the price is left unrounded: 0.4567 stays as it is.
    const Case cases[] = {
        {Currency::Gbp, MarketRegion::France, 0.48, 0.408},
        {Currency::Gbp, MarketRegion::Usa, 1.95, 1.507},  // 1.95 × 0.85 ÷ 1.1
        {Currency::Eur, MarketRegion::France, 0.4567, 0.4567},
        {Currency::Usd, MarketRegion::Usa, 1.2345, 1.2345},
        {Currency::Eur, MarketRegion::Usa, 1.1, 1.0},
        {Currency::Usd, MarketRegion::France, 1.0, 1.1},
        {Currency::Chf, MarketRegion::France, 0.85, 0.808},  // 0.8075 rounds up
    };
    for (const Case& c : cases) {
        MaterialLibrary library;
        library.pricing.currency = c.currency;
        EdgeMaterial band;
        band.name = "Chant";
        band.price_per_m = c.price;
        add_catalogue_edge_band(library, c.market, band);
        ASSERT_EQ(library.edges.size(), 1u);
        EXPECT_NEAR(library.edges[0].price_per_m, c.expected, 1e-12) << static_cast<int>(c.currency);
    }

    MaterialLibrary library;
    EdgeMaterial a, b;
    a.name = "A";
    b.name = "B";
    library.edges = {a, b};
    // The library holds its own copy of B, so this changes only the band about to be added. A band
    // with a known name replaces the old one in place: still two bands, B still second.
    b.thickness = 2;
    add_catalogue_edge_band(library, MarketRegion::France, b);
    ASSERT_EQ(library.edges.size(), 2u);
    EXPECT_EQ(library.edges[1].thickness, 2);
}

TEST(DistanceAlongWall, ProjectsThePointOnTheWallsDirection) {
    Room room;
    room.width = 4000;
    room.depth = 3000;
    // Distances are not limited to the wall, hence -50. Walls 0 and 1 read the point's first and
    // second coordinate directly; the opposite walls run the other way, so wall 2 gives 4000 −
    // 1000 = 3000.
    EXPECT_DOUBLE_EQ(distance_along_wall(room, 0, -50, 700), -50);
    EXPECT_DOUBLE_EQ(distance_along_wall(room, 1, 3500, 1200), 1200);
    EXPECT_DOUBLE_EQ(distance_along_wall(room, 2, 1000, 2500), 3000);
    // An index past the last wall is accepted and measured back along the depth: 3000 − 1000 =
    // 2000.
    EXPECT_DOUBLE_EQ(distance_along_wall(room, 7, 0, 1000), 2000);
}

}  // namespace
}  // namespace vq
