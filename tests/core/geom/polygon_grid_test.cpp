#include "geom/polygon_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "geom/poly.h"

namespace polygon_grid_test {

using vq::Point2;

// A star of `count` corners whose radius goes in and out: concave all round.
std::vector<Point2> star(std::size_t count, double radius) {
    std::vector<Point2> points;
    for (std::size_t i = 0; i < count; ++i) {
        const double angle = 2 * M_PI * static_cast<double>(i) / static_cast<double>(count);
        const double r = radius * (i % 2 == 0 ? 1.0 : 0.55);
        points.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return points;
}

// The grid tells inside from outside as `point_in_polygon` does, points on
// an edge and on a corner included, and finds every edge that meets a box,
// for polygons of a few corners to thousands, in either turning direction,
// and for corners out of the arithmetic's reach.
TEST(PolygonGrid, AnswersAsTheWholePolygonDoes) {
    const double huge = std::numeric_limits<double>::max();
    std::vector<std::vector<Point2>> polygons = {
        {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}},
        {{0, 0}, {0, 3000}, {4000, 3000}, {4000, 0}},
        {{0, 0}, {4200, 0}, {4200, 1870}, {2310, 1870}, {2310, 3400}, {0, 3400}},
        star(7, 100),
        star(5000, 2000),
        {{0, 0}, {huge, 0}, {huge, huge}, {-huge, huge}},
        {{0, 0}, {std::nan(""), 5}, {10, 10}},
        {{5, 5}},
        {},
    };
    std::vector<Point2> reversed = polygons[4];
    std::reverse(reversed.begin(), reversed.end());
    polygons.push_back(reversed);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-2500, 4500);
    for (std::size_t index = 0; index < polygons.size(); ++index) {
        const std::vector<Point2>& polygon = polygons[index];
        const vq::PolygonGrid grid(polygon);
        EXPECT_EQ(grid.size(), polygon.size());
        std::vector<Point2> probes(polygon.begin(), polygon.end());  // the corners themselves
        for (std::size_t i = 0; i + 1 < polygon.size() && i < 50; ++i) {
            probes.push_back({(polygon[i].x + polygon[i + 1].x) / 2, (polygon[i].y + polygon[i + 1].y) / 2});
        }
        for (int i = 0; i < 400; ++i) probes.push_back({coordinate(random), coordinate(random)});
        for (const Point2& p : probes) {
            ASSERT_EQ(grid.contains(p.x, p.y), vq::point_in_polygon(polygon, p.x, p.y))
                << "polygon " << index << " at " << p.x << ", " << p.y;
        }
        for (int i = 0; i < 100; ++i) {
            const Point2 a{coordinate(random), coordinate(random)};
            const Point2 min{a.x, a.y}, max{a.x + 300, a.y + 120};
            std::vector<std::pair<Point2, Point2>> asked;
            grid.any_edge_near(min, max, [&](Point2 p, Point2 q) {
                asked.emplace_back(p, q);
                return false;
            });
            for (std::size_t e = 0; e < polygon.size(); ++e) {
                const Point2 p = polygon[e], q = polygon[(e + 1) % polygon.size()];
                // (An edge to a corner that is not a number meets nothing, and is told from no other.)
                if (std::max(p.x, q.x) < min.x || std::min(p.x, q.x) > max.x || std::max(p.y, q.y) < min.y ||
                    std::min(p.y, q.y) > max.y || !std::isfinite(p.x + p.y + q.x + q.y))
                    continue;
                EXPECT_EQ(std::ranges::count(asked, std::pair{p, q}), 1) << "polygon " << index << ", edge " << e;
            }
        }
    }
}

}  // namespace polygon_grid_test
