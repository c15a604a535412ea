#include "project/free_distances.h"

#include <gtest/gtest.h>

#include "model/project.h"
#include "room/placement_meubles.h"

namespace vq {
namespace free_distances_test {

Cabinet cabinet(std::uint32_t id, double x, double y, double z, double rotation, double width, double height,
                double depth) {
    Cabinet c;
    c.id = id;
    c.width = width;
    c.height = height;
    c.depth = depth;
    c.placement.position = {x, y, z};
    c.placement.rotation_y_deg = rotation;
    return c;
}

// A 4000 × 3000 room, 2500 high. Walls: 0 north z = 0, 1 east x = 4000, 2 south
// z = 3000 (running from x = 4000 to 0), 3 west x = 0 (from z = 3000 to 0).
Project kitchen() {
    Project project;
    Room room;
    room.width = 4000;
    room.depth = 3000;
    room.height = 2500;
    // A pillar on the west wall, 2700 to 3000 along it: x 0..400, z 300..0.
    room.obstacles.push_back({ObstacleKind::Pillar, 3, 2700, 300, 400, 2500, 0});
    // A socket takes no room.
    room.obstacles.push_back({ObstacleKind::Socket, 3, 1000, 80, 80, 80, 300});
    // A door on the south wall, 2700 to 3600 along it (x 1300..400), opening
    // inwards: its keep-out zone is max(900, 600) = 900 deep, z 2100..3000.
    Opening door;
    door.kind = OpeningKind::Door;
    door.wall = 2;
    door.offset = 2700;
    door.width = 900;
    door.height = 2100;
    room.openings.push_back(door);
    project.room = room;
    // The measured base unit: x 1000..1600, z 0..560, against the north wall.
    project.cabinets.push_back(cabinet(1, 1000, 0, 0, 0, 600, 720, 560));
    // A wall unit right in front of it, above its height band: ignored.
    project.cabinets.push_back(cabinet(2, 1000, 1400, 1000, 0, 600, 700, 350));
    // A fridge 400 mm to the right: x 2000..2600.
    Appliance fridge;
    fridge.kind = ApplianceKind::Fridge;
    fridge.width = 600;
    fridge.depth = 650;
    fridge.height = 1800;
    fridge.position = {2000, 0, 0};
    project.appliances.push_back(fridge);
    return project;
}

TEST(CabinetSideGaps, RoomWithObstaclesAndNeighboursWorkedByHand) {
    // Left: from (1000, 280) westwards, the pillar's east face at x = 400: 600
    // (the west wall, 1000 away, lies behind it). Right: from (1600, 280) to
    // the fridge at x = 2000: 400. Front: from (1300, 560) southwards to the
    // door's zone at z = 2100: 1540 (the wall unit is above the band, the
    // wall at 2440). Back: flush with the north wall, no gap.
    const std::vector<SideGap> expected = {
        {{1000, 280}, {400, 280}, 600},
        {{1600, 280}, {2000, 280}, 400},
        {{1300, 560}, {1300, 2100}, 1540},
    };
    EXPECT_EQ(cabinet_side_gaps(kitchen(), 1), expected);
}

TEST(CabinetSideGaps, TurnedCabinetMeasuresAlongItsOwnAxes) {
    // Against the west wall, turned 90°: its width runs from z = 1000 towards
    // z = 400, its front faces east. Front: from (560, 700) to the east wall, 3440.
    Project project = kitchen();
    project.cabinets = {cabinet(7, 0, 0, 1000, 90, 600, 720, 560)};
    project.appliances.clear();
    project.room->openings.clear();
    const std::vector<SideGap> gaps = cabinet_side_gaps(project, 7);
    // Left (the z = 1000 side) faces south: 2000 to the south wall. Right (z =
    // 400) faces north: the pillar's end at z = 300 is 100 away. Back: on the wall.
    ASSERT_EQ(gaps.size(), 3u);
    EXPECT_NEAR(gaps[0].length, 2000, 1e-9);
    EXPECT_NEAR(gaps[0].start.x, 280, 1e-9);
    EXPECT_NEAR(gaps[0].end.z, 3000, 1e-9);
    EXPECT_NEAR(gaps[1].length, 100, 1e-9);
    EXPECT_NEAR(gaps[1].end.z, 300, 1e-9);
    EXPECT_NEAR(gaps[2].length, 3440, 1e-9);
    EXPECT_NEAR(gaps[2].start.x, 560, 1e-9);
    EXPECT_NEAR(gaps[2].start.z, 700, 1e-9);
    EXPECT_NEAR(gaps[2].end.x, 4000, 1e-9);
}

TEST(CabinetSideGaps, NeighboursOnTheLeftSide) {
    // A neighbour at x = 400..L, z 0..560 beside the cabinet; `L` is its right
    // end. It touches, overlaps or stands clear of the cabinet's left side at x = 1000.
    struct Case {
        double neighbour_right;
        double neighbour_z;    // its back; depth 560
        double expected_left;  // 0: no left gap
    };
    const Case cases[] = {
        {1000, 0, 0},        // flush: no gap, and the pillar beyond is not measured
        {1000.4, 0, 0},      // overlapping by 0.4 counts as touching
        {1000.6, 0, 600},    // overlapping by more is ignored: the pillar at 600
        {900, 0, 100},       // 100 clear
        {900, 559.6, 600},   // in front, overlapping the depth by 0.4: ignored, the pillar is measured
        {900, 559.4, 100},   // overlapping by 0.6: faces the side
        {900, -559.6, 600},  // behind the cabinet, overlapping by 0.4: ignored
    };
    for (const Case& c : cases) {
        Project project = kitchen();
        project.cabinets.push_back(cabinet(3, 400, 0, c.neighbour_z, 0, c.neighbour_right - 400, 720, 560));
        const std::vector<SideGap> gaps = cabinet_side_gaps(project, 1);
        const bool left_shown = !gaps.empty() && gaps[0].start == PlanPoint{1000, 280};
        if (c.expected_left == 0) {
            EXPECT_FALSE(left_shown) << c.neighbour_right << " " << c.neighbour_z;
        } else {
            ASSERT_TRUE(left_shown) << c.neighbour_right << " " << c.neighbour_z;
            EXPECT_NEAR(gaps[0].length, c.expected_left, 1e-9) << c.neighbour_right << " " << c.neighbour_z;
        }
    }
}

TEST(CabinetSideGaps, OpenSidesUnknownIdsAndNoRoom) {
    EXPECT_TRUE(cabinet_side_gaps(kitchen(), 99).empty());

    // Without a room only the fridge counts: the right gap alone.
    Project no_room = kitchen();
    no_room.room.reset();
    const std::vector<SideGap> expected = {{{1600, 280}, {2000, 280}, 400}};
    EXPECT_EQ(cabinet_side_gaps(no_room, 1), expected);

    // A wall 4000 mm or more away gives no record; 3999 does.
    Project wide;
    wide.room = Room{};
    wide.room->width = 5600;
    wide.room->depth = 560;
    wide.cabinets.push_back(cabinet(1, 1000, 0, 0, 0, 600, 720, 560));
    std::vector<SideGap> gaps = cabinet_side_gaps(wide, 1);
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0].length, 1000);  // the east wall, at 4000 from x = 1600, is not shown
    wide.room->width = 5599;
    gaps = cabinet_side_gaps(wide, 1);
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_EQ(gaps[1].length, 3999);
}

TEST(SideGapObstacles, KeepOutZonesFollowTheHeightBand) {
    Project project;
    project.room = Room{};
    project.room->width = 4000;
    project.room->depth = 3000;
    project.room->height = 2500;
    Opening window;
    window.kind = OpeningKind::Window;
    window.offset = -50;  // raised to 0
    window.width = 1000;
    window.sill = 1000;
    window.height = 1200;
    Opening passage;
    passage.kind = OpeningKind::Passage;
    passage.wall = 1;
    passage.offset = 2900;  // lowered to 3000 − 900
    passage.width = 900;
    passage.height = 2000;
    project.room->openings = {window, passage};
    Appliance oven;
    oven.kind = ApplianceKind::Oven;
    oven.width = oven.depth = oven.height = 600;
    project.appliances.push_back(oven);

    struct Case {
        double y;
        double height;
        std::vector<std::array<PlanPoint, 4>> expected;
    };
    const std::array<PlanPoint, 4> window_zone = {PlanPoint{0, 60}, {1000, 60}, {1000, 0}, {0, 0}};
    const std::array<PlanPoint, 4> passage_zone = {PlanPoint{3400, 2100}, {3400, 3000}, {4000, 3000}, {4000, 2100}};
    const Case cases[] = {
        {0, 720, {passage_zone}},                  // below the sill
        {0, 1000.6, {window_zone, passage_zone}},  // meets the window by 0.6
        {2000, 300, {window_zone}},                // the passage's top is not above its bottom
        {2200, 300, {}},                           // above both
        {2199.6, 300, {}},                         // its bottom 0.4 below the window's top: no longer meets it
        {1999, 300, {window_zone, passage_zone}},
    };
    for (const Case& c : cases) {
        const Cabinet placed = cabinet(1, 0, c.y, 1000, 0, 600, c.height, 560);
        const auto obstacles = placement_obstacles(project, placed);
        ASSERT_EQ(obstacles.size(), c.expected.size()) << c.y;
        for (std::size_t i = 0; i < obstacles.size(); ++i)
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_NEAR(obstacles[i][k].x, c.expected[i][k].x, 1e-9) << c.y;
                EXPECT_NEAR(obstacles[i][k].z, c.expected[i][k].z, 1e-9) << c.y;
            }
    }
}

}  // namespace free_distances_test
}  // namespace vq
