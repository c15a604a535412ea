#include "room/room_arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "room/room_model.h"

namespace vq {
namespace room_arc_test {

Room rectangle(double width, double depth) {
    Room room;
    room.width = width;
    room.depth = depth;
    room.height = 2500;
    room.wall_thickness = 100;
    return room;
}

void expect_near(PlanPoint actual, PlanPoint expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(SetWallBulge, LimitsAndStorage) {
    Room room = rectangle(3000, 2000);
    room.wall_specs.resize(1);
    ASSERT_TRUE(set_wall_bulge(room, 3, 0.3));
    ASSERT_EQ(room.wall_specs.size(), 4u);  // default entries for walls 1 and 2
    EXPECT_EQ(room.wall_specs[3].bulge, 0);
    EXPECT_EQ(room.wall_specs[1], WallSpec{});
    EXPECT_FALSE(has_curved_walls(room));

    ASSERT_TRUE(set_wall_bulge(room, 0, 1500));  // a half circle on the 3000 mm wall
    const std::optional<WallArc> arc = wall_arc(room, 0);
    ASSERT_TRUE(arc);
    EXPECT_DOUBLE_EQ(arc->radius, 1500);
    expect_near(arc->centre, {1500, 0});
    EXPECT_TRUE(has_curved_walls(room));

    const Room before = room;
    const Result<void> too_deep = set_wall_bulge(room, 0, 1500.01);
    ASSERT_FALSE(too_deep);
    EXPECT_EQ(too_deep.error().args, (std::vector<std::string>{"1\u00A0500", "mur nord", "1\u00A0500", "3\u00A0000"}));
    const Result<void> missing = set_wall_bulge(room, 6, 100);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), (Error{"Le mur {} n'existe pas.", {"7"}}));
    EXPECT_FALSE(set_wall_bulge(room, 1, std::nan("")));
    EXPECT_FALSE(set_wall_bulge(room, 1, INFINITY));
    EXPECT_EQ(room, before);
}

// An arc that would cross another wall is refused as a crossing outline is,
// the room unchanged; into the room on a shallow rectangle, and outwards
// across the other arm of a U.
TEST(SetWallBulge, ArcsCrossingAnotherWallAreRefused) {
    const Error crossing{"Les murs se croisent : corrigez le tracé.", {}};
    Room shallow = rectangle(3000, 1000);
    const Room before = shallow;
    EXPECT_EQ(set_wall_bulge(shallow, 0, -1200), std::unexpected(crossing));
    EXPECT_EQ(shallow, before);
    EXPECT_TRUE(set_wall_bulge(shallow, 0, -900));
    EXPECT_TRUE(set_wall_bulge(shallow, 2, 1500));  // outwards, nothing to cross
    EXPECT_TRUE(set_wall_bulge(shallow, 0, 0));     // straightening is always allowed

    // A U whose slot between the arms is 500 wide: wall 3 (x = 1750) bows into the slot.
    Room u = rectangle(3000, 3000);
    ASSERT_TRUE(set_room_outline(u, std::vector<PlanPoint>{{0, 0}, {3000, 0}, {3000, 3000}, {1750, 3000}, {1750, 1000},
                                                           {1250, 1000}, {1250, 3000}, {0, 3000}}));
    const Room u_before = u;
    EXPECT_EQ(set_wall_bulge(u, 3, 800), std::unexpected(crossing));
    EXPECT_EQ(u, u_before);
    EXPECT_TRUE(set_wall_bulge(u, 3, 200));
}

// An arc that leaves the room next to a corner crosses the wall that meets
// it there, however little: the triangle's hypotenuse rises at 36.87°, an arc
// on the 4 000 mm wall leaves its corners at 36.53° with a sagitta of 660 mm,
// at 37.56° with 680 mm. The corner is met at the wall's end, or at its start
// in the mirrored triangle.
TEST(SetWallBulge, ArcsLeavingTheRoomNearACornerAreRefused) {
    const Error crossing{"Les murs se croisent : corrigez le tracé.", {}};
    const std::vector<PlanPoint> triangles[] = {{{0, 0}, {4000, 0}, {0, 3000}}, {{0, 0}, {4000, 0}, {4000, 3000}}};
    for (const std::vector<PlanPoint>& outline : triangles) {
        Room room = rectangle(4000, 3000);
        ASSERT_TRUE(set_room_outline(room, outline));
        const Room before = room;
        for (const double sagitta : {-680.0, -700.0, -720.0}) {
            EXPECT_EQ(set_wall_bulge(room, 0, sagitta), std::unexpected(crossing)) << sagitta << " " << outline[2].x;
            EXPECT_EQ(room, before);
        }
        EXPECT_TRUE(set_wall_bulge(room, 0, -660)) << outline[2].x;
    }

    // Two curved walls meeting at a corner: wall 0 leaves the corner (4000, 0)
    // at 33.40°, wall 1 at 57.91° (830 mm) or 55.55° (790 mm) from its chord;
    // more than the corner's 90° together, and they cross.
    Room room = rectangle(4000, 3000);
    ASSERT_TRUE(set_wall_bulge(room, 0, -600));
    const Room before = room;
    EXPECT_EQ(set_wall_bulge(room, 1, -830), std::unexpected(crossing));
    EXPECT_EQ(room, before);
    EXPECT_TRUE(set_wall_bulge(room, 1, -790));
}

TEST(WallShell, CornerExtensionsAndOuterOutline) {
    Room room = rectangle(4000, 3000);
    room.wall_specs.resize(2);
    room.wall_specs[1].thickness = 200;
    EXPECT_DOUBLE_EQ(wall_corner_extension(room, 0, true), 200);   // wall 0 runs on by wall 1's thickness
    EXPECT_DOUBLE_EQ(wall_corner_extension(room, 1, false), 100);  // wall 1 starts wall 0's thickness early
    const std::vector<PlanPoint> outer = outer_outline(room);
    ASSERT_EQ(outer.size(), 4u);
    expect_near(outer[0], {-100, -100});
    expect_near(outer[1], {4200, -100});
    expect_near(outer[2], {4200, 3100});
    expect_near(outer[3], {-100, 3100});

    // A corner of about half a degree: its outer faces would meet far away.
    Room sharp;
    sharp.wall_thickness = 100;
    sharp.outline = {{0, 0}, {10000, 0}, {0, 100}};
    EXPECT_DOUBLE_EQ(wall_corner_extension(sharp, 0, true), 400);

    // Parallel neighbours (a corner on a straight run) give no extension.
    Room straight = rectangle(0, 0);
    straight.outline = {{0, 0}, {2000, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    EXPECT_EQ(wall_corner_extension(straight, 0, true), 0);
}

TEST(WallShell, StraightAndCurvedPieces) {
    Room room = rectangle(4000, 3000);
    const std::vector<PlanQuad> straight = wall_piece_quads(room, 1, 0, 3000);
    ASSERT_EQ(straight.size(), 1u);
    EXPECT_EQ(straight[0], (PlanQuad{PlanPoint{4000, 0}, {4000, 3000}, {4100, 3000}, {4100, 0}}));

    // A quarter circle on the 4000 mm back wall: half angle 45°, radius 4000/√2,
    // bulge r(1 − cos 45°); 90° in 4° steps is 23 steps.
    const double radius = 4000 / std::numbers::sqrt2;
    ASSERT_TRUE(set_wall_bulge(room, 0, radius * (1 - std::cos(std::numbers::pi / 4))));
    const std::optional<WallArc> arc = wall_arc(room, 0);
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc_angles(*arc, 0, 4000).size(), 24u);
    const std::vector<PlanQuad> curved = wall_piece_quads(room, 0, 0, 4000);
    ASSERT_EQ(curved.size(), 23u);
    const std::vector<PlanPoint> corners = outer_corners(room);
    expect_near(curved.front()[0], {0, 0});
    expect_near(curved.front()[3], corners[0]);
    expect_near(curved.back()[1], {4000, 0});
    expect_near(curved.back()[2], corners[1]);
    // Half way along, the inner face is the arc's apex, the bulge behind the chord.
    const std::vector<PlanQuad> middle = wall_piece_quads(room, 0, 1000, 2000);
    expect_near(middle.back()[1], {2000, -arc->bulge}, 1e-6);
    expect_near(middle.back()[2], {2000, -arc->bulge - 100}, 1e-6);

    // Floor outline: the arc's points from its start, then the three straight walls' corners.
    const std::vector<PlanPoint> inner = inner_outline(room);
    ASSERT_EQ(inner.size(), 23u + 3u);
    expect_near(inner[0], {0, 0});
    expect_near(inner[23], {4000, 0});
    expect_near(wall_point(room, 0, 2000, 50), {2000, -arc->bulge - 50}, 1e-6);
    expect_near(wall_point(room, 1, 1000, 50), {4050, 1000});
}

TEST(FootprintOutsideRoom, StraightWalls) {
    const Room room = rectangle(3600, 3000);
    struct Case {
        double x;
        double z;
        double rotation;
        bool outside;
    };
    const Case cases[] = {
        {0, 0, 0, false},
        {-0.4, 0, 0, false},  // within the 0.5 mm of play
        {-0.6, 0, 0, true},
        {3000, 2440, 0, false},  // far corner exactly in the room's corner
        {3001, 2440, 0, true},
        // Turned by 90°, the width runs towards −z: corners (x, z), (x, z − 600), (x + 560, z − 600)…
        {0, 600, 90, false},
        {0, 599, 90, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(footprint_outside_room(room, 600, 560, c.x, c.z, c.rotation), c.outside) << c.x << " " << c.z;
}

TEST(FootprintOutsideRoom, ReEntrantCorner) {
    Room room;
    room.outline = {{0, 0}, {4000, 0}, {4000, 2000}, {2000, 2000}, {2000, 4000}, {0, 4000}};
    // A 1000 × 1000 square turned 45°, its corners (1186, 1900), (1893, 1193),
    // (2600, 1900), (1893, 2607) all in the room, around the corner (2000, 2000).
    EXPECT_TRUE(footprint_outside_room(room, 1000, 1000, 1186, 1900, 45));
    // Pushed into the corner, the room's corner lies 0.5 mm inside its edges.
    EXPECT_FALSE(footprint_outside_room(room, 1000, 1000, 1000.5, 1000.5, 0));
    EXPECT_TRUE(footprint_outside_room(room, 1000, 1000, 1001.5, 1001.5, 0));
}

TEST(FootprintOutsideRoom, WallBulgingIntoTheRoom) {
    Room room = rectangle(4000, 3000);
    ASSERT_TRUE(set_wall_bulge(room, 0, -300));
    // The arc's apex is at (2000, 300). A footprint from z = 100 has its corners
    // in front of the wall's ends, where the arc is under 3 mm deep, but its
    // middle meets the arc.
    EXPECT_TRUE(footprint_outside_room(room, 3980, 500, 10, 100, 0));
    // From z = 302 the apex lies 2 mm beyond its edge.
    EXPECT_FALSE(footprint_outside_room(room, 3980, 500, 10, 302, 0));
    // A corner behind the arc is cut off.
    EXPECT_TRUE(footprint_outside_room(room, 600, 560, 1700, 200, 0));
}

}  // namespace room_arc_test
}  // namespace vq
