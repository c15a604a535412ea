#include "room/snapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "room/room_arc.h"
#include "room/room_model.h"
#include "room_fixtures.h"

namespace vq {
namespace snapping_test {

using room_fixtures::plain_room;

void expect_plan(V3 actual, double x, double z, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

TEST(SnapToWalls, DragsNearWallsAndCorners) {
    struct Case {
        const char* what;
        Room room;
        V3 point;
        double rotation;
        PlanPoint expected;
    };
    Room narrow = plain_room(3600, 610);  // a 560 deep footprint at z = 25 is 25 mm from both long walls
    Room slanted;                         // walls 0 and 1 meet at 45°
    slanted.outline = {{0, 0}, {4000, 0}, {1000, 3000}, {0, 3000}};
    const Case cases[] = {
        {"20 mm from the left wall", plain_room(3600, 3000), {20, 7, 1000}, 0, {0, 1000}},
        {"30 mm exactly", plain_room(3600, 3000), {30, 7, 1000}, 0, {0, 1000}},
        {"just past the snap distance", plain_room(3600, 3000), {30.001, 7, 1000}, 0, {30.001, 1000}},
        {"10 mm through the wall", plain_room(3600, 3000), {-10, 7, 1000}, 0, {0, 1000}},
        {"into the corner", plain_room(3600, 3000), {15, 7, 20}, 0, {0, 0}},
        {"far corner", plain_room(3600, 3000), {2990, 7, 2425}, 0, {3000, 2440}},
        {"two parallel walls at equal distance", narrow, {1000, 7, 25}, 0, {1000, 0}},
        {"the nearer of two parallel walls", narrow, {1000, 7, 35}, 0, {1000, 50}},
        // Turned 30°, corner P1 = (x + 600 cos 30°, z − 300) is the one that meets the wall.
        {"turned footprint", plain_room(3600, 3000), {1000, 7, 320}, 30, {1000, 300}},
        // Near the 45° corner at (4000, 0): flush with the back wall only, as the
        // slanted wall is not at 60° to 120° to it.
        {"45° corner", slanted, {3300, 7, 10}, 0, {3300, 0}},
    };
    for (const Case& c : cases) {
        const V3 snapped = snap_to_walls(c.room, 600, 560, c.point, c.rotation, 30);
        expect_plan(snapped, c.expected.x, c.expected.z, 1e-6);
        EXPECT_EQ(snapped.y, 7) << c.what;
    }
}

TEST(SnapToWalls, IgnoresAWallFarPastItsEnd) {
    Room room;
    room.outline = {{0, 0}, {4000, 0}, {4000, 2000}, {2000, 2000}, {2000, 4000}, {0, 4000}};
    // 20 mm from the line of wall 2 (z = 2000, x from 2000 to 4000) but 500 mm
    // beyond its end along it: only the left wall at x = 0 is far too.
    const V3 snapped = snap_to_walls(room, 600, 560, {900, 0, 2020}, 0, 30);
    expect_plan(snapped, 900, 2020);
}

TEST(SnapFootprint, EdgeAlignmentWithNeighbours) {
    Project project;  // no room
    const std::vector<PlanQuad> one{footprint_quad(1000, 0, 600, 560, 0)};
    const auto drag = [&](V3 target, const std::vector<PlanQuad>& neighbours) {
        return snap_footprint(project, 600, 560, {0, 0, 0}, target, 0, neighbours, {}, false, true, false, 30);
    };
    expect_plan(drag({1625, 0, 0}, one), 1600, 0);   // flush against the right side
    expect_plan(drag({1635, 0, 0}, one), 1635, 0);   // beyond the snap distance
    expect_plan(drag({1012, 0, 20}, one), 1000, 0);  // aligned on both axes
    // 10 mm from a right edge and 10 mm from a left edge: the low edge wins.
    const std::vector<PlanQuad> two{footprint_quad(0, 0, 500, 560, 0), footprint_quad(1120, 0, 500, 560, 0)};
    expect_plan(drag({510, 0, 0}, two), 500, 0);
    // A neighbour more than the snap distance away across gives no x edges.
    const std::vector<PlanQuad> far{footprint_quad(1000, 600, 600, 560, 0)};
    expect_plan(drag({1610, 0, 0}, far), 1610, 0);
    // The axes snap to different neighbours in the same step.
    const std::vector<PlanQuad> mixed{footprint_quad(0, 1000, 400, 560, 0), footprint_quad(800, 500, 600, 800, 0)};
    expect_plan(drag({420, 0, 1280}, mixed), 400, 1300);
    // Everything off: the target itself.
    const V3 target{1625, 5, 3};
    EXPECT_EQ(snap_footprint(project, 600, 560, {0, 0, 0}, target, 0, one, one, false, false, false, 30), target);
}

TEST(PushOutOfObstacles, OverlapsTouchesAndWedges) {
    const std::vector<PlanQuad> block{footprint_quad(0, 0, 600, 560, 0)};
    struct Case {
        double x;
        double expected;
    };
    const Case cases[] = {{595, 600}, {600, 600}, {599.999, 599.999}, {-596, -600}};
    for (const Case& c : cases)
        expect_plan(push_out_of_obstacles(600, 560, {c.x, 0, 0}, 0, block), c.expected, 0, 1e-9);
    // A 600 mm item in a 590 mm gap is pushed back and forth and stops after 12 moves.
    const std::vector<PlanQuad> gap{footprint_quad(-600, 0, 600, 560, 0), footprint_quad(590, 0, 600, 560, 0)};
    expect_plan(push_out_of_obstacles(600, 560, {-5, 0, 0}, 0, gap), -10, 0, 1e-9);
}

TEST(SnapFootprint, HeldInsideTheRoomAndSlidingAlongWalls) {
    Project project;
    project.room = plain_room(3600, 3000);
    const auto drag = [&](V3 current, V3 target, const std::vector<PlanQuad>& obstacles = {}) {
        return snap_footprint(project, 600, 560, current, target, 0, obstacles, obstacles, false, false, true, 30);
    };
    // Straight through the left wall: stops at the wall (0.5 mm of play).
    const V3 stopped = drag({1000, 0, 1000}, {-500, 0, 1000});
    EXPECT_NEAR(stopped.x, -0.5, 1e-3);
    EXPECT_EQ(stopped.z, 1000);
    // Beyond the wall and down: slides along it towards the pointer.
    const V3 slid = drag({1000, 0, 1000}, {-500, 0, 1500});
    EXPECT_NEAR(slid.x, -0.5, 1e-3);
    EXPECT_NEAR(slid.z, 1500, 1e-9);
    // An item already out of the room is not held back.
    expect_plan(drag({-100, 0, 1000}, {-200, 0, 1000}), -200, 1000);
    // Inside, a free move is the target itself.
    expect_plan(drag({1000, 0, 1000}, {1200, 0, 1100}), 1200, 1100);
    // Stopped at the wall, then pushed out of a post back through the wall: it
    // stays where it was.
    const std::vector<PlanQuad> post{footprint_quad(500, 900, 600, 800, 0)};
    expect_plan(drag({1500, 0, 1000}, {-300, 0, 1000}, post), 1500, 1000);
    // Stopped at the wall across a post standing there, it is pushed out to the post's right side.
    const std::vector<PlanQuad> near_wall{footprint_quad(-100, 900, 400, 800, 0)};
    expect_plan(drag({1000, 0, 1000}, {-300, 0, 1000}, near_wall), 300, 1000);
}

TEST(LimitMoveToRoom, LastFittingPointOnTheWay) {
    const Room room = plain_room(3600, 3000);
    const V3 end = limit_move_to_room(room, 600, 560, {1000, 3, 1000}, {1000, 3, 2900}, 0);
    EXPECT_NEAR(end.z, 2440.5, 1e-3);
    EXPECT_EQ(end.y, 3);
    EXPECT_EQ(limit_move_to_room(room, 600, 560, {1000, 3, 1000}, {1100, 9, 1000}, 0), (V3{1100, 9, 1000}));
}

// Random rooms (rectangles, L shapes, bulging walls) and random drags with a
// fixed seed: finite results, and a footprint that starts inside stays inside.
TEST(SnapFootprint, RandomRoomsAndDragsStayInside) {
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> unit(0, 1);
    int inside_checked = 0;
    for (int trial = 0; trial < 300; ++trial) {
        Project project;
        Room room = room_fixtures::random_room(random, trial, 4000, 3000, 0.8);
        project.room = room;
        const double width = 300 + 600 * unit(random), depth = 300 + 400 * unit(random);
        const double rotation = trial % 4 == 0 ? 90 * (random() % 4) : 360 * unit(random);
        const V3 current{room.width * unit(random), 0, room.depth * unit(random)};
        const V3 target{room.width * (1.6 * unit(random) - 0.3), 0, room.depth * (1.6 * unit(random) - 0.3)};
        const std::vector<PlanQuad> others{
            footprint_quad(room.width * unit(random), room.depth * unit(random), 600, 560, 90 * (random() % 4))};
        const bool obstacles = trial % 2 == 0;
        const V3 result = snap_footprint(project, width, depth, current, target, rotation, others,
                                         obstacles ? others : std::vector<PlanQuad>{}, true, true, true, 60);
        ASSERT_TRUE(std::isfinite(result.x) && std::isfinite(result.z)) << trial;
        if (!footprint_outside_room(room, width, depth, current.x, current.z, rotation)) {
            ++inside_checked;
            EXPECT_FALSE(footprint_outside_room(room, width, depth, result.x, result.z, rotation)) << trial;
        }
    }
    EXPECT_GT(inside_checked, 0);
}

}  // namespace snapping_test
}  // namespace vq
