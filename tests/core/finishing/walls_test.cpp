#include "finishing/walls.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vq
