/*
 * Checks how a panel's shape becomes a counter-clockwise outline, or an error text when its values
 * cannot be made. The outline lies in the panel's own frame, x along the length and y along the
 * width, with corner 0 at (0, 0), 1 at the far end of the length, 2 diagonally opposite and 3 at
 * (0, width). Simple shapes go through panel_outline, corner treatments and edge notches through
 * validate_shape_spec, and panel_plan_outline then places the result in the room. Most tests walk
 * a table of cases and compare points and messages exactly, so a change of vertex order, starting
 * point or French wording fails them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "finishing/free_panel_shape.h"
#include "finishing/run_pieces.h"
#include "format/language.h"

namespace vq {
namespace free_panel_shape_test {

using Points = std::vector<Point2>;

// Wraps a ShapeSpec in a PanelShape. The corners are given in the order 0 to 3; notches and
// cut-outs default to none.
PanelShape custom(std::array<CornerTreatment, 4> corners, std::vector<EdgeNotch> notches = {},
                  std::vector<Cutout> cutouts = {}) {
    return {ShapeSpec{corners, std::move(notches), std::move(cutouts)}};
}

// A default treatment leaves the corner as a single point of the outline. It is not the same as a
// treatment of size zero, which is refused.
const CornerTreatment square{};

struct OutlineCase {
    const char* what;
    PanelShape shape;
    double length;
    double width;
    Points outline;  // empty: no outline expected
};

TEST(FreePanelOutline, ShapesGiveTheirCounterClockwisePolygon) {
    // Cut-outs alone do not change the contour, so that case expects none, while a trapezoid as
    // wide as the panel still yields its four points. The polygon 5e-7 past the box is accepted
    // and the one 1e-5 past it, in the next test, is refused: the tolerance lies between the two.
    // The notch at 300, 100 wide, opens from 250 to 350, so its position is that of its centre.
    const std::vector<OutlineCase> cases = {
        {"rectangle", {PanelShape::Rect{}}, 600, 400, {}},
        {"square corners and a cut-out only", custom({square, square, square, square}, {}, {{Cutout::Circle{100, 100, 35}}}),
         600, 400, {}},
        // The run (100, 0), (0, 50) is reversed: (0, 50) is nearer to corner 3 (0, 400).
        {"chamfer of corner 0", {PanelShape::Chamfer{0, 100, 50}}, 600, 400,
         {{0, 50}, {100, 0}, {600, 0}, {600, 400}, {0, 400}}},
        {"corner cut of corner 2", {PanelShape::CornerCut{2, 100, 50}}, 600, 400,
         {{0, 0}, {600, 0}, {600, 350}, {500, 350}, {500, 400}, {0, 400}}},
        {"trapezoid as wide as the panel", {PanelShape::Trapezoid{400}}, 600, 400,
         {{0, 0}, {600, 0}, {600, 400}, {0, 400}}},
        {"trapezoid", {PanelShape::Trapezoid{250}}, 600, 400, {{0, 0}, {600, 0}, {600, 250}, {0, 400}}},
        {"notch", {PanelShape::Notch{300, 100, 50}}, 600, 400,
         {{0, 0}, {250, 0}, {250, 50}, {350, 50}, {350, 0}, {600, 0}, {600, 400}, {0, 400}}},
        {"polygon just past the box", {PanelShape::Polygon{{{0, 0}, {600 + 5e-7, 0}, {0, 400}}}}, 600, 400,
         {{0, 0}, {600 + 5e-7, 0}, {0, 400}}},
        {"clockwise polygon comes back reversed", {PanelShape::Polygon{{{0, 0}, {0, 400}, {600, 0}}}}, 600, 400,
         {{600, 0}, {0, 400}, {0, 0}}},
    };
    for (const OutlineCase& c : cases) {
        // The result has two levels: it is false when the shape is refused, and when it is
        // accepted it holds an optional that is empty for a plain rectangle.
        const auto outline = panel_outline(c.shape, c.length, c.width);
        ASSERT_TRUE(outline) << c.what << ": " << outline.error();
        if (c.outline.empty()) {
            EXPECT_FALSE(outline->has_value()) << c.what;
        } else {
            ASSERT_TRUE(outline->has_value()) << c.what;
            // Order and starting vertex count too. A clockwise polygon is turned round as a whole,
            // so it then starts at what was its last point.
            EXPECT_EQ(**outline, c.outline) << c.what;
        }
    }
}

struct RefusedCase {
    const char* what;
    PanelShape shape;
    double length;
    double width;
    std::string error;
};

// The bounds are strict where material would vanish: a cut of 600 on a length of 600 and a notch
// of 400 in a width of 400 are both refused. This simple notch may not touch a corner either:
// centred at 50 and 100 wide, it spans 0 to 100. Notches of a ShapeSpec may do so.
TEST(FreePanelOutline, InvalidValuesAreRefusedWithTheirText) {
    // Comparisons with NaN are false, so a check written to reject bad values would let it
    // through; it has to be written to accept good ones.
    const double nan = std::nan("");
    const std::string corner = "Découpe d'angle invalide : elle doit être plus petite que le panneau.";
    const std::string notch = "Encoche invalide : elle doit rester à l'intérieur du bord.";
    const std::string crossing = "Le contour se recoupe : il doit être un polygone simple.";
    const std::vector<RefusedCase> cases = {
        {"corner cut as long as the panel", {PanelShape::CornerCut{0, 600, 50}}, 600, 400, corner},
        {"chamfer of corner 4", {PanelShape::Chamfer{4, 10, 10}}, 600, 400, corner},
        {"corner cut of a panel of zero width", {PanelShape::CornerCut{1, 10, 10}}, 600, 0, corner},
        {"chamfer of no size", {PanelShape::Chamfer{1, nan, 10}}, 600, 400, corner},
        {"trapezoid wider than the panel", {PanelShape::Trapezoid{400.5}}, 600, 400,
         "Largeur d'extrémité invalide (0 < largeur ≤ W)."},
        {"trapezoid of zero end", {PanelShape::Trapezoid{0}}, 600, 400, "Largeur d'extrémité invalide (0 < largeur ≤ W)."},
        {"notch touching the end", {PanelShape::Notch{50, 100, 50}}, 600, 400, notch},
        {"notch as deep as the panel", {PanelShape::Notch{300, 100, 400}}, 600, 400, notch},
        {"polygon of two points", {PanelShape::Polygon{{{0, 0}, {600, 0}}}}, 600, 400,
         "Un contour libre demande au moins 3 sommets."},
        {"polygon out of the box", {PanelShape::Polygon{{{0, 0}, {600.00001, 0}, {0, 400}}}}, 600, 400,
         "Le contour dépasse la boîte L × W du panneau."},
        {"self-crossing polygon", {PanelShape::Polygon{{{0, 0}, {600, 400}, {600, 0}, {0, 200}}}}, 600, 400, crossing},
        {"polygon with a value that is no number", {PanelShape::Polygon{{{0, 0}, {nan, 0}, {0, 400}}}}, 600, 400,
         crossing},
    };
    for (const RefusedCase& c : cases) {
        const auto outline = panel_outline(c.shape, c.length, c.width);
        // The error can only be read from a failed result, so the test stops here if the shape was
        // accepted.
        ASSERT_FALSE(outline) << c.what;
        EXPECT_EQ(outline.error(), c.error) << c.what;
    }
}

TEST(FreePanelOutline, RoundedCornerSegmentsKeepTheChordWithinATenth) {
    // n = ceil((π/2) / (2·acos(1 − 0.1/r))), bounded to 6..2048; 6 for r ≤ 0.1.
    const std::vector<std::pair<double, std::size_t>> cases = {{0.1, 6}, {10, 6}, {50, 13}, {100, 18}, {1000, 56}};
    for (const auto& [r, segments] : cases) {
        const auto outline = validate_shape_spec(
            ShapeSpec{{CornerTreatment{CornerTreatment::Radius{r}}, square, square, square}, {}, {}}, 3000, 3000);
        ASSERT_TRUE(outline) << r;
        // An arc of n segments has n + 1 points: 13 segments for r = 50 make 17 points in all.
        EXPECT_EQ(outline->points.size(), segments + 1 + 3) << r;  // the arc's points and three square corners
        // Corner 0 is reached along Bas: P1 = (0, r), P2 = (r, 0), centre (r, r).
        ASSERT_EQ(outline->elements.size(), 6u) << r;
        // The elements keep the curve as a true arc instead of chords. Both of its end points come
        // first and the arc follows them; the three square corners make up the six.
        EXPECT_EQ(outline->elements[0], (ContourElement{ContourElement::Point{0, r}})) << r;
        EXPECT_EQ(outline->elements[1], (ContourElement{ContourElement::Point{r, 0}})) << r;
        EXPECT_EQ(outline->elements[2], (ContourElement{ContourElement::Arc{r, r, r}})) << r;
    }
}

// Corners 0 and 1 share a side of 600. Two chamfers of 300 use it up exactly and are accepted;
// adding 0.00001 to one of them is already an overlap.
TEST(FreePanelOutline, CornerTreatmentsMayMeetButNotOverlap) {
    const CornerTreatment chamfer_300{CornerTreatment::Chamfer{300, 100}};
    EXPECT_TRUE(validate_shape_spec(ShapeSpec{{chamfer_300, chamfer_300, square, square}, {}, {}}, 600, 400));
    const CornerTreatment inset{CornerTreatment::Inset{300.00001, 100}};
    const auto overlapping = validate_shape_spec(ShapeSpec{{chamfer_300, inset, square, square}, {}, {}}, 600, 400);
    ASSERT_FALSE(overlapping);
    EXPECT_EQ(overlapping.error(), "Les traitements de deux coins se chevauchent sur un bord.");
    // A radius of zero is an error, not another way to ask for a square corner.
    const auto zero = validate_shape_spec(ShapeSpec{{CornerTreatment{CornerTreatment::Radius{0}}, square, square, square}, {}, {}},
                                          600, 400);
    ASSERT_FALSE(zero);
    EXPECT_EQ(zero.error(), "Traitement de coin invalide : ses cotes doivent être positives.");
    // On a panel of zero width any rounded corner overlaps.
    EXPECT_FALSE(validate_shape_spec(ShapeSpec{{CornerTreatment{CornerTreatment::Radius{5}}, square, square, square}, {}, {}},
                                     600, 0));
}

TEST(FreePanelOutline, NotchesAreWalkedFromTheirCorner) {
    // Bas is walked from corner 3 (0, 400) towards corner 0: `at` 100 lies at 300 along the walk.
    const auto outline =
        validate_shape_spec(ShapeSpec{{square, square, square, square}, {{PanelEdge::Bas, 100, 50, 20}}, {}}, 600, 400);
    ASSERT_TRUE(outline);
    // The centre at 300 along the walk gives a notch from 275 to 325, that is y from 125 down to
    // 75, cut 20 deep into x. The outline still starts at corner 0, and the notch comes after
    // corner 3.
    EXPECT_EQ(outline->points, (Points{{0, 0}, {600, 0}, {600, 400}, {0, 400}, {0, 125}, {20, 125}, {20, 75}, {0, 75}}));

    // Touching notches, and a notch as wide as its side, are accepted.
    EXPECT_TRUE(validate_shape_spec(
        ShapeSpec{{square, square, square, square}, {{PanelEdge::Gauche, 150, 100, 20}, {PanelEdge::Gauche, 50, 100, 20}}, {}},
        600, 400));
    // Centred at 200 and 400 wide, the notch takes the whole side from corner to corner.
    EXPECT_TRUE(
        validate_shape_spec(ShapeSpec{{square, square, square, square}, {{PanelEdge::Bas, 200, 400, 20}}, {}}, 600, 400));
}

// Notches from opposite sides whose spans overlap and whose depths reach
// across the part cut it in two: refused, even where they only touch.
TEST(FreePanelOutline, OppositeNotchesThatMeetAcrossThePartAreRefused) {
    // The messages follow the current language, and the expected texts are French; the override
    // lasts as long as this object.
    const LanguageOverride french(Language::French);
    struct Case {
        PanelEdge first, second;
        // One depth serves both notches, and both are 100 wide.
        double first_at, second_at, depth;
        bool accepted;
    };
    // Gauche and Droite face each other across the width of 600: depths of 300 and 300 add up to
    // it and are refused. Haut and Bas face each other across 1000, where 499 twice leaves 2 mm
    // and is accepted. Notches at 400 and 600 span 350 to 450 and 550 to 650, clear of each other,
    // which holds only because both positions are measured from the same end, whatever way each
    // side is walked.
    const Case cases[] = {
        {PanelEdge::Gauche, PanelEdge::Droite, 500, 500, 200, true},
        {PanelEdge::Gauche, PanelEdge::Droite, 500, 500, 300, false},  // the two meet
        {PanelEdge::Gauche, PanelEdge::Droite, 500, 500, 400, false},  // they overlap
        {PanelEdge::Gauche, PanelEdge::Droite, 400, 600, 400, true},   // side by side: the part holds together
        {PanelEdge::Haut, PanelEdge::Bas, 300, 300, 500, false},
        {PanelEdge::Haut, PanelEdge::Bas, 300, 300, 499, true},
    };
    for (const Case& c : cases) {
        const auto outline =
            validate_shape_spec(ShapeSpec{{square, square, square, square},
                                          {{c.first, c.first_at, 100, c.depth}, {c.second, c.second_at, 100, c.depth}},
                                          {}},
                                1000, 600);
        EXPECT_EQ(outline.has_value(), c.accepted) << c.first_at << " " << c.depth;
        // The check above does not stop the test, so reading the error of an outline wrongly
        // accepted has to be avoided here.
        if (!c.accepted && !outline) {
            EXPECT_EQ(outline.error(), "Le contour se recoupe : réduisez les traitements de coins ou les encoches.");
        }
    }
}

struct NotchErrorCase {
    const char* what;
    ShapeSpec spec;
    std::string error;
};

TEST(FreePanelOutline, NotchErrorsNameTheSideAndProposeAnother) {
    const LanguageOverride french(Language::French);
    const CornerTreatment radius_50{CornerTreatment::Radius{50}};
    // All cases use a panel of 600 by 400. A side is proposed only if the notch fits there at the
    // same position: 450 centred at 300 spans 75 to 525 of a long side, but 400.01 centred at 200
    // starts at −0.005, so the first message proposes none. A radius of 50 at corner 2 shortens
    // both sides that meet there, Haut to 350 and Droite to 550. In the overlap case the spans are
    // 50 to 150 and 90 to 190.
    const std::vector<NotchErrorCase> cases = {
        {"wider than its side, fits on no long side either",
         {{square, square, square, square}, {{PanelEdge::Bas, 200, 400.01, 20}}, {}},
         "Le petit côté gauche (bas) mesure 400 mm : l'encoche de 400,01 mm ne tient pas."},
        {"wider than its side, fits on the long front side",
         {{square, square, square, square}, {{PanelEdge::Haut, 300, 450, 20}}, {}},
         "Le petit côté droit (haut) mesure 400 mm : l'encoche de 450 mm ne tient pas. Vouliez-vous le long côté avant "
         "(droite) ?"},
        {"wider than the length between rounded corners",
         {{square, square, radius_50, square}, {{PanelEdge::Haut, 200, 380, 20}}, {}},
         "Le petit côté droit (haut) n'a que 350 mm libres entre ses coins : l'encoche de 380 mm ne tient pas. "
         "Vouliez-vous le long côté avant (droite) ?"},
        {"as deep as the width", {{square, square, square, square}, {{PanelEdge::Gauche, 300, 100, 400}}, {}},
         "L'encoche de 400 mm de profondeur sur le long côté arrière (gauche) traverse la pièce (400 mm de matière). "
         "Réduisez sa profondeur."},
        {"overlapping another",
         {{square, square, square, square}, {{PanelEdge::Gauche, 100, 100, 20}, {PanelEdge::Gauche, 140, 100, 20}}, {}},
         "L'encoche du long côté arrière (gauche) sort de son bord ou en chevauche une autre : centre à 140 mm depuis la "
         "gauche, largeur 100 mm, bord utilisable de 0 à 600 mm. Déplacez son centre. Vouliez-vous le long côté avant "
         "(droite) ?"},
        // Droite is walked from corner 2: its span 50..600 along the walk is 0..550 in the frame of `at`.
        {"leaving its side past a rounded corner",
         {{square, square, radius_50, square}, {{PanelEdge::Droite, 540, 40, 20}}, {}},
         "L'encoche du long côté avant (droite) sort de son bord ou en chevauche une autre : centre à 540 mm depuis la "
         "gauche, largeur 40 mm, bord utilisable de 0 à 550 mm. Déplacez son centre. Vouliez-vous le long côté arrière "
         "(gauche) ?"},
        {"of zero width", {{square, square, square, square}, {{PanelEdge::Gauche, 100, 0, 20}}, {}},
         "Encoche invalide : sa largeur et sa profondeur doivent être positives."},
        // The notch of Haut, 550 deep, runs through the inset of corner 0.
        {"crossing a corner treatment",
         {{CornerTreatment{CornerTreatment::Inset{500, 300}}, square, square, square}, {{PanelEdge::Haut, 200, 100, 550}}, {}},
         "Le contour se recoupe : réduisez les traitements de coins ou les encoches."},
    };
    for (const NotchErrorCase& c : cases) {
        const auto outline = validate_shape_spec(c.spec, 600, 400);
        ASSERT_FALSE(outline) << c.what;
        EXPECT_EQ(outline.error(), c.error) << c.what;
        // The same spec wrapped in a PanelShape must give the same text, so panel_outline passes
        // the error on unchanged.
        EXPECT_EQ(panel_outline({c.spec}, 600, 400).error(), c.error) << c.what;
    }
    // A NaN position has to be reported as a notch off its side instead of slipping through the
    // range checks.
    const auto nowhere = validate_shape_spec(
        ShapeSpec{{square, square, square, square}, {{PanelEdge::Gauche, std::nan(""), 100, 20}}, {}}, 600, 400);
    ASSERT_FALSE(nowhere);
    // rfind with position 0 tests for a prefix. The rest of the message would contain the NaN as
    // text, which is not pinned down here.
    EXPECT_EQ(nowhere.error().rfind("L'encoche du long côté arrière (gauche) sort de son bord", 0), 0u) << nowhere.error();
}

// Whether a side is called long or short, and the end its positions are told from, depend on the
// panel's proportions. On 600 by 400 the same Gauche was a long side measured from the left.
TEST(FreePanelOutline, ReferenceWordsFollowThePanelsLongSide) {
    const LanguageOverride french(Language::French);
    // 400 long, 600 wide: Gauche is a short side measured from the front.
    const auto outline = validate_shape_spec(
        ShapeSpec{{square, square, square, square}, {{PanelEdge::Gauche, 100, 100, 20}, {PanelEdge::Gauche, 120, 100, 20}}, {}},
        400, 600);
    ASSERT_FALSE(outline);
    EXPECT_NE(outline.error().find("centre à 120 mm depuis l'avant"), std::string::npos) << outline.error();
}

TEST(FreePanelOutline, NotchHintNamesALongSideThatHoldsIt) {
    const LanguageOverride french(Language::French);
    // The arguments are length, width, side asked for, centre and notch width. The hint starts
    // with a space because it is appended straight after a finished sentence; when no side is
    // proposed it is empty and the message stays as it was.
    EXPECT_EQ(suggest_notch_side(600, 400, PanelEdge::Haut, 300, 100), " Vouliez-vous le long côté avant (droite) ?");
    // From a long side the hint goes to the opposite long side, never back to the one asked for.
    EXPECT_EQ(suggest_notch_side(600, 400, PanelEdge::Droite, 300, 100), " Vouliez-vous le long côté arrière (gauche) ?");
    // With the width longer than the length, Haut and Bas become the long sides, and the front one
    // is now Bas.
    EXPECT_EQ(suggest_notch_side(400, 600, PanelEdge::Gauche, 300, 100), " Vouliez-vous le long côté avant (bas) ?");
    EXPECT_EQ(suggest_notch_side(600, 400, PanelEdge::Haut, 580, 100), "");  // 630 > 600
    EXPECT_EQ(suggest_notch_side(600, 400, PanelEdge::Haut, 40, 100), "");   // starts at −10
}

TEST(FreePanelFootprint, ShapeOutlinePlacedInPlan) {
    SimplePanel panel;
    panel.length = 1000;
    panel.width = 600;
    panel.orientation = Orientation::HorizontalZ;
    panel.position = {50, 700, 20};
    // With HorizontalZ the length runs along z, from 20 to 1020, and the width along x, from 50 to
    // 650. The height of 700 plays no part. A plain rectangle still gets its four corners here,
    // though panel_outline gives none for it.
    EXPECT_EQ(panel_plan_outline(panel), (std::vector<PlanPoint>{{50, 20}, {50, 1020}, {650, 1020}, {650, 20}}));

    panel.length = 600;
    panel.width = 400;
    panel.orientation = Orientation::HorizontalX;
    panel.position = {10, 700, 20};
    panel.shape = {PanelShape::Chamfer{0, 100, 50}};
    // The shape's points are shifted by the position: (0, 50) becomes (10, 70) and (100, 0)
    // becomes (110, 20).
    EXPECT_EQ(panel_plan_outline(panel),
              (std::vector<PlanPoint>{{10, 70}, {110, 20}, {610, 20}, {610, 420}, {10, 420}}));
    panel.shape = {PanelShape::Notch{0, 100, 50}};  // refused: the rectangle stands in
    EXPECT_EQ(panel_plan_outline(panel), (std::vector<PlanPoint>{{10, 20}, {610, 20}, {610, 420}, {10, 420}}));
    panel.orientation = Orientation::SideY;
    // A panel standing on its side has no outline in plan, not even the rectangle that stood in
    // just before.
    EXPECT_FALSE(panel_plan_outline(panel));
}

TEST(FreePanelOutline, ContourElementsDropRepeats) {
    std::vector<ContourElement> elements = {{ContourElement::Point{0, 0}}, {ContourElement::Point{0, 0}},
                                            {ContourElement::Arc{1, 1, 1}}, {ContourElement::Point{0, 0}}};
    dedup_contour_elements(elements);
    // Only neighbours are compared: the second point goes, but the last one stays although it
    // equals the first, since the arc stands between them and the list is not treated as a ring.
    EXPECT_EQ(elements.size(), 3u);
}

}  // namespace free_panel_shape_test
}  // namespace vq
