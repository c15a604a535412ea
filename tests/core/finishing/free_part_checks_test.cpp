/*
 * Exercises the checks and builders for free parts: cut-outs turned into machining, findings about
 * edge bands and board thickness, the search for the worktop that carries a hob, and the members
 * of a framed panel. The thickness checks report through a findings vector that the caller
 * supplies, and the edge check also writes its results into the parts. Some tests therefore change
 * a part between calls and clear the findings, so that each call is judged alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "construction/free_part_helpers.h"
#include "kitchen_fixtures.h"

namespace vq {
namespace free_part_checks_test {

const std::vector<Point2> contour = {{0, 0}, {600, 0}, {600, 400}, {0, 400}};

TEST(FreePartChecks, CutoutsBecomeMachiningOrFailWhole) {
    // A circle is given by its centre and diameter, a rectangle by its centre and its size along u
    // and v.
    const std::vector<Cutout> good = {{Cutout::Circle{100, 100, 35}}, {Cutout::Rect{300, 200, 100, 50}}};
    const auto machining = check_drillings_and_cutouts(good, contour, 19);
    // The result must hold a value before it is dereferenced below, so a failure has to stop the
    // test here.
    ASSERT_TRUE(machining);
    ASSERT_EQ(machining->size(), 2u);
    const auto& drilling = std::get<Drilling>((*machining)[0]);
    EXPECT_EQ(drilling.label, "Perçage traversant");
    EXPECT_EQ(drilling.diameter, 35);
    // A through hole takes the part's thickness as its depth.
    EXPECT_EQ(drilling.depth, 19);
    const auto& cut = std::get<AreaMachining>((*machining)[1]);
    EXPECT_EQ(cut.label, "Découpe intérieure");
    // The machining starts at the rectangle's corner, not its centre: 300 − 100 / 2 = 250 and 200
    // − 50 / 2 = 175.
    EXPECT_EQ(cut.start_u, 250);
    EXPECT_EQ(cut.start_v, 175);
    EXPECT_EQ(cut.kind, 3);

    // One bad cut-out fails the whole list: the first case also holds a valid circle, yet no
    // partial result comes back. In the second, the radius of 17.5 takes the circle to u = 607.5,
    // past the contour's 600.
    const std::vector<std::vector<Cutout>> bad = {
        {{Cutout::Circle{100, 100, 35}}, {Cutout::Circle{100, 100, 0}}},  // diameter 0
        {{Cutout::Circle{590, 100, 35}}},                                  // crosses the contour
        {{Cutout::Rect{300, 200, 0, 50}}},
    };
    for (const auto& cutouts : bad) {
        const auto result = check_drillings_and_cutouts(cutouts, contour, 19);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().text, "Découpe intérieure invalide : elle doit rester dans la pièce.");
    }
    EXPECT_FALSE(check_drillings_and_cutouts(good, {}, 19));  // an empty contour holds nothing
}

BuiltPart part(std::string material, double length, double width, double thickness) {
    BuiltPart p;
    p.label = "Tablette";
    p.material = std::move(material);
    p.length = length;
    p.width = width;
    p.thickness = thickness;
    return p;
}

// Each band allowance is the band's thickness less the trim of 0.2, never below zero: 1.0 gives
// 0.8, 0.1 gives 0, and 2.2 gives 2. A band name that the library lacks also gives 0. The
// allowances are stored in the order haut, bas, gauche, droite.
TEST(FreePartChecks, EdgeThicknessAppliedAndTooThick) {
    MaterialLibrary library;
    library.edge_trim = 0.2;
    library.recut_oversize = 14;
    for (const auto& [name, thickness] : {std::pair{"Chant 1", 1.0}, {"Chant 0.1", 0.1}, {"Chant 2", 2.2}}) {
        EdgeMaterial band;
        band.name = name;
        band.thickness = thickness;
        library.edges.push_back(band);
    }
    PanelMaterial recut;
    recut.name = "Plaqué chêne 19mm";
    recut.thickness = 19;
    recut.recut = true;
    library.panels = {recut};
    std::vector<BuiltPart> parts = {part("Plaqué chêne 19mm", 600, 3, 19)};
    parts[0].edges.haut = "Chant 1";
    parts[0].edges.bas = "Chant 0.1";
    parts[0].edges.gauche = "Chant 2";  // 2 mm applied on a 3 mm side: more than half
    parts[0].edges.droite = "Inconnu";
    parts[0].zone = 4;  // the part's report reference goes with its finding
    std::vector<BilanFinding> findings;
    // The 7 passed here comes back as the finding's object_id.
    check_edge_thickness(parts, 7, library, findings);
    EXPECT_NEAR(parts[0].band_allowance[0], 0.8, 1e-12);
    EXPECT_EQ(parts[0].band_allowance[1], 0);
    EXPECT_NEAR(parts[0].band_allowance[2], 2, 1e-12);
    EXPECT_EQ(parts[0].band_allowance[3], 0);
    EXPECT_EQ(parts[0].recut_oversize, 10);  // clamped to 10
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].message,
              "« Tablette » : chant gauche de 2 mm sur une cote de 3 mm (maximum la moitié, soit 1.5 mm). Choisissez "
              "un chant plus fin ou retirez-le.");
    EXPECT_EQ(findings[0].object_id, 7u);
    EXPECT_EQ(findings[0].zone, 4u);
    EXPECT_EQ(findings[0].level, BilanLevel::Error);

    parts[0].width = 4;  // exactly half: no finding
    // Excluding the part also removes its recut oversize: the second call overwrites the 10 left
    // by the first with 0.
    parts[0].excluded = true;
    findings.clear();
    check_edge_thickness(parts, 7, library, findings);
    EXPECT_TRUE(findings.empty());
    EXPECT_EQ(parts[0].recut_oversize, 0);
}

TEST(FreePartChecks, PartThicknessReportedOncePerPair) {
    PanelMaterial board;
    board.name = "Mélaminé blanc 19mm";
    board.thickness = 19;
    const std::vector<PanelMaterial> panels = {board};
    // The first two parts share one board and one thickness, so they give a single finding, which
    // carries the first part's zone. The third is only 0.04 mm off the board's 19 mm and is
    // accepted; the fourth names a material that is not in the list and is skipped.
    std::vector<BuiltPart> parts = {part(board.name, 500, 300, 18), part(board.name, 400, 300, 18),
                                    part(board.name, 400, 300, 18.96), part("Inconnu", 400, 300, 5)};
    parts[0].zone = 2;
    std::vector<BilanFinding> findings;
    check_part_thickness(parts, 3, panels, findings);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].message,
              "Tablette : pièce de 18 mm d'épaisseur dans « Mélaminé blanc 19mm », panneau de 19 mm. Choisissez un "
              "panneau de 18 mm ou donnez à la pièce l'épaisseur du panneau.");
    EXPECT_EQ(findings[0].zone, 2u);
    findings.clear();
    check_part_thickness(parts, 3, {}, findings);
    EXPECT_TRUE(findings.empty());
}

// The hob's top is at 860 + 50 = 910. Its cut-out is centred in its 590 × 520 outline, so it spans
// x 1015..1575 and z 35..525, inside the 3000 × 600 worktop.
TEST(FreePartChecks, SupportingWorktopCarriesTheCutout) {
    Appliance hob = test::appliance(ApplianceKind::Hob, 590, 520, 50, {1000, 860, 20});
    hob.cutout = {{560, 490}};
    BuiltPart top;
    top.role = PartRole::FreePanelPart;
    top.origin = {0, 870, 0};
    top.length_axis = {1, 0, 0};
    top.width_axis = {0, 0, 1};
    top.length = 3000;
    top.width = 600;
    top.thickness = 38;  // the normal points down: the part's top is at 870
    std::vector<BuiltPart> parts = {top};
    // Captures by reference, so the later changes to the part's length and the hob's cut-out take
    // effect in the next call. The argument raises the whole element, and with it the worktop.
    const auto carried = [&](double element_y) {
        const PlacedParts element{parts, {0, element_y, 0}, 0};
        return find_supporting_worktop(hob, std::span{&element, 1});
    };
    // The pair holds the index of the element, then that of the part within it.
    EXPECT_EQ(carried(0), (std::pair<std::size_t, std::size_t>{0, 0}));
    EXPECT_TRUE(carried(50));   // top 920: exactly 10 mm over the hob's top (910)
    EXPECT_FALSE(carried(51));  // 11 mm over
    // The piece now ends at x = 1200, short of the cut-out's far side at 1575.
    parts[0].length = 1200;     // the cut-out leaves the piece
    EXPECT_FALSE(carried(0));
    hob.cutout.reset();
    // The full length is restored, so the missing cut-out is the only reason left for finding no
    // worktop.
    parts[0].length = 3000;
    EXPECT_FALSE(carried(0));
}

TEST(FreePartChecks, StructureMembers) {
    SimplePanel panel;
    panel.id = 12;
    panel.name = "Porte vitrée";
    PanelMaterial oak;
    oak.name = "Chêne massif 22mm";
    oak.grain = true;
    oak.excluded = true;
    const std::vector<PanelMaterial> panels = {oak};
    // The frame gives an origin and two axes, here X and Y. A member's offsets run along these
    // axes, and its last argument runs along their normal, Z.
    const StructureFrame frame{{10, 20, 0}, {1, 0, 0}, {0, 1, 0}};
    std::vector<BuiltPart> parts;
    add_structure_part(panel, parts, panels, frame, "traverse-basse", "Traverse basse", oak.name, 50, 0, false, 400,
                       60, 22, 3);
    add_structure_part(panel, parts, panels, frame, "montant-gauche", "Montant gauche", "Inconnu", 0, 0, true, 700, 50,
                       22, 0);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].id, "2000012/traverse-basse");
    EXPECT_EQ(parts[0].label, "Porte vitrée \u2013 Traverse basse");
    // 10 + 50 along X, 20 + 0 along Y, and 3 along the normal.
    EXPECT_EQ(parts[0].origin, (std::array<double, 3>{60, 20, 3}));
    EXPECT_TRUE(parts[0].excluded);
    EXPECT_EQ(parts[0].grain, 1);
    // The panel's id 12 is offset by 2,000,000, as in the part's id above; free_panel_finding
    // below applies the same offset.
    EXPECT_EQ(parts[0].cabinet_id, 2'000'012u);
    // A vertical member starts at the top of its run and points down its length.
    EXPECT_EQ(parts[1].origin, (std::array<double, 3>{10, 720, 0}));
    // Negative zero compares equal to zero, so only the −1 matters here.
    EXPECT_EQ(parts[1].length_axis, (std::array<double, 3>{-0.0, -1, -0.0}));
    EXPECT_EQ(parts[1].width_axis, (std::array<double, 3>{1, 0, 0}));
    // "Inconnu" matches no panel, so the member is still built, but not excluded and with grain 0.
    EXPECT_FALSE(parts[1].excluded);
    EXPECT_EQ(parts[1].grain, 0);

    // Start positions are rounded to a thousandth: 10.00049 becomes 10 and 20.0006 becomes 20.001.
    const AreaMachining rebate = infill_rebate(8, 10.00049, 20.0006, 300, 500);
    EXPECT_EQ(rebate.label, "Feuillure de remplissage");
    EXPECT_DOUBLE_EQ(rebate.start_u, 10);
    EXPECT_DOUBLE_EQ(rebate.start_v, 20.001);
    EXPECT_EQ(rebate.kind, 1);
    const BilanFinding finding = free_panel_finding(12, "Trop grand");
    EXPECT_EQ(finding.object_id, 2'000'012u);
    EXPECT_EQ(finding.level, BilanLevel::Error);
}

}  // namespace free_part_checks_test
}  // namespace vq
