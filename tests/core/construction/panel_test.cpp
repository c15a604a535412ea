/*
 * Checks the geometry of a single panel and the choice of handle for its front. The outline tests
 * give a part edge-band allowances and verify that cut_outline moves the matching edges inward and
 * that panel_bounding_size agrees with the result, including for chamfers, rounded corners and
 * degenerate outlines. Other tests cover how a point in space becomes a drilling in the part's own
 * coordinates and when a part counts as axis-aligned. The handle tests build a small zone tree and
 * follow the lookup from the front's own leaf to the cabinet and then the library.
 */
#include "construction/panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vq {
namespace panel_test {

BuiltPart rectangle(double length, double width) {
    BuiltPart part;
    part.id = "12/joue-gauche";
    part.length = length;
    part.width = width;
    part.thickness = 19;
    return part;
}

// Compares point by point, so the starting vertex and the direction of travel count, not just the
// shape. A size mismatch leaves this helper before any indexing, but the calling test carries on.
void expect_points(const std::vector<Point2>& actual, const std::vector<Point2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << i;
    }
}

// Indices into band_allowance, in its storage order. On the panel, haut is the edge x = length,
// bas is x = 0, gauche is y = 0 and droite is y = width.
enum { haut, bas, gauche, droite };

TEST(CutOutline, RectangleWithOneBandedEnd) {
    BuiltPart part = rectangle(600, 400);
    part.band_allowance[bas] = 2;
    expect_points(cut_outline(part), {{2, 0}, {600, 0}, {600, 400}, {2, 400}});
    EXPECT_EQ(panel_bounding_size(part), std::make_pair(598.0, 400.0));
    // The first two allowances shorten the length and the last two the width: 600 − 1 − 2 = 597
    // and 400 − 3 − 4 = 393.
    part.band_allowance = {1, 2, 3, 4};
    EXPECT_EQ(panel_bounding_size(part), std::make_pair(597.0, 393.0));
}

TEST(CutOutline, ShapedPartsWithoutBandsKeepTheirSize) {
    BuiltPart part = rectangle(600, 400);
    // The outline covers only 300 × 200 of the part. With no allowance the size still comes from
    // the part's length and width, not from the extent of the outline.
    part.outline = {{0, 0}, {300, 0}, {300, 200}, {0, 200}};
    EXPECT_EQ(panel_bounding_size(part), std::make_pair(600.0, 400.0));
    expect_points(cut_outline(part), part_outline(part));
}

TEST(CutOutline, ChamferFollowsTheBandAllRound) {
    // A 600 × 400 part with its corner (600, 400) cut off by a 45° chamfer.
    BuiltPart part = rectangle(600, 400);
    part.outline = {{0, 0}, {600, 0}, {600, 300}, {500, 400}, {0, 400}};
    part.band_allowance = {1, 1, 1, 1};
    // A slanted edge belongs to none of the four sides, so it takes a band only when all four
    // sides carry the same one.
    part.edges = {"ABS", "ABS", "ABS", "ABS"};
    const std::vector<Point2> inset = cut_outline(part);
    ASSERT_EQ(inset.size(), 5u);
    // The chamfer line x + y = 900 moves inward by 1 mm: x + y = 900 − √2.
    EXPECT_NEAR(inset[2].x + inset[2].y, 900 - std::sqrt(2.0), 1e-9);
    // The vertex (600, 300) is where the moved right edge and the moved chamfer cross: x = 599 and
    // y = 900 − √2 − 599, about 299.586. Shifting a 45° line by 1 mm changes x + y by √2, not by
    // 1.
    EXPECT_NEAR(inset[2].x, 599, 1e-9);
    EXPECT_NEAR(inset[3].y, 399, 1e-9);

    part.edges.droite = "PVC";  // different bands: the slanted edge stays in place
    // The straight edges still move, so the vertices slide along the unmoved chamfer: (600, 300)
    // becomes (599, 301).
    const std::vector<Point2> kept = cut_outline(part);
    EXPECT_NEAR(kept[2].x + kept[2].y, 900, 1e-9);
    EXPECT_NEAR(kept[2].x, 599, 1e-9);
    const auto [length, width] = panel_bounding_size(part);
    EXPECT_NEAR(length, 598, 1e-9);
    EXPECT_NEAR(width, 398, 1e-9);
}

TEST(CutOutline, ClockwiseAndCollinearOutlines) {
    BuiltPart part = rectangle(600, 400);
    // The inward side depends on the winding. If it were taken as counter-clockwise, the 5 mm
    // would be added outside the part instead of removed. The result keeps the order of the input.
    part.outline = {{0, 400}, {600, 400}, {600, 0}, {0, 0}};  // clockwise
    part.band_allowance = {0, 0, 5, 5};
    expect_points(cut_outline(part), {{0, 395}, {600, 395}, {600, 5}, {0, 5}});

    // Both edges at (300, 0) lie on one line and stay parallel once moved, so their crossing point
    // is undefined. The vertex must simply shift with them to (300, 2).
    part.outline = {{0, 0}, {300, 0}, {600, 0}, {600, 400}, {0, 400}};  // a vertex in the middle of an edge
    part.band_allowance = {0, 0, 2, 0};
    expect_points(cut_outline(part), {{0, 2}, {300, 2}, {600, 2}, {600, 400}, {0, 400}});

    part.outline = {{0, 0}, {600, 0}};  // two points: unchanged
    expect_points(cut_outline(part), {{0, 0}, {600, 0}});
    part.outline = std::vector<std::pair<double, double>>{};
    EXPECT_TRUE(cut_outline(part).empty());
    // An empty outline measures 0 × 0. It neither falls back to the 600 × 400 of the part nor
    // leaves unset limits in the result.
    EXPECT_EQ(panel_bounding_size(part), std::make_pair(0.0, 0.0));
}

// Whether two segments cross or touch, ends included.
bool segments_meet(Point2 a, Point2 b, Point2 c, Point2 d) {
    // The sign tells on which side of the line p–q the point r lies, and zero means on the line.
    // Two segments meet when each has its ends on different sides of the other, or an end on its
    // line.
    const auto side = [](Point2 p, Point2 q, Point2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 >= 0) != (d2 >= 0) || d1 == 0 || d2 == 0) && ((d3 >= 0) != (d4 >= 0) || d3 == 0 || d4 == 0);
}

// A 600 × 400 part with its corner (0, 0) rounded to r = 45.5 in 12 chords,
// a 1 mm band on the edge y = 0 only. The last chords meet that edge at a
// few degrees: the board's outline must not run back over itself (a loop
// a router would cut into the part), nor keep the curve past the cut line.
TEST(CutOutline, ARoundedCornerBesideOneBandedEdgeIsTrimmedAtTheCutLine) {
    BuiltPart part = rectangle(600, 400);
    constexpr double r = 45.5;
    constexpr double pi = 3.14159265358979323846;
    std::vector<std::pair<double, double>> outline;
    // Thirteen points make the twelve chords, each turning 90° / 12 = 7.5°. The three square
    // corners added afterwards continue in the same direction and close the outline.
    for (int i = 0; i <= 12; ++i) {
        const double a = pi + (pi / 2) * i / 12;  // from (0, r) round to (r, 0)
        outline.emplace_back(r + r * std::cos(a), r + r * std::sin(a));
    }
    for (const auto& corner : {std::pair{600.0, 0.0}, {600.0, 400.0}, {0.0, 400.0}}) outline.push_back(corner);
    part.outline = outline;
    // One band on one side means no common band, so the chords stay where they are while the edge
    // y = 0 moves to y = 1. The curve then has to be cut where it crosses that line.
    part.band_allowance[gauche] = 1;
    part.edges.gauche = "ABS 1 mm";
    const std::vector<Point2> cut = cut_outline(part);
    ASSERT_GE(cut.size(), 4u);
    for (std::size_t i = 0; i < cut.size(); ++i) {
        EXPECT_GE(cut[i].y, 1 - 1e-9) << i << ": past the cut line";
        // Every point of the curve left stays on its chords, between the
        // circle and the chords' nearest approach to its centre.
        if (cut[i].x < r && cut[i].y < r) {
            const double from_centre = std::hypot(cut[i].x - r, cut[i].y - r);
            EXPECT_LE(from_centre, r + 1e-9) << i;
            EXPECT_GE(from_centre, r * std::cos(pi / 24) - 1e-9) << i;
        }
    }
    const std::size_t n = cut.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Starts two edges further on because neighbouring edges share a vertex and would be
        // reported as meeting. The modulo closes the outline from the last point to the first.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the first point
            EXPECT_FALSE(segments_meet(cut[i], cut[(i + 1) % n], cut[j], cut[(j + 1) % n]))
                << "edges " << i << " and " << j << " cross";
        }
    }
    const auto [length, width] = panel_bounding_size(part);
    EXPECT_NEAR(length, 600, 1e-9);
    EXPECT_NEAR(width, 399, 1e-9);
}

// A common band needs all four edges to name the same one. A single bare edge is enough to lose
// it, and four bare edges give no band either.
TEST(CommonEdgeBand, AllFourEqual) {
    EXPECT_EQ(common_edge_band({"A", "A", "A", "A"}), "A");
    EXPECT_EQ(common_edge_band({"A", "A", "A", "B"}), std::nullopt);
    EXPECT_EQ(common_edge_band({"A", "A", "A", std::nullopt}), std::nullopt);
    EXPECT_EQ(common_edge_band({}), std::nullopt);
}

TEST(AddPanelDrilling, FaceCoordinatesRoundedToThousandths) {
    BuiltPart part = rectangle(720, 560);
    part.origin = {100, 0, 50};
    part.length_axis = {0, 1, 0};
    part.width_axis = {0, 0, 1};
    // In-plane coordinates are taken from the part's origin: u = 37.0625 − 0 along y, and v =
    // 87.12345 − 50 = 37.12345 along z. 37.0625 is exact in binary, so it is a true half and
    // really tests the rounding direction.
    add_panel_drilling(part, true, {100, 37.0625, 87.12345}, 5, 12, "Taquet");
    add_panel_drilling(part, false, {119, -0.0625, 50}, 8, 10, "Tourillon");
    ASSERT_EQ(part.machining.size(), 2u);
    const Drilling& first = std::get<Drilling>(part.machining[0]);
    EXPECT_EQ(first.label, "Taquet");
    EXPECT_NEAR(first.u, 37.063, 1e-12);  // halves go away from zero
    EXPECT_NEAR(first.v, 37.123, 1e-12);
    EXPECT_EQ(first.level, 0);
    EXPECT_EQ(first.face, 1);
    EXPECT_EQ(first.diameter, 5);
    EXPECT_EQ(first.depth, 12);
    const Drilling& second = std::get<Drilling>(part.machining[1]);
    EXPECT_NEAR(second.u, -0.063, 1e-12);
    // The flag selects the surface: true gave level 0 and face 1, false gives level 19, the part's
    // thickness, and face 0.
    EXPECT_EQ(second.level, 19);
    EXPECT_EQ(second.face, 0);
}

TEST(IsAxisAligned, AxesAlongCoordinateAxes) {
    const std::array<double, 3> o{};
    // A negative direction counts as aligned. Diagonal, zero and mixed axes such as (1, 1, 0) do
    // not, whichever of the two axes is at fault.
    EXPECT_TRUE(is_axis_aligned(o, {0, 0, -1}, {1, 0, 0}));
    EXPECT_TRUE(is_axis_aligned(o, {1, 0, 0}, {0, 1, 0}));
    const double h = std::sqrt(0.5);
    EXPECT_FALSE(is_axis_aligned(o, {h, 0, h}, {0, 1, 0}));
    EXPECT_FALSE(is_axis_aligned(o, {1, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(is_axis_aligned(o, {1, 1, 0}, {0, 0, 1}));
}

// A cabinet whose interior is a split: zone 2 has a door, zone 3 three drawers.
class FrontHandleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Door door;
        door.handle = "Bouton";
        // The first drawer keeps its handle unset, which lets the lookup move on to the cabinet's
        // handle.
        std::vector<Drawer> drawers(3);
        drawers[1].handle = "Poignée tiroir 2";
        drawers[2].handle = "";
        Split split;
        split.parts.push_back(
            {PartSize{}, Zone{2, "porte", Leaf{0, std::nullopt, LeafFront{door}, false, std::nullopt}}});
        split.parts.push_back(
            {PartSize{}, Zone{3, "tiroirs", Leaf{0, std::nullopt, LeafFront{drawers}, false, std::nullopt}}});
        cabinet.root = Zone{1, "", split};
        cabinet.fittings.handle = "Poignée meuble";
    }

    // Fills in only the role, zone and id, which is what finding a front's own handle takes here.
    BuiltPart front(PartRole role, std::uint32_t zone, std::string id) {
        BuiltPart part;
        part.role = role;
        part.zone = zone;
        part.id = std::move(id);
        return part;
    }

    Cabinet cabinet;
    MaterialLibrary library;
};

TEST_F(FrontHandleTest, LevelsInOrder) {
    struct Case {
        PartRole role;
        std::uint32_t zone;
        const char* id;
        std::optional<std::string> expected;
    };
    // The drawer number is read from the id and counts from 1, so tiroir2 is drawers[1]. A number
    // that is missing, zero, negative, past the third drawer or too large for 64 bits falls back
    // to the cabinet's handle instead of failing. The role must also fit what the leaf holds: a
    // door in the drawer zone gets the cabinet's handle.
    const Case cases[] = {
        {PartRole::Door, 2, "4/z1/z2/porte", "Bouton"},
        {PartRole::DrawerFront, 3, "4/z1/z3/tiroir2/facade", "Poignée tiroir 2"},
        {PartRole::DrawerFront, 3, "4/z1/z3/tiroir+2/facade", "Poignée tiroir 2"},
        {PartRole::DrawerFront, 3, "4/z1/z3/tiroir1/facade", "Poignée meuble"},  // drawer 1 has none
        {PartRole::DrawerFront, 3, "4/z1/z3/tiroir3/facade", std::nullopt},      // an empty name decides
        {PartRole::DrawerFront, 3, "4/z1/z3/tiroir0/facade", "Poignée meuble"},
        {PartRole::DrawerFront, 3, "4/z1/z3/tiroir/facade", "Poignée meuble"},
        {PartRole::DrawerFront, 3, "4/z1/z3/tiroir+/facade", "Poignée meuble"},
        {PartRole::DrawerFront, 3, "4/z1/z3/tiroir-2/facade", "Poignée meuble"},
        {PartRole::DrawerFront, 3, "4/z1/z3/tiroir4/facade", "Poignée meuble"},
        {PartRole::DrawerFront, 3, "4/z1/z3/tiroir99999999999999999999/facade", "Poignée meuble"},
        {PartRole::DrawerFront, 2, "4/z1/z2/tiroir2/facade", "Poignée meuble"},  // the leaf holds a door
        {PartRole::Door, 3, "4/z1/z3/porte", "Poignée meuble"},
        {PartRole::Door, 1, "4/z1/porte", "Poignée meuble"},  // a split node
        {PartRole::Door, 9, "4/z9/porte", "Poignée meuble"},  // no such node
    };
    for (const Case& c : cases) {
        EXPECT_EQ(front_handle_name(cabinet, library, front(c.role, c.zone, c.id)), c.expected) << c.id;
    }
}

TEST_F(FrontHandleTest, CabinetThenLibrary) {
    BuiltPart carcass = rectangle(600, 400);
    EXPECT_EQ(front_handle_name(cabinet, library, carcass), "Poignée meuble");
    cabinet.fittings.handle.reset();
    // This name comes from the handle settings of a default-constructed library; the fixture never
    // sets it.
    EXPECT_EQ(front_handle_name(cabinet, library, carcass), "Poignée barre 128 mm");
    library.handle_settings.handle.reset();
    EXPECT_EQ(front_handle_name(cabinet, library, carcass), std::nullopt);
    cabinet.fittings.handle = "";
    library.handle_settings.handle = "Bouton";
    EXPECT_EQ(front_handle_name(cabinet, library, carcass), std::nullopt);
}

}  // namespace
}  // namespace vq
