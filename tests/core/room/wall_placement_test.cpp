#include "room/wall_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "templates/new_cabinet.h"

namespace vq {
namespace wall_placement_test {

Cabinet cabinet(std::uint32_t id, double width, double x, double y, double z, double height = 720) {
    Cabinet c = new_cabinet("C", width, height, 560);
    c.id = id;
    c.placement.position = {x, y, z};
    return c;
}

Project project_with_room(double width, double depth) {
    Project project;
    project.room.emplace();
    project.room->width = width;
    project.room->depth = depth;
    project.room->height = 2500;
    project.cabinets = {cabinet(1, 600, 0, 0, 900), cabinet(2, 400, 0, 0, 900), cabinet(3, 800, 0, 0, 900)};
    return project;
}

struct Spot {
    double x;
    double z;
    double rotation;
};

void expect_spot(const Cabinet& c, Spot s) {
    EXPECT_NEAR(c.placement.position.x, s.x, 1e-9);
    EXPECT_NEAR(c.placement.position.z, s.z, 1e-9);
    EXPECT_EQ(c.placement.rotation_y_deg, s.rotation);
}

TEST(PlaceCabinetsAgainstWall, LinedUpFromTheStartOffset) {
    Project project = project_with_room(3000, 2500);
    const std::uint32_t ids[] = {1, 2, 3};
    EXPECT_EQ(place_cabinets_against_wall(project, 0, ids, 100), 3u);
    expect_spot(project.cabinets[0], {100, 0, 0});
    expect_spot(project.cabinets[1], {700, 0, 0});
    expect_spot(project.cabinets[2], {1100, 0, 0});
    EXPECT_EQ(place_cabinets_against_wall(project, 1, ids, 0), 3u);
    expect_spot(project.cabinets[0], {3000, 0, 270});
    expect_spot(project.cabinets[1], {3000, 600, 270});
    expect_spot(project.cabinets[2], {3000, 1000, 270});

    // A missing id leaves no gap; a repeated one is placed twice and counted twice.
    const std::uint32_t odd[] = {2, 42, 2, 1};
    EXPECT_EQ(place_cabinets_against_wall(project, 0, odd, -50), 3u);
    expect_spot(project.cabinets[1], {400, 0, 0});
    expect_spot(project.cabinets[0], {800, 0, 0});
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(place_cabinets_against_wall(project, 2, ids, bad), 3u);
        expect_spot(project.cabinets[0], {3000, 2500, 180});
    }
    EXPECT_EQ(project.cabinets[0].placement.position.y, 0);

    Project roomless;
    roomless.cabinets = project.cabinets;
    EXPECT_EQ(place_cabinets_against_wall(roomless, 0, ids, 0), 0u);
    EXPECT_EQ(roomless.cabinets, project.cabinets);
}

TEST(PlaceCabinetAgainstWall, HeldBetweenTheWallsEnds) {
    Project project = project_with_room(3000, 2500);
    struct Case {
        V3 position;
        std::uint16_t wall;
        Spot expected;
    };
    const Case cases[] = {
        {{1200, 0, 900}, 0, {1200, 0, 0}},    // stays where it projects
        {{2900, 0, 900}, 0, {2400, 0, 0}},    // beyond the wall's end: flush with it
        {{-300, 0, 900}, 0, {0, 0, 0}},       // before the wall's start
        {{1500, 0, 1000}, 3, {0, 1000, 90}},  // wall 3 runs from (0, 2500) towards −z: 1500 along it
        {{1500, 0, 1000}, 7, {0, 1000, 90}},  // wall numbers are taken modulo the wall count
    };
    for (const Case& c : cases) {
        project.cabinets[0].placement.position = c.position;
        ASSERT_TRUE(place_cabinet_against_wall(project, 1, c.wall));
        expect_spot(project.cabinets[0], c.expected);
    }
    EXPECT_FALSE(place_cabinet_against_wall(project, 42, 0));
    Project roomless;
    roomless.cabinets = project.cabinets;
    EXPECT_FALSE(place_cabinet_against_wall(roomless, 1, 0));
}

TEST(DragCabinet, WhatBlocksADraggedCabinet) {
    Project project = project_with_room(3600, 3000);
    project.cabinets = {cabinet(1, 600, 1000, 0, 1000),
                        cabinet(2, 600, 1800, 1450, 1000, 700)};  // a wall unit above the way
    Appliance hob;
    hob.kind = ApplianceKind::Hob;
    hob.width = 600;
    hob.depth = 500;
    hob.height = 60;
    hob.position = {2400, 680, 1000};
    project.appliances = {hob};

    EXPECT_EQ(drag_cabinet(project, 9, 0, 0, true, true, 60), std::nullopt);
    // Both switches off: the target itself, at the cabinet's own height.
    EXPECT_EQ(drag_cabinet(project, 1, 1234.5, 2000, false, false, 0), (V3{1234.5, 0, 2000}));
    // Neither the wall unit nor the hob is in the way.
    EXPECT_EQ(drag_cabinet(project, 1, 2100, 1000, false, true, 0), (V3{2100, 0, 1000}));
    // A free-standing fridge is.
    Appliance fridge = hob;
    fridge.kind = ApplianceKind::Fridge;
    fridge.position = {2400, 0, 1000};
    fridge.height = 1800;
    project.appliances = {fridge};
    EXPECT_EQ(drag_cabinet(project, 1, 2100, 1000, false, true, 0), (V3{1800, 0, 1000}));
    // Snapped to the left wall within 60 mm.
    EXPECT_EQ(drag_cabinet(project, 1, 40, 1020, true, true, 60), (V3{0, 0, 1020}));
    // Flush against the fridge's side and level with its back.
    EXPECT_EQ(drag_cabinet(project, 1, 1790, 1040, true, true, 60), (V3{1800, 0, 1000}));
    // A target that is not a number leaves the cabinet where it is.
    EXPECT_EQ(drag_cabinet(project, 1, std::nan(""), 5, true, true, 60), (V3{1000, 0, 1000}));
    // Without a room: still aligned and pushed out, no walls.
    project.room.reset();
    EXPECT_EQ(drag_cabinet(project, 1, -40, 1020, true, true, 60), (V3{-40, 0, 1020}));
    EXPECT_EQ(drag_cabinet(project, 1, 1790, 1040, true, true, 60), (V3{1800, 0, 1000}));
}

}  // namespace wall_placement_test
}  // namespace vq
