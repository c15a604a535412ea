/*
 * Checks three polygon helpers on literal points: is_simple_polygon against a table of outlines,
 * then orient_ccw and dedup_points, which both rewrite the vector they are given. The vectors are
 * compared whole and exactly, so the order and the starting point count too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geom/poly.h"

namespace vq {
namespace simple_polygon_test {

struct SimpleCase {
    const char* what;
    std::vector<Point2> points;
    bool simple;
};

TEST(SimplePolygon, CrossingsFlatnessAndRepeatedPoints) {
    const double nan = std::nan("");
    const std::vector<SimpleCase> cases = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
        {"clockwise square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true},
        {"crossed quadrilateral", {{0, 0}, {10, 10}, {10, 0}, {0, 5}}, false},
        {"two equal consecutive points", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, false},
        {"flat, zero area", {{0, 0}, {5, 0}, {10, 0}}, false},
        {"two points", {{0, 0}, {10, 0}}, false},
        // (5, 0) lies on the edge (0, 0)…(10, 0): touching is no crossing.
        {"vertex on a non-adjacent edge", {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}, true},
        {"not a number", {{0, 0}, {nan, 0}, {10, 10}}, false},
    };
    for (const SimpleCase& c : cases) EXPECT_EQ(is_simple_polygon(c.points), c.simple) << c.what;
}

TEST(SimplePolygon, OrientationAndNearDuplicates) {
    std::vector<Point2> clockwise = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    orient_ccw(clockwise);
    // The shoelace area of this square is -100, so the list is reversed as a whole and its former
    // last point, (10, 0), now leads.
    EXPECT_EQ(clockwise, (std::vector<Point2>{{10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    std::vector<Point2> flat = {{0, 0}, {5, 0}, {10, 0}};
    orient_ccw(flat);
    EXPECT_EQ(flat, (std::vector<Point2>{{0, 0}, {5, 0}, {10, 0}}));

    // The second point goes because both coordinates are within 1e-6 of the first, though its
    // distance is about 1.03e-6. The third is exactly 1e-6 from the kept first point and stays;
    // measured against the dropped one it would go too.
    std::vector<Point2> points = {{0, 0}, {5e-7, 9e-7}, {1e-6, 0}, {1e-6, 5}};
    dedup_points(points);
    EXPECT_EQ(points, (std::vector<Point2>{{0, 0}, {1e-6, 0}, {1e-6, 5}}));
}

}  // namespace simple_polygon_test
}  // namespace vq
