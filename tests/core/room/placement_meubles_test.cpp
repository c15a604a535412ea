#include "room/placement_meubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "finishing/overlap.h"
#include "room/room_arc.h"
#include "room/room_model.h"
#include "room_fixtures.h"
#include "templates/new_cabinet.h"

namespace vq {
namespace placement_meubles_test {

Cabinet cabinet(std::uint32_t id, double width, double height, double x, double y, double z, double rotation = 0) {
    Cabinet c = new_cabinet("Meuble " + std::to_string(id), width, height, 560);
    c.id = id;
    c.placement.position = {x, y, z};
    c.placement.rotation_y_deg = rotation;
    return c;
}

using room_fixtures::plain_room;

void expect_outcome(const PlacementOutcome& out, PlacementOutcome::Kind kind, double x, double z, double rotation,
                    std::uint16_t wall = 0) {
    EXPECT_EQ(out.kind, kind) << out.message;
    EXPECT_NEAR(out.x, x, 1e-9);
    EXPECT_NEAR(out.z, z, 1e-9);
    EXPECT_EQ(out.rotation, rotation);
    if (kind == PlacementOutcome::Kind::PlacedOnWall) {
        EXPECT_EQ(out.wall, wall);
    }
}

TEST(WallFacingRotation, RectangleWallsAndTheTurnNear360) {
    EXPECT_EQ(wall_facing_rotation({0, 1}), 0);
    EXPECT_EQ(wall_facing_rotation({-1, 0}), 270);
    EXPECT_EQ(wall_facing_rotation({-0.0, -1}), 180);
    EXPECT_EQ(wall_facing_rotation({1, 0}), 90);
    EXPECT_EQ(wall_facing_rotation({-1e-9, 1}), 0);  // 1e-9 rad short of 360°
    EXPECT_EQ(wall_facing_rotation({0.5, std::sqrt(3.0) / 2}), 30);
}

// A run of base units 600 wide added one by one to an L-shaped room: the back
// wall (the longest, 4000) takes six, then the right wall of the lower arm
// (2000, facing −x at 270°) takes two after the corner unit's 560 depth, then
// the inner wall of the L (z = 2000, facing −z at 180°) takes the next one
// clear of the unit at the right wall's end.
TEST(AutoPlaceCabinet, RunAlongAnLShapedRoom) {
    Project project;
    project.room = plain_room(0, 0);
    ASSERT_TRUE(set_room_outline(
        *project.room, std::vector<PlanPoint>{{0, 0}, {4000, 0}, {4000, 2000}, {2000, 2000}, {2000, 4000}, {0, 4000}}));
    struct Expected {
        double x;
        double z;
        double rotation;
        std::uint16_t wall;
    };
    const Expected run[] = {
        {0, 0, 0, 0},    {600, 0, 0, 0},      {1200, 0, 0, 0},      {1800, 0, 0, 0},      {2400, 0, 0, 0},
        {3000, 0, 0, 0}, {4000, 560, 270, 1}, {4000, 1160, 270, 1}, {3440, 2000, 180, 2},
    };
    std::uint32_t id = 1;
    for (const Expected& e : run) {
        Cabinet c = cabinet(id++, 600, 720, -1, 0, -1);
        const PlacementOutcome out = auto_place_cabinet(project, c, PlacementMode{});
        expect_outcome(out, PlacementOutcome::Kind::PlacedOnWall, e.x, e.z, e.rotation, e.wall);
        EXPECT_EQ(c.placement.position, (V3{e.x, 0, e.z}));
        project.cabinets.push_back(c);
    }
}

TEST(AutoPlaceCabinet, NextToANeighbour) {
    Project project;
    project.room = plain_room(3600, 3000);
    project.cabinets = {cabinet(1, 600, 720, 1000, 0, 0)};
    Cabinet added = cabinet(2, 400, 720, 0, 80, 500);
    expect_outcome(auto_place_cabinet(project, added, PlacementMode{PlacementMode::NextTo{1}}),
                   PlacementOutcome::Kind::Placed, 1600, 0, 0);
    EXPECT_EQ(added.placement.position.y, 80);  // its own elevation
    project.cabinets.push_back(cabinet(3, 600, 720, 1600, 0, 0));
    expect_outcome(auto_place_cabinet(project, added, PlacementMode{PlacementMode::NextTo{1}}),
                   PlacementOutcome::Kind::Placed, 600, 0, 0);
    project.cabinets.push_back(cabinet(4, 600, 720, 300, 0, 0));
    const Cabinet before = added;
    const PlacementOutcome blocked = auto_place_cabinet(project, added, PlacementMode{PlacementMode::NextTo{1}});
    EXPECT_EQ(blocked.kind, PlacementOutcome::Kind::Failed);
    EXPECT_EQ(
        blocked.message,
        "Plus de place libre de 400 mm à côté de « Meuble 1 » : déplacez ses voisins ou choisissez une position.");
    EXPECT_EQ(added, before);
    EXPECT_EQ(auto_place_cabinet(project, added, PlacementMode{PlacementMode::NextTo{99}}).message,
              "Meuble 99 introuvable.");
    // Turned by 270° against the right wall, the place on its right lies further along +z.
    project.cabinets = {cabinet(1, 600, 720, 3600, 0, 500, 270)};
    expect_outcome(auto_place_cabinet(project, added, PlacementMode{PlacementMode::NextTo{1}}),
                   PlacementOutcome::Kind::Placed, 3600, 1100, 270);
}

TEST(AutoPlaceCabinet, WallAndTallUnitsFollowTheBaseUnits) {
    Project project;
    project.room = plain_room(3600, 3000);
    project.cabinets = {cabinet(1, 600, 720, 1000, 0, 0), cabinet(2, 600, 720, 1600, 0, 0),
                        cabinet(3, 600, 720, 2500, 0, 60)};  // 60 mm off the wall: no span
    struct Case {
        const char* what;
        double width;
        double height;
        double y;
        PlanPoint expected;
    };
    const Case cases[] = {
        {"wall unit over the left end of the run", 800, 700, 1450, {1000, 0}},
        {"wall unit wider than the run", 1300, 700, 1450, {0, 0}},
        {"tall unit just before the run", 600, 2100, 0, {400, 0}},
    };
    for (const Case& c : cases) {
        Cabinet added = cabinet(9, c.width, c.height, 0, c.y, 0);
        added.depth = 350;
        const PlacementOutcome out = auto_place_cabinet(project, added, PlacementMode{});
        EXPECT_EQ(out.kind, PlacementOutcome::Kind::PlacedOnWall) << c.what;
        EXPECT_EQ((PlanPoint{out.x, out.z}), c.expected) << c.what;
        EXPECT_EQ(out.y, c.y) << c.what;
    }
}

TEST(AutoPlaceCabinet, OpeningsKeepCabinetsAway) {
    Project project;
    project.room =
        room_from_template(RoomTemplate::Kitchen);  // window on wall 0 at 1200…2400, sill 900; door on wall 1 at 1800
    // A base unit along the back wall passes under the window.
    Cabinet base = cabinet(1, 600, 720, 0, 0, 0);
    project.cabinets = {cabinet(2, 1200, 720, 0, 0, 0)};
    expect_outcome(auto_place_cabinet(project, base, PlacementMode{PlacementMode::AlongWall{0}}),
                   PlacementOutcome::Kind::PlacedOnWall, 1200, 0, 0, 0);
    // A wall unit meets the window's band: it goes after the window (60 mm deep zone).
    Cabinet high = cabinet(3, 600, 700, 0, 1450, 0);
    project.cabinets.push_back(cabinet(4, 1200, 700, 0, 1450, 0));
    expect_outcome(auto_place_cabinet(project, high, PlacementMode{PlacementMode::AlongWall{0}}),
                   PlacementOutcome::Kind::PlacedOnWall, 2400, 0, 0, 0);
    // A tall unit 1900 wide meets on wall 1 (x = 3600, towards +z) the door's
    // zone from 1800 to 2630, 830 deep as it opens inwards: it goes on to
    // wall 2 (towards −x, at 180°), just past the zone.
    project.cabinets.clear();
    Cabinet tall = cabinet(6, 1900, 2100, 0, 0, 0);
    expect_outcome(auto_place_cabinet(project, tall, PlacementMode{PlacementMode::AlongWall{1}}),
                   PlacementOutcome::Kind::PlacedOnWall, 2770, 3000, 180, 2);
    // A wall number past the last wall is the last wall (x = 0, towards −z, at 90°).
    Cabinet late = cabinet(7, 600, 720, 0, 0, 0);
    project.cabinets.clear();
    expect_outcome(auto_place_cabinet(project, late, PlacementMode{PlacementMode::AlongWall{9}}),
                   PlacementOutcome::Kind::PlacedOnWall, 0, 3000, 90, 3);
    Cabinet huge = cabinet(8, 3700, 720, 0, 0, 0);
    EXPECT_EQ(
        auto_place_cabinet(project, huge, PlacementMode{}).message,
        "Plus de place libre de 3\u00A0700 mm le long des murs : agrandissez la pièce ou choisissez une position.");
}

TEST(AutoPlaceCabinet, FreeFloorWithoutARoom) {
    Project project;
    Cabinet first = cabinet(1, 600, 720, 50, 0, 50);
    expect_outcome(auto_place_cabinet(project, first, PlacementMode{}), PlacementOutcome::Kind::Placed, 0, 0, 0);
    project.cabinets.push_back(first);
    Cabinet second = cabinet(2, 600, 720, 0, 0, 0);
    expect_outcome(auto_place_cabinet(project, second, PlacementMode{PlacementMode::AlongWall{2}}),
                   PlacementOutcome::Kind::Placed, 600, 0, 0);
    // Wider than the 6000 mm row: still at x = 0 of the first row whose start is free (rows 1600 apart).
    Cabinet wide = cabinet(3, 7000, 720, 0, 0, 0);
    expect_outcome(auto_place_cabinet(project, wide, PlacementMode{}), PlacementOutcome::Kind::Placed, 0, 1600, 0);
}

// Random rooms (rectangles, L shapes, bulging walls) filled with random
// cabinets one by one, with a fixed seed: every place found on a wall is
// finite, inside the room and clear of the cabinets already there.
TEST(AutoPlaceCabinet, RandomRoomsKeepEveryCabinetInside) {
    std::mt19937 random(1712);
    std::uniform_real_distribution<double> unit(0, 1);
    int placed = 0;
    for (int trial = 0; trial < 40; ++trial) {
        Project project;
        project.room = room_fixtures::random_room(random, trial, 3000, 2000, 0.6);
        Room& room = *project.room;
        for (std::uint32_t id = 1; id <= 12; ++id) {
            const bool high = random() % 3 == 0;
            Cabinet c = cabinet(id, 300 + 600 * unit(random), high ? 700 : 720, 0, high ? 1450 : 0, 0);
            const PlacementOutcome out = auto_place_cabinet(project, c, PlacementMode{});
            if (out.kind == PlacementOutcome::Kind::Failed) continue;
            ASSERT_TRUE(std::isfinite(out.x) && std::isfinite(out.z) && std::isfinite(out.rotation));
            EXPECT_FALSE(footprint_outside_room(room, c.width, c.depth, out.x, out.z, out.rotation)) << trial;
            const PlanQuad quad = footprint_quad(out.x, out.z, c.width, c.depth, out.rotation);
            for (const Cabinet& other : project.cabinets) {
                if (other.placement.position.y != c.placement.position.y) continue;
                EXPECT_FALSE(
                    footprints_overlap(quad,
                                       footprint_quad(other.placement.position.x, other.placement.position.z,
                                                      other.width, other.depth, other.placement.rotation_y_deg),
                                       0.5))
                    << trial;
            }
            project.cabinets.push_back(c);
            ++placed;
        }
    }
    EXPECT_GT(placed, 0);
}

}  // namespace placement_meubles_test
}  // namespace vq
