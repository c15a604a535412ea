#include "geom/poly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <random>

namespace vq {
namespace poly_test {

using Indices = std::vector<std::size_t>;

TEST(OrderVerticesByDistance, NearestFirst) {
    const Point2 vertices[] = {{3, 4}, {1, 1}, {-2, 0}};
    Indices indices = {0, 1, 2};
    order_vertices_by_distance(indices, vertices, {0, 0});
    EXPECT_EQ(indices, (Indices{1, 2, 0}));
}

TEST(OrderVerticesByDistance, EqualDistancesKeepTheirInputOrder) {
    const Point2 square[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    Indices in_order = {0, 1, 2, 3};
    order_vertices_by_distance(in_order, square, {0, 0});
    EXPECT_EQ(in_order, (Indices{0, 1, 2, 3}));
    Indices shuffled = {3, 1, 0, 2};
    order_vertices_by_distance(shuffled, square, {0, 0});
    EXPECT_EQ(shuffled, (Indices{3, 1, 0, 2}));

    // Keys 3, 2, 2, 1 on a line from the reference.
    const Point2 line[] = {{std::sqrt(3.0), 0}, {0, std::sqrt(2.0)}, {std::sqrt(2.0), 0}, {1, 0}};
    Indices falling = {0, 1, 2, 3};
    order_vertices_by_distance(falling, line, {0, 0});
    EXPECT_EQ(falling, (Indices{3, 1, 2, 0}));
}

TEST(OrderVerticesByDistance, EmptySingleDuplicateAndCoincidentVertices) {
    const Point2 points[] = {{5, 5}, {2, 2}, {2, 2}, {0, 0}};
    Indices empty;
    order_vertices_by_distance(empty, points, {0, 0});
    EXPECT_TRUE(empty.empty());
    Indices single = {2};
    order_vertices_by_distance(single, points, {0, 0});
    EXPECT_EQ(single, (Indices{2}));
    Indices all = {0, 1, 2, 3};
    order_vertices_by_distance(all, points, {0, 0});
    EXPECT_EQ(all, (Indices{3, 1, 2, 0}));
}

TEST(OrderVerticesByDistance, OverflowingKeysComeLastInInputOrder) {
    const Point2 points[] = {{1e200, 0}, {1, 0}, {0, -1e200}, {2, 0}};
    Indices indices = {0, 1, 2, 3};
    order_vertices_by_distance(indices, points, {0, 0});
    EXPECT_EQ(indices, (Indices{1, 3, 0, 2}));
}

TEST(OrderVerticesByDistance, NaNKeysLeaveEveryIndexOnce) {
    const double nan = std::nan("");
    const Point2 points[] = {{nan, 0}, {3, 0}, {1, 0}, {nan, nan}, {2, 0}};
    Indices indices = {0, 1, 2, 3, 4};
    order_vertices_by_distance(indices, points, {0, 0});
    Indices sorted = indices;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Indices{0, 1, 2, 3, 4}));
    EXPECT_EQ(indices[0], 2u);
}

TEST(OrderVerticesByDistance, LongListsFollowTheSameRule) {
    std::vector<Point2> points;
    for (int i = 0; i < 500; ++i) points.push_back({static_cast<double>((i * 37) % 50), 0});
    Indices indices(points.size());
    std::iota(indices.begin(), indices.end(), 0);
    order_vertices_by_distance(indices, points, {0, 0});
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const double a = points[indices[i - 1]].x, b = points[indices[i]].x;
        EXPECT_TRUE(a < b || (a == b && indices[i - 1] < indices[i])) << i;
    }
}

TEST(OrderVerticesByDistanceDeathTest, IndexOutOfRangeStopsBeforeReading) {
    const Point2 points[] = {{0, 0}};
    Indices indices = {0, 1};
    EXPECT_DEATH(order_vertices_by_distance(indices, points, {0, 0}), "vertex index out of range");
}

}  // namespace
}  // namespace vq

namespace vq {
namespace poly_test {

double triangles_area(std::span<const Point2> points, const std::vector<Triangle>& triangles) {
    double area = 0;
    for (const Triangle& t : triangles) {
        const Point2 corners[] = {points[t[0]], points[t[1]], points[t[2]]};
        area += signed_area(corners);
    }
    return area;
}

TEST(TriangulatePolygon, SimpleOutlinesInEitherOrientation) {
    const std::vector<Point2> clockwise_square = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const std::vector<Triangle> square = triangulate_polygon(clockwise_square);
    EXPECT_EQ(square.size(), 2u);
    EXPECT_NEAR(triangles_area(clockwise_square, square), 1, 1e-12);  // counter-clockwise triangles

    const std::vector<Point2> l_shape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const std::vector<Triangle> l = triangulate_polygon(l_shape);
    EXPECT_EQ(l.size(), 4u);
    EXPECT_NEAR(triangles_area(l_shape, l), 3, 1e-12);

    // A vertex in the middle of the bottom edge, listed first: it is collinear
    // with its neighbours, yet the outline still gives its three triangles.
    const std::vector<Point2> with_middle = {{1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    const std::vector<Triangle> m = triangulate_polygon(with_middle);
    EXPECT_EQ(m.size(), 3u);
    EXPECT_NEAR(triangles_area(with_middle, m), 4, 1e-12);
    EXPECT_EQ(m[0], (Triangle{0, 1, 2}));
}

TEST(TriangulatePolygon, DegenerateInputDoesNotCrash) {
    const std::vector<Point2> two = {{0, 0}, {1, 1}};
    EXPECT_TRUE(triangulate_polygon(two).empty());
    const std::vector<Point2> collinear = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const std::vector<Triangle> line = triangulate_polygon(collinear);
    EXPECT_LE(line.size(), 1u);
    EXPECT_NEAR(triangles_area(collinear, line), 0, 1e-12);
    const std::vector<Point2> same = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    EXPECT_LE(triangulate_polygon(same).size(), 1u);
    const std::vector<Point2> doubled = {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_NEAR(triangles_area(doubled, triangulate_polygon(doubled)), 1, 1e-12);
    // A bow tie crosses itself: the triangles found until no ear is left.
    const std::vector<Point2> bow_tie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    for (const Triangle& t : triangulate_polygon(bow_tie)) {
        for (std::size_t index : t) EXPECT_LT(index, bow_tie.size());
    }
    const double nan = std::nan("");
    const std::vector<Point2> with_nan = {{0, 0}, {1, 0}, {nan, 1}, {0, 1}};
    for (const Triangle& t : triangulate_polygon(with_nan)) {
        for (std::size_t index : t) EXPECT_LT(index, with_nan.size());
    }
}

// Outlines of every kind the indexed forms must treat as the plain scans do:
// points on a small lattice (doubled and collinear points, crossings), stars,
// points at random and far from the origin, and a repeated point.
std::vector<std::vector<Point2>> varied_outlines() {
    std::mt19937_64 random(7);
    const auto unit = [&] { return std::uniform_real_distribution<double>(-1, 1)(random); };
    std::vector<std::vector<Point2>> outlines;
    for (int k = 0; k < 3000; ++k) {
        const std::size_t n = 32 + random() % 90;
        std::vector<Point2> points;
        for (std::size_t i = 0; i < n; ++i) {
            const double angle = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
            const double radius = 1 + static_cast<double>(random() % 100) / 50;
            switch (k % 5) {
                case 0:
                    points.push_back({static_cast<double>(random() % 6), static_cast<double>(random() % 6)});
                    break;
                case 1:
                    points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
                    break;
                case 2:
                    points.push_back({std::round(9 * radius * std::cos(angle)), std::round(9 * std::sin(angle))});
                    break;
                case 3:
                    points.push_back({unit(), unit()});
                    break;
                default:
                    points.push_back({1e4 + 900 * radius * std::cos(angle), -2e4 + 900 * radius * std::sin(angle)});
            }
        }
        if (k % 7 == 0) points[2] = points[1];
        outlines.push_back(std::move(points));
    }
    return outlines;
}

TEST(TriangulatePolygon, LargeOutlinesGiveWhatThePlainScansGive) {
    std::size_t simple = 0;
    for (const std::vector<Point2>& outline : varied_outlines()) {
        const bool expected = poly_detail::is_simple_polygon_by_scan(outline);
        simple += expected;
        ASSERT_EQ(is_simple_polygon(outline), expected) << outline.size();
        ASSERT_EQ(triangulate_polygon(outline), poly_detail::triangulate_polygon_by_scan(outline)) << outline.size();
    }
    EXPECT_GT(simple, 500u);
    EXPECT_LT(simple, 2500u);
}

TEST(TriangulatePolygon, AnOutlineOfTensOfThousandsOfPointsIsCheckedAndCutInProportion) {
    constexpr std::size_t n = 30000;
    std::vector<Point2> teeth;
    for (std::size_t i = 0; i < n; ++i) {
        const double angle = 2 * std::numbers::pi * static_cast<double>(i) / n;
        const double radius = i % 2 == 0 ? 1000 : 1030;
        teeth.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(is_simple_polygon(teeth));
    const std::vector<Triangle> triangles = triangulate_polygon(teeth);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(triangles.size(), n - 2);
    EXPECT_NEAR(triangles_area(teeth, triangles), signed_area(teeth), 1e-6 * signed_area(teeth));
    EXPECT_LT(seconds, 3.0) << "some 7 s when each ear was looked for from the start of the outline";
}

TEST(PolygonOverlapArea, SharedAreas) {
    const std::vector<Point2> unit = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Point2> beside = {{1, 0}, {2, 0}, {2, 1}, {1, 1}};
    const std::vector<Point2> big = {{-1, -1}, {3, -1}, {3, 3}, {-1, 3}};
    const std::vector<Point2> shifted_cw = {{0.5, 1.5}, {1.5, 1.5}, {1.5, 0.5}, {0.5, 0.5}};
    const std::vector<Point2> l_shape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const std::vector<Point2> flat = {{0, 0}, {1, 0}, {2, 0}};
    struct Case {
        const std::vector<Point2>* a;
        const std::vector<Point2>* b;
        double expected;
    };
    const Case cases[] = {
        {&unit, &beside, 0},        {&unit, &big, 1},    {&big, &unit, 1},
        {&unit, &shifted_cw, 0.25}, {&l_shape, &big, 3}, {&l_shape, &shifted_cw, 0.75},
        {&flat, &unit, 0},          {&unit, &flat, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(polygon_overlap_area(*c.a, *c.b), c.expected, 1e-9);
        EXPECT_NEAR(polygon_overlap_area(*c.b, *c.a), c.expected, 1e-9);
    }
    EXPECT_EQ(polygon_overlap_area({}, unit), 0);
}

TEST(TriangulateWithHoles, HolesAreBridgedAndLeftUncovered) {
    const std::vector<Point2> outer = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<std::vector<Point2>> one_hole = {{{4, 4}, {6, 4}, {6, 6}, {4, 6}}};
    const MeshWithHoles mesh = triangulate_with_holes(outer, one_hole);
    EXPECT_EQ(mesh.points.size(), 4u + 4u + 2u);
    EXPECT_NEAR(triangles_area(mesh.points, mesh.triangles), 96, 1e-9);
    // Made clockwise, the hole runs (4,6), (6,6), (6,4), (4,4): its bridge point is
    // the last of greatest x, (6,4), joined to the nearest corner (10,0).
    const std::vector<Point2> expected = {{0, 0}, {10, 0}, {6, 4},  {4, 4},   {4, 6},
                                          {6, 6}, {6, 4},  {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(mesh.points, expected);
}

TEST(TriangulateWithHoles, TwoHolesSideBySideAndUnusableHoles) {
    const std::vector<Point2> outer = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
    const std::vector<std::vector<Point2>> holes = {
        {{2, 4}, {4, 4}, {4, 6}, {2, 6}},
        {{12, 4}, {14, 4}, {14, 6}, {12, 6}},
        {{1, 1}, {2, 2}, {3, 3}},  // zero area
        {{5, 5}, {6, 5}},          // two points
    };
    const MeshWithHoles mesh = triangulate_with_holes(outer, holes);
    EXPECT_EQ(mesh.points.size(), 4u + 2 * 6u);
    EXPECT_NEAR(triangles_area(mesh.points, mesh.triangles), 200 - 8, 1e-9);
}

TEST(TriangulateWithHoles, ABridgeNeverCrossesItsOwnHole) {
    // A tall backsplash with two sockets near its left side: the nearest
    // corner of the upper socket's bridge point, (0, 2000), lies beyond the
    // socket's own top edge; bridged there, half of the board went missing.
    const std::vector<Point2> outer = {{0, 0}, {552, 0}, {552, 2000}, {0, 2000}};
    const std::vector<std::vector<Point2>> holes = {
        {{116, 466}, {184, 466}, {184, 534}, {116, 534}},
        {{116, 1466}, {184, 1466}, {184, 1534}, {116, 1534}},
    };
    const MeshWithHoles mesh = triangulate_with_holes(outer, holes);
    EXPECT_NEAR(triangles_area(mesh.points, mesh.triangles), 552.0 * 2000 - 2 * 68 * 68, 1e-6);
    EXPECT_EQ(mesh.triangles.size(), 4u + 8u + 2 * 2 - 2);
}

// A panel with a notch in one long edge and a cut-out beside it: the whole
// face is covered but for the two, whichever way the panel lies and wherever
// its outline starts. The cut-out at (960, 160) has the notch's corner
// (600, 600) on the line of its diagonal: bridged there, through its far
// corner, half of the face went missing.
TEST(TriangulateWithHoles, ANotchBesideACutOutLeavesTheRestOfTheFaceWhole) {
    const std::vector<Point2> notched = {{0, 0},     {2000, 0},  {2000, 600}, {600, 600},
                                         {600, 525}, {400, 525}, {400, 600},  {0, 600}};
    for (const Point2 at :
         {Point2{960, 160}, Point2{1000, 200}, Point2{1000, 420}, Point2{620, 300}, Point2{300, 250}}) {
        for (int turn = 0; turn < 4; ++turn) {
            // The panel turned by quarter turns, then mirrored on odd turns.
            const auto placed = [&](Point2 p) {
                for (int i = 0; i < turn; ++i) p = {-p.y, p.x};
                return turn % 2 == 1 ? Point2{-p.x, p.y} : p;
            };
            for (std::size_t first = 0; first < notched.size(); ++first) {
                SCOPED_TRACE(testing::Message() << at.x << "," << at.y << " turn " << turn << " from " << first);
                std::vector<Point2> outer;
                for (std::size_t i = 0; i < notched.size(); ++i)
                    outer.push_back(placed(notched[(first + i) % notched.size()]));
                std::vector<Point2> hole;
                for (const Point2 corner :
                     {at, Point2{at.x + 80, at.y}, Point2{at.x + 80, at.y + 80}, Point2{at.x, at.y + 80}})
                    hole.push_back(placed(corner));
                const MeshWithHoles mesh = triangulate_with_holes(outer, std::vector<std::vector<Point2>>{hole});
                EXPECT_NEAR(triangles_area(mesh.points, mesh.triangles), 2000.0 * 600 - 200 * 75 - 80 * 80, 1e-6);
            }
        }
    }
}

// A cut-out whose corners fall on corners of the outline (the inner corners
// of insets) is left open, and the cut-outs joined after it too: every
// triangle keeps the outline's turn, none drawn backwards over an opening.
TEST(TriangulateWithHoles, ACutOutCornerOnAnOutlineCornerStaysOpen) {
    // An inset at one corner and a notch in the edge beside it.
    const std::vector<Point2> one_inset = {{0, 150},  {150, 150}, {150, 0},  {450, 0},    {450, 60},
                                           {550, 60}, {550, 0},   {1000, 0}, {1000, 600}, {0, 600}};
    // Insets at the four corners, notches in both long edges.
    const std::vector<Point2> four_insets = {{0, 150},    {150, 150}, {150, 0},   {450, 0},   {450, 60},
                                             {550, 60},   {550, 0},   {940, 0},   {940, 150}, {1000, 150},
                                             {1000, 450}, {940, 450}, {940, 600}, {550, 600}, {550, 540},
                                             {450, 540},  {450, 600}, {150, 600}, {150, 450}, {0, 450}};
    const auto rect = [](double u0, double v0, double u1, double v1) {
        return std::vector<Point2>{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    };
    struct Case {
        const char* what;
        const std::vector<Point2>* outer;
        std::vector<std::vector<Point2>> holes;
    };
    const Case cases[] = {
        {"a corner on the inset's", &one_inset, {rect(150, 150, 200, 200)}},
        {"then one apart", &one_inset, {rect(150, 150, 200, 200), rect(600, 300, 700, 400)}},
        {"two corners on two insets'", &four_insets, {rect(900, 150, 940, 450)}},
        {"and six apart",
         &four_insets,
         {rect(150, 250, 200, 350), rect(350, 150, 450, 200), rect(450, 80, 550, 120), rect(450, 480, 550, 520),
          rect(750, 250, 850, 350), rect(750, 370, 850, 470), rect(900, 150, 940, 450)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double expected = signed_area(*c.outer);
        for (const std::vector<Point2>& hole : c.holes) expected -= signed_area(hole);
        const MeshWithHoles mesh = triangulate_with_holes(*c.outer, c.holes);
        double covered = 0;
        for (const Triangle& t : mesh.triangles) {
            const Point2 corners[] = {mesh.points[t[0]], mesh.points[t[1]], mesh.points[t[2]]};
            EXPECT_GT(signed_area(corners), -1e-9) << "a triangle drawn backwards";
            covered += std::fabs(signed_area(corners));
        }
        // Corners on the outline are drawn a thousandth of a millimetre inside their hole.
        EXPECT_NEAR(covered, expected, 0.1);
    }
}

TEST(TriangulateWithHoles, DegenerateOutlinesAndTouchingHoles) {
    const std::vector<std::vector<Point2>> hole = {{{4, 4}, {6, 4}, {6, 6}, {4, 6}}};
    const MeshWithHoles no_outline = triangulate_with_holes({}, hole);
    EXPECT_TRUE(no_outline.points.empty());
    EXPECT_TRUE(no_outline.triangles.empty());

    // A hole touching the outline from inside along its right side.
    const std::vector<Point2> outer = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<std::vector<Point2>> touching = {{{6, 4}, {10, 4}, {10, 6}, {6, 6}}};
    const MeshWithHoles mesh = triangulate_with_holes(outer, touching);
    for (const Triangle& t : mesh.triangles) {
        for (std::size_t index : t) EXPECT_LT(index, mesh.points.size());
    }
    EXPECT_LE(triangles_area(mesh.points, mesh.triangles), 100 + 1e-9);

    // A hole outside the outline that no outline point can see through the edges is still handled.
    const std::vector<Point2> collinear_outline = {{0, 0}, {5, 0}, {10, 0}};
    const MeshWithHoles flat = triangulate_with_holes(collinear_outline, hole);
    for (const Triangle& t : flat.triangles) {
        for (std::size_t index : t) EXPECT_LT(index, flat.points.size());
    }
}

TEST(TriangulateWithHoles, AHoleThatSeesNoOutlinePointIsLeftOut) {
    // Hole A is bridged first (greatest x); the tall hole B, bridged later,
    // stands between A and every outline point, so A is left out. B's own
    // bridge would start on its right side and cut through B: left out too.
    const std::vector<Point2> outer = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<std::vector<Point2>> holes = {
        {{20, 4}, {22, 4}, {22, 6}, {20, 6}},
        {{15, -100}, {16, -100}, {16, 100}, {15, 100}},
    };
    const MeshWithHoles mesh = triangulate_with_holes(outer, holes);
    EXPECT_EQ(mesh.points.size(), 4u);
    for (const Point2& p : mesh.points) EXPECT_LT(p.x, 20) << p.x;
    for (const Triangle& t : mesh.triangles) {
        for (std::size_t index : t) EXPECT_LT(index, mesh.points.size());
    }
}

TEST(PointExtent, SmallestBoxHoldingThePoints) {
    const std::vector<Point2> points = {{3, -1}, {-2, 4}, {5, 0}};
    const Extent2 e = point_extent(points);
    EXPECT_EQ(std::vector({e.min_x, e.min_y, e.max_x, e.max_y}), std::vector<double>({-2, -1, 5, 4}));
    const Extent2 none = point_extent({});
    EXPECT_EQ(std::vector({none.min_x, none.min_y, none.max_x, none.max_y}), std::vector<double>(4, 0));
}

TEST(PointInPolygon, BoundaryCountsAsInside) {
    const std::vector<Point2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Point2> l_shape = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};
    struct Case {
        const std::vector<Point2>* polygon;
        double x;
        double y;
        bool inside;
    };
    const Case cases[] = {
        {&square, 5, 5, true},      {&square, 10, 5, true},  {&square, 0, 0, true},  {&square, 10.1, 5, false},
        {&square, -1e-12, 5, true}, {&l_shape, 7, 7, false}, {&l_shape, 7, 3, true}, {&l_shape, 5, 7.5, true},
    };
    for (const Case& c : cases) EXPECT_EQ(point_in_polygon(*c.polygon, c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(point_in_polygon({}, 0, 0));
    const std::vector<Point2> degenerate = {{0, 0}, {10, 0}, {20, 0}};
    EXPECT_TRUE(point_in_polygon(degenerate, 15, 0));
    EXPECT_FALSE(point_in_polygon(degenerate, 15, 1));
}

}  // namespace
}  // namespace vq
