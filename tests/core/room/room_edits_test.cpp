#include "room/room_edits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "finishing/walls.h"
#include "room/room_arc.h"
#include "room/room_model.h"

namespace vq {
namespace room_edits_test {

Project furnished() {
    Project project;
    project.room = room_from_template(RoomTemplate::Kitchen);
    project.cabinets.resize(1);
    project.cabinets[0].placement.position = {100, 0, 200};
    project.appliances.resize(1);
    project.appliances[0].position = {300, 850, 400};
    project.panels.resize(1);
    project.panels[0].position = {500, 900, 600};
    project.decor.resize(1);
    project.decor[0].position = {700, 900, 800};
    project.plinths.resize(1);
    project.plinths[0].segments = {PlinthSegment{0, 560, 600, 560, false, {}}};
    return project;
}

TEST(SetProjectRoomOutline, FurnitureKeepsItsPlaceByTheWalls) {
    Project project = furnished();
    const std::vector<PlanPoint> outline{{-500, 0}, {3000, 0}, {3000, 2000}, {1000, 2500}, {-500, 2000}};
    ASSERT_TRUE(set_project_room_outline(project, outline));
    EXPECT_EQ(project.room->outline.front(), (PlanPoint{0, 0}));
    EXPECT_EQ(project.cabinets[0].placement.position, (V3{600, 0, 200}));
    EXPECT_EQ(project.appliances[0].position, (V3{800, 850, 400}));
    EXPECT_EQ(project.panels[0].position, (V3{1000, 900, 600}));
    EXPECT_EQ(project.decor[0].position, (V3{1200, 900, 800}));
    EXPECT_EQ(project.plinths, furnished().plinths);

    // Already at the origin: nothing moves.
    const Project before = project;
    ASSERT_TRUE(set_project_room_outline(project, project.room->outline));
    EXPECT_EQ(project, before);

    // A refused outline passes its message on and changes nothing.
    const std::vector<PlanPoint> crossing{{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}};
    const Result<void> refused = set_project_room_outline(project, crossing);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().text, "Les murs se croisent : corrigez le tracé.");
    const std::vector<PlanPoint> broken{{0, 0}, {3000, std::nan("")}, {0, 2000}};
    EXPECT_FALSE(set_project_room_outline(project, broken));
    EXPECT_EQ(project, before);

    Project empty;
    const Result<void> no_room = set_project_room_outline(empty, outline);
    ASSERT_FALSE(no_room);
    EXPECT_EQ(no_room.error().text, "Aucune pièce définie.");
}

TEST(SplitWall, NewCornerAndWallReferences) {
    Project project = furnished();
    Room& room = *project.room;  // 3600 × 3000; a window on wall 0, a door on wall 1 at 1800
    room.openings[1].offset = 1200;
    Opening early = room.openings[1];
    early.offset = 500;
    room.openings.push_back(early);
    room.obstacles.resize(2);
    room.obstacles[0].wall = 3;
    room.obstacles[1].wall = 0;
    room.roof_slopes = {RoofSlope{2, 1000, 45, std::nullopt}};
    room.wall_colors = {std::nullopt, Rgb{1, 0, 0}};
    room.wall_specs.resize(2);
    room.wall_specs[1].thickness = 200;

    ASSERT_TRUE(split_wall(project, 1, 1000));
    EXPECT_EQ(room.outline, (std::vector<PlanPoint>{{0, 0}, {3600, 0}, {3600, 1000}, {3600, 3000}, {0, 3000}}));
    EXPECT_EQ(room.openings[0].wall, 0);
    EXPECT_EQ(room.openings[1].wall, 2);  // the door at 1200 now starts 200 along the new wall
    EXPECT_EQ(room.openings[1].offset, 200);
    EXPECT_EQ(room.openings[2].wall, 1);  // starts before the corner: stays
    EXPECT_EQ(room.openings[2].offset, 500);
    EXPECT_EQ(room.obstacles[0].wall, 4);
    EXPECT_EQ(room.obstacles[1].wall, 0);
    EXPECT_EQ(room.roof_slopes[0].wall, 3);
    EXPECT_EQ(room.wall_colors, (std::vector<std::optional<Rgb>>{std::nullopt, Rgb{1, 0, 0}, Rgb{1, 0, 0}}));
    ASSERT_EQ(room.wall_specs.size(), 3u);
    EXPECT_EQ(room.wall_specs[2].thickness, 200);
    EXPECT_EQ(room.width, 3600);
}

TEST(SplitWall, RefusedSplits) {
    Project project = furnished();
    project.room->width = 3000;
    const Project before = project;
    for (const double d : {50.0, 2950.0, -10.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(split_wall(project, 0, d)) << d;
    EXPECT_FALSE(split_wall(project, 4, 1000));  // the room has walls 0 to 3 only
    EXPECT_FALSE(split_wall(project, 65535, 1000));
    EXPECT_EQ(project, before);
    EXPECT_TRUE(split_wall(project, 0, 50.1));
    Project empty;
    EXPECT_FALSE(split_wall(empty, 0, 1000));
}

TEST(SplitWall, CurvedWallBecomesTwoStraightOnes) {
    Project project = furnished();
    ASSERT_TRUE(set_wall_bulge(*project.room, 0, 400));
    project.room->wall_specs[0].material = WallMaterial::Tile;
    ASSERT_TRUE(split_wall(project, 0, 1800));
    EXPECT_EQ(project.room->outline[1], (PlanPoint{1800, 0}));  // on the chord
    ASSERT_EQ(project.room->wall_specs.size(), 2u);
    EXPECT_EQ(project.room->wall_specs[0].bulge, 0);
    EXPECT_EQ(project.room->wall_specs[1].bulge, 0);
    EXPECT_EQ(project.room->wall_specs[1].material, WallMaterial::Tile);
    EXPECT_FALSE(has_curved_walls(*project.room));
}

// A corner on a straight line is dropped when an outline is stored; the walls
// behind it keep their doors, obstacles, slopes, colours and specs.
TEST(SetProjectRoomOutline, DroppedStraightCornerKeepsTheWallReferences) {
    for (const std::uint16_t wall : {0, 1, 2, 3}) {
        Project project = furnished();
        Room& room = *project.room;
        room.openings[1].offset = 1200;
        room.obstacles.resize(2);
        room.obstacles[0].wall = 3;
        room.obstacles[1].wall = 2;
        room.obstacles[1].offset = 1500;
        room.roof_slopes = {RoofSlope{2, 1000, 45, std::nullopt}};
        room.wall_colors = {std::nullopt, Rgb{1, 0, 0}, std::nullopt, Rgb{0, 0, 1}};
        room.wall_specs.resize(4);
        room.wall_specs[3].thickness = 200;
        const Room before = room;
        // A corner added on a wall and not dragged, then the outline stored again
        // as the release of a drag does.
        ASSERT_TRUE(split_wall(project, wall, 1000));
        ASSERT_TRUE(set_project_room_outline(project, room_outline_points(*project.room), OutlinePoints::RoomWalls));
        EXPECT_EQ(*project.room, before) << "wall " << wall;
    }

    // The first corner in the middle of the north wall: the walls on both sides
    // of it become the last wall of the outline.
    Project project = furnished();
    Room& room = *project.room;
    room.openings.resize(2);
    room.openings[0].wall = 0;
    room.openings[0].offset = 500;
    room.openings[1].wall = 4;
    room.openings[1].offset = 200;
    room.obstacles = {Obstacle{}};
    room.obstacles[0].wall = 2;
    ASSERT_TRUE(set_project_room_outline(project,
                                         std::vector<PlanPoint>{{1000, 0}, {3600, 0}, {3600, 3000}, {0, 3000}, {0, 0}},
                                         OutlinePoints::RoomWalls));
    ASSERT_EQ(room_wall_count(room), 4u);
    const WallFrame north = wall_frame(room, room.openings[0].wall);
    EXPECT_EQ(room.openings[0].wall, room.openings[1].wall);
    EXPECT_EQ(north.start, (PlanPoint{0, 0}));
    EXPECT_EQ(north.direction, (PlanPoint{1, 0}));
    EXPECT_EQ(room.openings[0].offset, 1500);
    EXPECT_EQ(room.openings[1].offset, 200);
    const WallFrame south = wall_frame(room, room.obstacles[0].wall);
    EXPECT_EQ(south.start, (PlanPoint{3600, 3000}));
}

// The two ends of what stands on a wall, in plan coordinates; a door's
// hinge end first.
std::pair<PlanPoint, PlanPoint> ends_on_wall(const Room& room, std::uint16_t wall, double offset, double width,
                                             bool hinge_right = false) {
    const WallFrame frame = wall_frame(room, wall);
    const auto at = [&](double along) {
        return PlanPoint{frame.start.x + frame.direction.x * along, frame.start.z + frame.direction.z * along};
    };
    if (hinge_right) return {at(offset + width), at(offset)};
    return {at(offset), at(offset + width)};
}

// The wall that joins the two corners, whichever way it runs.
std::optional<std::uint16_t> wall_between(const Room& room, PlanPoint a, PlanPoint b) {
    const std::vector<PlanPoint> corners = room_outline_points(room);
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const PlanPoint s = corners[k], e = corners[(k + 1) % corners.size()];
        if ((s == a && e == b) || (s == b && e == a)) return static_cast<std::uint16_t>(k);
    }
    return std::nullopt;
}

TEST(SetProjectRoomOutline, CornerDraggedAcrossTheOppositeWallKeepsWhatStandsOnEachWall) {
    Project project;
    project.room = Room{};
    Room& room = *project.room;
    room.outline = {{0, 0}, {3000, 0}, {1500, 2500}};
    room.openings.resize(3);
    room.openings[0] = {OpeningKind::Door, 1, 300, 900, 2040, 0, {}, false, true};
    room.openings[1] = {OpeningKind::Door, 2, 200, 800, 2040, 0, {}, true, true};
    room.openings[2] = {OpeningKind::Window, 0, 400, 1200, 1000, 1000, {}, false, true};
    room.obstacles = {Obstacle{ObstacleKind::Radiator, 2, 1500, 600, 100, 600, 150}};
    room.wall_colors = {std::nullopt, Rgb{1, 0, 0}};
    room.wall_specs.resize(1);
    room.wall_specs[0].height_start = 2400;
    room.wall_specs[0].height_end = 2600;
    room.roof_slopes = {RoofSlope{1, 1000, 45, std::nullopt}};

    // The drag writes the moved corner, below wall 0: the triangle is now
    // walked the other way round; the release stores it.
    std::vector<PlanPoint> dragged = room.outline;
    dragged[2] = {1500, -2000};
    Room before = room;
    before.outline = dragged;
    ASSERT_TRUE(set_project_room_outline(project, dragged, OutlinePoints::RoomWalls));
    const PlanPoint shift{0, 2000};
    const auto moved = [&](PlanPoint p) { return PlanPoint{p.x + shift.x, p.z + shift.z}; };
    const auto expect_near = [](PlanPoint got, PlanPoint want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-9) << what;
        EXPECT_NEAR(got.z, want.z, 1e-9) << what;
    };
    ASSERT_EQ(room.outline.size(), 3u);
    for (std::size_t i = 0; i < room.openings.size(); ++i) {
        const Opening& was = before.openings[i];
        const Opening& is = room.openings[i];
        const auto [hinge, free_end] = ends_on_wall(before, was.wall, was.offset, was.width, was.hinge_right);
        const auto [hinge_now, free_end_now] = ends_on_wall(room, is.wall, is.offset, is.width, is.hinge_right);
        expect_near(hinge_now, moved(hinge), "hinge end");
        expect_near(free_end_now, moved(free_end), "free end");
    }
    const Obstacle& radiator = room.obstacles[0];
    const auto [a, b] = ends_on_wall(before, 2, 1500, 600);
    const auto [a_now, b_now] = ends_on_wall(room, radiator.wall, radiator.offset, radiator.width);
    expect_near(a_now, moved(b), "radiator");
    expect_near(b_now, moved(a), "radiator");

    // The colour and the settings go with their wall, the heights swapped as
    // it now runs from its other end.
    const std::optional<std::uint16_t> back = wall_between(room, moved({0, 0}), moved({3000, 0}));
    const std::optional<std::uint16_t> red = wall_between(room, moved({3000, 0}), moved({1500, -2000}));
    ASSERT_TRUE(back && red);
    ASSERT_LT(*red, room.wall_colors.size());
    for (std::size_t k = 0; k < room.wall_colors.size(); ++k)
        EXPECT_EQ(room.wall_colors[k], k == *red ? std::optional<Rgb>(Rgb{1, 0, 0}) : std::nullopt) << k;
    ASSERT_LT(*back, room.wall_specs.size());
    for (std::size_t k = 0; k < room.wall_specs.size(); ++k) {
        WallSpec want;
        if (k == *back) {
            want.height_start = 2600;
            want.height_end = 2400;
        }
        EXPECT_EQ(room.wall_specs[k], want) << k;
    }
    EXPECT_EQ(room.roof_slopes[0].wall, *red);
}

// An outline of its own (traced anew, an assistant's) shares no wall with the
// former one: whatever its points the cleaning drops, or its turning round,
// the doors, windows and obstacles keep their wall numbers and offsets.
TEST(SetProjectRoomOutline, ANewOutlineLeavesTheWallNumbersAsTheyAre) {
    const std::vector<std::vector<PlanPoint>> outlines = {
        {{0, 0}, {1800, 0}, {3600, 0}, {3600, 3000}, {0, 3000}},    // a corner in the middle of a wall
        {{0, 0}, {3600, 0}, {3600, 0.5}, {3600, 3000}, {0, 3000}},  // a corner given twice
        {{0, 0}, {3600, 0}, {3600, 3000}, {0, 3000}, {0.5, 0}},     // the closing click on the first
        {{0, 0}, {0, 3000}, {3600, 3000}, {3600, 0}},               // the other way round
        {{0, 0}, {3600, 0}, {3600, 3000}, {1800, 3000}, {0, 3000}, {0, 1500}},
    };
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        Project project = furnished();
        Room& room = *project.room;
        room.obstacles = {Obstacle{}};
        room.obstacles[0].wall = 3;
        room.obstacles[0].offset = 1000;
        room.roof_slopes = {RoofSlope{3, 1000, 45, std::nullopt}};
        const Room before = room;
        ASSERT_TRUE(set_project_room_outline(project, outlines[i])) << "outline " << i;
        ASSERT_EQ(room.openings.size(), before.openings.size());
        for (std::size_t k = 0; k < room.openings.size(); ++k) {
            EXPECT_EQ(room.openings[k].wall, before.openings[k].wall) << "outline " << i << ", opening " << k;
            EXPECT_EQ(room.openings[k].offset, before.openings[k].offset) << "outline " << i << ", opening " << k;
            EXPECT_EQ(room.openings[k].hinge_right, before.openings[k].hinge_right) << "outline " << i;
        }
        EXPECT_EQ(room.obstacles, before.obstacles) << "outline " << i;
        EXPECT_EQ(room.roof_slopes, before.roof_slopes) << "outline " << i;
    }
}

}  // namespace room_edits_test
}  // namespace vq
