/*
 * Checks how a machined part turns into DXF entities and text: outlines are reduced to circles,
 * bulged polylines or plain polylines, and operations get their layer, colour, depth and drawn
 * position. Positions go in as machining coordinates, x along the length and y along the width,
 * and come out a quarter turn round: drawn x is the machining y, and drawn y is the length minus
 * the machining x. The entity list starts with the panel and the contour, so the operations follow
 * from index 2 in the order they were added. Two tests also send the finished text through
 * check_dxf, where an empty list of messages means the file is accepted.
 */
#include "export/dxf/part_dxf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "export/dxf/dxf_check.h"

namespace vq {
namespace part_dxf_test {

constexpr double pi = std::numbers::pi;

// The length comes first and ends up on the drawing's vertical axis, so record(600, 400) is drawn
// 400 wide and 600 high. The default thickness and face 1 give the E19.0 and F1 that the expected
// layer names carry. No outline is set here, which makes the contour the full rectangle.
PartMachining record(double length, double width, double thickness = 19) {
    PartMachining r;
    r.name = "Piece_1_f1";
    r.material = "Mélaminé blanc";
    r.length = length;
    r.width = width;
    r.thickness = thickness;
    r.face = 1;
    return r;
}

// Points on a circle from `from` to `to` degrees (both included), `step` apart.
std::vector<Point2> arc_points(Point2 centre, double radius, double from, double to, double step) {
    std::vector<Point2> points;
    // Rounded rather than truncated, since a quotient a hair under a whole number would lose the
    // last point. The span has to be a multiple of the step for that point to land on `to`: -140
    // to 140 by 40 gives 7 steps and 8 points.
    const int count = static_cast<int>(std::lround((to - from) / step));
    for (int i = 0; i <= count; ++i) {
        // Each angle is computed from its index, so rounding errors do not add up along the arc.
        const double a = (from + i * step) * pi / 180;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

// A 400 × 600 rectangle with its four corners rounded, counter-clockwise,
// each corner given by points `step` degrees apart.
std::vector<Point2> rounded_rectangle(double radius, double step) {
    std::vector<Point2> outline;
    // The order has to match the start angles below. Corner 0 sweeps 180° to 270° about the bottom
    // left centre, from (0, radius) to (radius, 0), and each next corner starts a quarter turn
    // later.
    const Point2 centres[] = {{radius, radius}, {400 - radius, radius}, {400 - radius, 600 - radius}, {radius, 600 - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const double from = 180 + 90 * corner;
        for (const Point2& p : arc_points(centres[corner], radius, from, from + 90, step)) outline.push_back(p);
    }
    return outline;
}

TEST(OutlineEntity, RoundedCornersBecomeBulges) {
    const DxfEntity entity = outline_entity("CONTOUR_E19.0_F1", 1, 19, rounded_rectangle(20, 15));
    const auto* polyline = std::get_if<DxfEntity::LwPolyline>(&entity.value);
    ASSERT_NE(polyline, nullptr);
    // Of the 28 points given, 7 per corner, only the start and end of each arc remain.
    EXPECT_EQ(polyline->vertices.size(), 8u);
    EXPECT_TRUE(polyline->closed);
    ASSERT_EQ(polyline->bulges.size(), 8u);
    // A bulge is the tangent of a quarter of the arc's angle and belongs to the segment that
    // leaves its vertex. Even vertices start a 90° corner, tan 22.5° ≈ 0.414; odd ones start a
    // straight side, the last of which closes the outline.
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(polyline->bulges[i], i % 2 == 0 ? std::tan(22.5 * pi / 180) : 0, 1e-9) << i;

    // Clockwise, the bulges turn negative.
    std::vector<Point2> reversed = rounded_rectangle(20, 15);
    std::reverse(reversed.begin(), reversed.end());
    const DxfEntity clockwise = outline_entity("C", 1, 19, reversed);
    ASSERT_TRUE(std::holds_alternative<DxfEntity::LwPolyline>(clockwise.value));
    for (double bulge : std::get<DxfEntity::LwPolyline>(clockwise.value).bulges)
        EXPECT_TRUE(bulge == 0 || std::fabs(bulge + std::tan(22.5 * pi / 180)) < 1e-9) << bulge;
}

TEST(OutlineEntity, ChordsThatAreNoArcStayAPolyline) {
    struct Case {
        const char* what;
        std::vector<Point2> outline;
    };
    // The sagitta is radius × (1 - cos(half the step)). For 30° chords on a radius of 100 it is
    // about 3.41, against 0.17 for the 15° chords on a radius of 20 that do become arcs.
    const Case cases[] = {
        {"radius below the minimum", rounded_rectangle(0.4, 15)},
        {"sagitta of 30° chords on a radius of 100", rounded_rectangle(100, 30)},
        {"plain rectangle", {{0, 600}, {0, 0}, {400, 0}, {400, 600}}},
    };
    for (const Case& c : cases) {
        const DxfEntity entity = outline_entity("C", 1, 19, c.outline);
        const auto* polyline = std::get_if<DxfEntity::Polyline>(&entity.value);
        ASSERT_NE(polyline, nullptr) << c.what;
        // Exact equality: an outline without arcs keeps its points, their order and its starting
        // point.
        EXPECT_EQ(polyline->vertices, c.outline) << c.what;
        EXPECT_TRUE(polyline->closed);
    }
}

TEST(OutlineEntity, AFullCircleOfChordsBecomesACircle) {
    // Ends at 355° because 360° would repeat the first point; the outline is closed implicitly.
    std::vector<Point2> circle = arc_points({200, 300}, 150, 0, 355, 5);
    ASSERT_EQ(circle.size(), 72u);
    // Two runs of 36 steps, each stopping at half a turn.
    const std::vector<Point2> closed = [&] {
        // fit_arc only sees the points it is handed, so the first one is appended to make the
        // closing chord a step like the others.
        std::vector<Point2> q = circle;
        q.push_back(circle.front());
        return q;
    }();
    const std::optional<ArcRun> first = fit_arc(closed, 0, std::nullopt);
    ASSERT_TRUE(first);
    // An index, not a count: 36 steps of 5° make exactly 180°, which is still allowed in one run.
    EXPECT_EQ(first->end_index, 36u);
    EXPECT_TRUE(first->counter_clockwise);
    // Takes the 72 points without the repeated one. The two half turns have to be merged into one
    // Circle, not left as a polyline with two bulges.
    const DxfEntity entity = outline_entity("DECOUPE_E19.0_F1", 4, 19, circle);
    const auto* c = std::get_if<DxfEntity::Circle>(&entity.value);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->radius, 150, 1e-6);
    EXPECT_NEAR(c->center[0], 200, 1e-6);
    EXPECT_NEAR(c->center[1], 300, 1e-6);
    EXPECT_EQ(c->depth, 19);
}

// Coarse chords on a small radius: a run never passes half a turn, so every
// bulge stays within 1 and the read-back check accepts the part.
TEST(OutlineEntity, ARunStopsBeforeAStepPastHalfATurn) {
    // Eight points, seven steps of 40°. Four steps make 160°, a bulge of tan 40° ≈ 0.84, and a
    // fifth would make 200°, so the 280° need at least two runs.
    const std::vector<Point2> keyhole = arc_points({50, 50}, 2, -140, 140, 40);
    const DxfEntity entity = outline_entity("C", 1, 19, keyhole);
    const auto* polyline = std::get_if<DxfEntity::LwPolyline>(&entity.value);
    ASSERT_NE(polyline, nullptr);
    double swept = 0;
    for (double bulge : polyline->bulges) {
        EXPECT_LE(std::fabs(bulge), 1.0);
        // Inverts bulge = tan(angle / 4), which gives back the angle of each arc.
        swept += 4 * std::atan(std::fabs(bulge));
    }
    // The chord that closes the keyhole across the remaining 80° has to stay straight; taken as an
    // arc it would raise the sum above 280.
    EXPECT_NEAR(swept * 180 / pi, 280, 1e-6);

    PartMachining part = record(100, 100);
    part.outline = keyhole;
    EXPECT_EQ(check_dxf(part_dxf_text(part)), std::vector<std::string>{});
}

TEST(PartDxfEntities, RectangularPartWithoutOperations) {
    const std::vector<DxfEntity> entities = part_dxf_entities(record(600, 400));
    ASSERT_EQ(entities.size(), 2u);
    const auto& panel = std::get<DxfEntity::Polyline>(entities[0].value);
    EXPECT_EQ(panel.layer, "PANNEAU_Mélaminé blanc");
    // The panel starts at the drawing's origin, whereas the contour below starts at the machining
    // origin, drawn at (0, 600). Both run counter-clockwise, as a quarter turn keeps the
    // direction.
    EXPECT_EQ(panel.vertices, (std::vector<Point2>{{0, 0}, {400, 0}, {400, 600}, {0, 600}}));
    EXPECT_EQ(panel.colour, 2);
    const auto& contour = std::get<DxfEntity::Polyline>(entities[1].value);
    EXPECT_EQ(contour.layer, "CONTOUR_E19.0_F1");
    EXPECT_EQ(contour.vertices, (std::vector<Point2>{{0, 600}, {0, 0}, {400, 0}, {400, 600}}));
    EXPECT_EQ(contour.colour, 1);
    EXPECT_EQ(contour.depth, 19);
}

TEST(PartDxfEntities, HolesByDiameterAndDepth) {
    struct Case {
        double diameter;
        double depth;
        const char* layer;
        std::uint16_t colour;
        double written_depth;
    };
    // A diameter of 35 is still a drilling, even right through; 35.02 is not, though it would also
    // print as 35.0. Above that size the depth decides: 9.5 of 19 is a pocket, while 18.995 counts
    // as through and is written as the full 19.
    for (const Case& c : {Case{35, 12, "PERCAGE.V_D35.0_P12.0_F1", 5, 12}, {8, 19, "PERCAGE.V_D8.0_P19.0_F1", 5, 19},
                          {35.02, 19, "DECOUPE_E19.0_F1", 4, 19}, {35.02, 18.995, "DECOUPE_E19.0_F1", 4, 19},
                          {35.02, 9.5, "POCHE_P9.5_F1", 3, 9.5}}) {
        PartMachining part = record(600, 400);
        part.operations.push_back({MachiningOp::Hole{"Trou", 100, 37, c.diameter, c.depth}});
        const std::vector<DxfEntity> entities = part_dxf_entities(part);
        ASSERT_EQ(entities.size(), 3u);
        const auto& circle = std::get<DxfEntity::Circle>(entities[2].value);
        EXPECT_EQ(circle.layer, c.layer) << c.diameter;
        EXPECT_EQ(circle.colour, c.colour);
        EXPECT_EQ(circle.depth, c.written_depth);
        // The hole's x of 100 is measured along the length, hence 600 - 100 = 500.
        EXPECT_EQ(circle.center, (DxfPoint3{37, 500, 0}));
        EXPECT_EQ(circle.radius, c.diameter * 0.5);
    }
}

TEST(PartDxfEntities, GroovesRunOutThroughNearbyEdges) {
    struct Case {
        Point2 start;
        Point2 end;
        std::vector<Point2> drawn;
    };
    // The width of 4 is laid half on each side of the axis: y = 100 gives drawn x from 98 to 102.
    // Ends 10 and 100 away from the edges stay where they are, at 600 - 10 = 590 and 600 - 500 =
    // 100. The diagonal groove keeps the y of its start and takes only its x range from the two
    // points.
    const Case cases[] = {
        // Along the length, ends within 0.5 mm of the ends snapped to them.
        {{0.3, 100}, {599.6, 100}, {{98, 600}, {98, 0}, {102, 0}, {102, 600}}},
        {{10, 100}, {500, 100}, {{98, 590}, {98, 100}, {102, 100}, {102, 590}}},
        // Along the width.
        {{300, 0.2}, {300, 399.7}, {{0, 302}, {400, 302}, {400, 298}, {0, 298}}},
        // Exactly diagonal: along the length.
        {{100, 100}, {200, 200}, {{98, 500}, {98, 400}, {102, 400}, {102, 500}}},
    };
    for (const Case& c : cases) {
        PartMachining part = record(600, 400);
        part.operations.push_back({MachiningOp::Groove{"Rainure", c.start, c.end, 4, 8}});
        const std::vector<DxfEntity> entities = part_dxf_entities(part);
        const auto& groove = std::get<DxfEntity::Polyline>(entities[2].value);
        EXPECT_EQ(groove.layer, "RAINURE_L4.0_P8.0_F1");
        EXPECT_EQ(groove.colour, 6);
        EXPECT_EQ(groove.depth, 8);
        EXPECT_TRUE(groove.closed);
        EXPECT_EQ(groove.vertices, c.drawn) << c.start.x << "," << c.start.y;
    }
}

TEST(PartDxfEntities, PocketsAndCutOutsFollowTheirOutline) {
    PartMachining part = record(600, 400);
    // Reaches 500 across a width of 400: the outline is not clipped to the panel, and (20, 500) is
    // drawn at (500, 580).
    part.operations.push_back({MachiningOp::Pocket{"Poche", {{0, 0}, {20, 0}, {20, 500}, {0, 500}}, 6}});
    part.operations.push_back({MachiningOp::CutOut{"Découpe", {{100, 100}, {200, 100}, {200, 300}, {100, 300}}}});
    const std::vector<DxfEntity> entities = part_dxf_entities(part);
    const auto& pocket = std::get<DxfEntity::Polyline>(entities[2].value);
    EXPECT_EQ(pocket.layer, "POCHE_P6.0_F1");
    EXPECT_EQ(pocket.colour, 3);
    EXPECT_EQ(pocket.vertices, (std::vector<Point2>{{0, 600}, {0, 580}, {500, 580}, {500, 600}}));
    const auto& cut = std::get<DxfEntity::Polyline>(entities[3].value);
    EXPECT_EQ(cut.layer, "DECOUPE_E19.0_F1");
    // The cut-out carries no depth of its own and takes the part's thickness.
    EXPECT_EQ(cut.depth, 19);
}

TEST(PartDxfEntities, InclinedAxisBelowTheMachinedFace) {
    struct Case {
        std::uint8_t face;
        double z;
        double start_z;
        double end_z;
    };
    // Drawn heights are zero at the machined face and negative below it. Face 1 gives z - 19 and
    // face 0 gives -z. Mid-thickness, 9.5, comes out the same for both, so z = 19 and z = 2 are
    // the cases that tell them apart.
    for (const Case& c : {Case{1, 9.5, -9.5, -9.5}, {1, 19, 0, 0}, {0, 9.5, -9.5, -9.5}, {0, 2, -2, -2}}) {
        PartMachining part = record(600, 400);
        part.face = c.face;
        part.operations.push_back(
            {MachiningOp::Inclined{"Lamelle", {100, 50, c.z}, {0.7071, 0.7071, 0}, 4, 60, 10, 45, true}});
        const std::vector<DxfEntity> entities = part_dxf_entities(part);
        const auto& line = std::get<DxfEntity::Line>(entities[2].value);
        EXPECT_EQ(line.layer, "ONGLET");
        EXPECT_EQ(line.colour, 1);
        EXPECT_EQ(line.start, (DxfPoint3{50, 500, c.start_z}));
        // The line is the direction times the length of 10, so 7.071 each way. The step along the
        // machining x lowers the drawn y, hence the minus sign in the next check.
        EXPECT_NEAR(line.end[0], 50 + 7.071, 1e-9);
        EXPECT_NEAR(line.end[1], 500 - 7.071, 1e-9);
        EXPECT_EQ(line.end[2], c.end_z);
    }
}

TEST(PartDxfEntities, EdgeDrillingsAreLinesAtTheirHeight) {
    PartMachining part = record(600, 400);
    // Edge 2 is entered at machining y = 0 and drilled towards larger drawn x; edge 1 is entered
    // at the far end of the length, drawn y = 0, and drilled upwards. The third number is the
    // height: the layer name shows it as 9.5, the line lies at -9.5.
    part.operations.push_back({MachiningOp::EdgeHole{"Tourillon", 2, 100, 9.5, 8, 30}});
    part.operations.push_back({MachiningOp::EdgeHole{"Tourillon", 1, 200, 9.5, 8, 30}});
    const std::vector<DxfEntity> entities = part_dxf_entities(part);
    ASSERT_EQ(entities.size(), 4u);
    const auto& side = std::get<DxfEntity::Line>(entities[2].value);
    EXPECT_EQ(side.layer, "PERCAGE.H_D8.0_P30.0_Z9.5_F1");
    EXPECT_EQ(side.colour, 5);
    EXPECT_EQ(side.start, (DxfPoint3{0, 500, -9.5}));
    EXPECT_EQ(side.end, (DxfPoint3{30, 500, -9.5}));
    const auto& end = std::get<DxfEntity::Line>(entities[3].value);
    EXPECT_EQ(end.start, (DxfPoint3{200, 0, -9.5}));
    EXPECT_EQ(end.end, (DxfPoint3{200, 30, -9.5}));
}

TEST(PartDxfText, EveryGeneratedFilePassesTheReadBackCheck) {
    PartMachining part = record(600, 400);
    std::vector<Point2> outline;
    // The inverse of the drawing's quarter turn, so the contour is drawn at p again: (0, 20)
    // becomes (580, 0), then (0, 600 - 580).
    for (const Point2& p : rounded_rectangle(20, 15)) outline.push_back({600 - p.y, p.x});  // machining coordinates
    part.outline = outline;
    part.operations = {{MachiningOp::Pocket{"Poche", {{10, 10}, {50, 10}, {50, 60}, {10, 60}}, 6}},
                       {MachiningOp::Hole{"Charnière", 100, 22, 35, 13}},
                       {MachiningOp::EdgeHole{"Tourillon", 0, 200, 9.5, 8, 30}},
                       {MachiningOp::Groove{"Rainure", {0, 380}, {600, 380}, 8, 8}},
                       {MachiningOp::Inclined{"Lamelle", {0, 100, 9.5}, {1, 0, 0}, 4, 60, 10, 0, false}}};
    EXPECT_EQ(check_dxf(part_dxf_text(part)), std::vector<std::string>{});
    // A size that is not a number is written as it stands, and the check refuses the file.
    part.length = std::numeric_limits<double>::infinity();
    // Drawn y is the length minus x, so the infinite length spreads to the coordinates even though
    // the outline's own points are finite.
    const std::vector<std::string> found = check_dxf(part_dxf_text(part));
    // Only the start of the message is compared, as the rest depends on where the coordinate was
    // found, and other messages may stand beside it.
    const auto unreadable = [](const std::string& m) { return m.starts_with("DXF : coordonnée illisible dans "); };
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), unreadable)) << ::testing::PrintToString(found);
}

}  // namespace part_dxf_test
}  // namespace vq
