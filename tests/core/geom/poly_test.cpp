#include "geom/poly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace vq {
namespace {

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
