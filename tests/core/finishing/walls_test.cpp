#include "finishing/walls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

namespace vq {
namespace walls_test {

TEST(WallFrame, RectangleAndOutlineWalls) {
    Room room;
    room.width = 4000;
    room.depth = 3000;
    struct Case {
        std::uint16_t wall;
        WallFrame expected;
    };
    const Case rectangle[] = {
        {0, {{0, 0}, {1, 0}, {0, 1}}},         {1, {{4000, 0}, {0, 1}, {-1, 0}}},
        {2, {{4000, 3000}, {-1, 0}, {0, -1}}}, {6, {{4000, 3000}, {-1, 0}, {0, -1}}},  // taken modulo the four walls
        {3, {{0, 3000}, {0, -1}, {1, 0}}},
    };
    for (const Case& c : rectangle) EXPECT_EQ(wall_frame(room, c.wall), c.expected) << c.wall;

    room.outline = {{0, 0}, {3000, 0}, {3000, 4000}};
    const WallFrame diagonal = wall_frame(room, 4);  // wall 1 of three
    EXPECT_EQ(diagonal.start, (PlanPoint{3000, 0}));
    EXPECT_EQ(diagonal.direction, (PlanPoint{0, 1}));
    const WallFrame closing = wall_frame(room, 2);
    EXPECT_DOUBLE_EQ(closing.direction.x, -0.6);
    EXPECT_DOUBLE_EQ(closing.direction.z, -0.8);
    EXPECT_DOUBLE_EQ(closing.normal.x, 0.8);
    EXPECT_DOUBLE_EQ(closing.normal.z, -0.6);

    room.outline = {{0, 0}, {0, 0}, {5, 5}};
    EXPECT_EQ(wall_frame(room, 0), (WallFrame{{0, 0}, {0, 0}, {0, 0}}));
}

// A walk over every wall of an outline of many corners reads each wall's
// corners without copying the outline: it once copied it for every wall,
// and a file's room of 60,000 corners froze the window for a minute.
TEST(WallFrame, AWalkOverEveryWallOfALargeOutlineStaysInProportion) {
    Room room;
    constexpr std::size_t corners = 60000;
    for (std::size_t i = 0; i < corners; ++i) {
        const double angle = 2 * std::numbers::pi * static_cast<double>(i) / corners;
        room.outline.push_back({2000 + 1800 * std::cos(angle), 2000 + 1800 * std::sin(angle)});
    }
    const auto start = std::chrono::steady_clock::now();
    double perimeter = 0;
    double turned = 0;
    for (std::size_t wall = 0; wall < corners; ++wall) {
        perimeter += wall_length(room, static_cast<std::uint16_t>(wall));
        turned += wall_frame(room, static_cast<std::uint16_t>(wall)).direction.x;
        EXPECT_FALSE(wall_arc(room, static_cast<std::uint16_t>(wall)));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_NEAR(perimeter, 2 * std::numbers::pi * 1800, 0.01);
    EXPECT_NEAR(turned, 0, 1e-6);
    EXPECT_LT(seconds, 2.0) << "some 10 s when each wall copied the outline";
}

}  // namespace
}  // namespace vq
