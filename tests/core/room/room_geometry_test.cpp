#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "finishing/appliance_zones.h"
#include "finishing/overlap.h"
#include "finishing/walls.h"

namespace vq {
namespace room_geometry_test {

Room rectangle(double width, double depth, double height = 2500) {
    Room room;
    room.width = width;
    room.depth = depth;
    room.height = height;
    return room;
}

TEST(RoomGeometryWalls, OutlineLengthAndNames) {
    Room room = rectangle(4000, 3000);
    room.outline = {{1, 1}, {2, 2}};  // two points count as no outline
    EXPECT_EQ(room_outline_points(room).size(), 4u);
    EXPECT_EQ(wall_frame(room, 6), wall_frame(room, 2));
    EXPECT_DOUBLE_EQ(wall_length(room, 1), 3000);
    EXPECT_DOUBLE_EQ(wall_length(room, 5), 3000);

    room.outline = {{0, 0}, {0, 0}, {500, 500}};  // a zero-length wall
    EXPECT_EQ(wall_length(room, 0), 0);
    EXPECT_EQ(wall_frame(room, 0), (WallFrame{{0, 0}, {0, 0}, {0, 0}}));

    EXPECT_EQ(cardinal_name(0), "Nord");
    EXPECT_EQ(cardinal_name(3), "Ouest");
    EXPECT_EQ(cardinal_name(7), "M8");
    EXPECT_EQ(wall_name_in_text(0, 1), "mur est");
    EXPECT_EQ(wall_name_in_text(5, 0), "mur M1");
    EXPECT_EQ(wall_name_in_text(0, 4), "mur M5");
}

TEST(RoomGeometryWalls, ArcThresholdsAndHalfCircleClamp) {
    Room room = rectangle(2000, 3000);
    room.wall_specs.resize(1);
    room.wall_specs[0].bulge = 0.49;
    EXPECT_FALSE(wall_arc(room, 0));
    room.wall_specs[0].bulge = 0.5;
    EXPECT_TRUE(wall_arc(room, 0));
    room.wall_specs[0].bulge = NAN;
    EXPECT_FALSE(wall_arc(room, 0));

    // 3000 on a 2000 chord: a half circle of radius 1000 centred on the chord's middle.
    room.wall_specs[0].bulge = 3000;
    const std::optional<WallArc> arc = wall_arc(room, 0);
    ASSERT_TRUE(arc);
    EXPECT_DOUBLE_EQ(arc->bulge, 1000);
    EXPECT_DOUBLE_EQ(arc->radius, 1000);
    EXPECT_NEAR(arc->centre.x, 1000, 1e-9);
    EXPECT_NEAR(arc->centre.z, 0, 1e-9);
    EXPECT_NEAR(arc->half_angle, std::numbers::pi / 2, 1e-9);
    EXPECT_FALSE(wall_arc(room, 4));  // past the last wall: not reduced

    // The apex lies outside the room (z < 0); past the chord the end point comes back, pushed out by the offset.
    const PlanPoint apex = arc_point_at(*arc, 1000, 0);
    EXPECT_NEAR(apex.x, 1000, 1e-9);
    EXPECT_NEAR(apex.z, -1000, 1e-9);
    const PlanPoint beyond = arc_point_at(*arc, 5000, 10);
    EXPECT_NEAR(beyond.x, 2010, 1e-9);
    EXPECT_NEAR(beyond.z, 0, 1e-6);

    // Over a quarter circle: ceil(90/4) = 23 steps, 24 points, the last the chord's end.
    const std::vector<PlanPoint> quarter = arc_points(*arc, 1000, 0);
    EXPECT_EQ(quarter.size(), 24u);
    EXPECT_NEAR(quarter.front().x, 0, 1e-9);
    EXPECT_NEAR(quarter.back().z, -1000, 1e-9);

    room.outline = {{0, 0}, {0.5, 0}, {0.5, 3000}, {0, 3000}};
    EXPECT_FALSE(wall_arc(room, 0));  // a chord under 1 mm ignores its bulge
}

TEST(RoomGeometryWalls, PointInRoom) {
    Room room = rectangle(4000, 3000);
    EXPECT_TRUE(point_in_room(room, 2000, 1500, 1));
    EXPECT_TRUE(point_in_room(room, 2000, -2, 5));
    EXPECT_FALSE(point_in_room(room, 2000, -2, 1));

    // Wall 0 bowed 300 mm into the room.
    room.wall_specs.resize(1);
    room.wall_specs[0].bulge = -300;
    EXPECT_FALSE(point_in_room(room, 2000, 100, 1));  // between the chord and the arc
    EXPECT_TRUE(point_in_room(room, 2000, 300.5, 1));  // on the arc within the tolerance
    EXPECT_TRUE(point_in_room(room, 2000, 800, 1));
    // Bowed outwards: the segment it adds is in the room.
    room.wall_specs[0].bulge = 300;
    EXPECT_TRUE(point_in_room(room, 2000, -200, 1));
    EXPECT_FALSE(point_in_room(room, 2000, -310, 1));

    // Coincident corners: zero-length walls hold only the points at their corner.
    room.outline = {{0, 0}, {0, 0}, {0, 0}};
    EXPECT_FALSE(point_in_room(room, 5, 5, 1));
    EXPECT_TRUE(point_in_room(room, 0.5, 0, 1));
}

TEST(RoomGeometryWalls, ObstacleClamp) {
    struct Case {
        Room room;
        Obstacle obstacle;
        ObstacleClamp expected;
    };
    Obstacle wide;
    wide.width = 5000;
    wide.offset = 300;
    wide.height = 500;
    Obstacle ordinary;
    ordinary.offset = 3900;
    ordinary.width = 300;
    ordinary.elevation = 2600;
    ordinary.height = 400;
    Room short_wall = rectangle(4000, 3000);
    short_wall.outline = {{0, 0}, {5, 0}, {5, 3000}, {0, 3000}};
    const Case cases[] = {
        {rectangle(4000, 3000), wide, {0, 4000, 0, 500}},
        {rectangle(4000, 3000), ordinary, {3700, 300, 2490, 10}},
        {short_wall, ordinary, {0, 10, 2490, 10}},
        {rectangle(4000, 3000, 5), ordinary, {3700, 300, 0, 10}},
    };
    for (const Case& c : cases) EXPECT_EQ(clamp_obstacle(c.obstacle, c.room), c.expected);
}

TEST(RoomGeometryWalls, DoorSwing) {
    Room room = rectangle(4000, 3000);
    Opening door;
    door.kind = OpeningKind::Door;
    door.wall = 0;
    door.offset = 1000;
    door.width = 800;
    room.openings = {door};
    const auto swing = room_door_swing(room, 0);
    ASSERT_TRUE(swing);
    ASSERT_EQ(swing->size(), 14u);
    EXPECT_EQ((*swing)[0], (PlanPoint{1000, 0}));
    EXPECT_NEAR((*swing)[1].x, 1800, 1e-9);  // the closed leaf's free end
    EXPECT_NEAR((*swing)[13].x, 1000, 1e-9);  // square to the wall, 800 into the room
    EXPECT_NEAR((*swing)[13].z, 800, 1e-9);

    room.openings[0].hinge_right = true;
    room.openings[0].width = 9000;  // wider than its wall: a leaf as long as the wall
    const auto wide = room_door_swing(room, 0);
    ASSERT_TRUE(wide);
    EXPECT_EQ((*wide)[0], (PlanPoint{4000, 0}));
    EXPECT_NEAR((*wide)[13].z, 4000, 1e-9);

    for (const OpeningKind kind : {OpeningKind::Window, OpeningKind::Passage}) {
        room.openings[0].kind = kind;
        EXPECT_FALSE(room_door_swing(room, 0));
    }
    room.openings[0].kind = OpeningKind::Door;
    room.openings[0].swing_in = false;
    EXPECT_FALSE(room_door_swing(room, 0));
    EXPECT_FALSE(room_door_swing(room, 1));
}

Appliance appliance(ApplianceKind kind, double w, double d, double h) {
    Appliance a;
    a.kind = kind;
    a.width = w;
    a.depth = d;
    a.height = h;
    return a;
}

TEST(RoomGeometryAppliances, ClearanceZonesAndBodies) {
    Appliance fridge = appliance(ApplianceKind::Fridge, 600, 650, 1850);
    EXPECT_TRUE(appliance_clearance_zones(fridge).empty());
    fridge.clearance.front = 650;
    const auto zones = appliance_clearance_zones(fridge);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].label, "devant (ouverture)");
    EXPECT_EQ(zones[0].box.corners[2], (PlanPoint{600, 1300}));

    // Turned a quarter turn: the back zone lies at larger x... of the turned frame.
    fridge.clearance = {.top = 50, .back = 50, .left = 10, .right = 10, .front = 0};
    fridge.rotation_y_deg = 90;
    const auto turned = appliance_clearance_zones(fridge);
    ASSERT_EQ(turned.size(), 4u);
    EXPECT_EQ(turned[0].label, "arrière");
    EXPECT_NEAR(turned[0].box.corners[0].x, -50, 1e-9);  // local (0, −50) goes to (−50, 0)
    EXPECT_EQ(turned[3].label, "au-dessus");
    EXPECT_DOUBLE_EQ(turned[3].box.bottom, 1850);
    EXPECT_DOUBLE_EQ(turned[3].box.top, 1900);

    struct Case {
        Appliance a;
        double width;
        double depth;
        double height;
    };
    Appliance sink = appliance(ApplianceKind::Sink, 800, 500, 200);
    sink.cutout = {{500, 400}};
    Appliance small_sink = sink;
    small_sink.cutout = {{60, 60}};
    const Case cases[] = {
        {appliance(ApplianceKind::Oven, 595, 548, 460), 560, 548, 450},
        {appliance(ApplianceKind::Oven, 595, 548, 600), 560, 548, 585},
        {appliance(ApplianceKind::Microwave, 500, 400, 390), 500, 400, 380},
        {sink, 460, 360, 200},
        {small_sink, 30, 30, 200},
        {appliance(ApplianceKind::Hob, 590, 520, 50), 590, 520, 50},  // no cut-out: the whole box
    };
    for (const Case& c : cases) {
        const PlanBox box = appliance_body_footprint(c.a);
        EXPECT_NEAR(box.corners[2].x - box.corners[0].x, c.width, 1e-9);
        EXPECT_NEAR(box.corners[2].z - box.corners[0].z, c.depth, 1e-9);
        EXPECT_NEAR(box.top - box.bottom, c.height, 1e-9);
    }
}

TEST(RoomGeometryOverlap, SeparatingAxes) {
    const std::array<PlanPoint, 4> a = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
    const std::array<PlanPoint, 4> b = {{{100, 0}, {200, 0}, {200, 100}, {100, 100}}};
    EXPECT_FALSE(footprints_overlap(a, b, 0));
    EXPECT_TRUE(footprints_overlap(a, b, -1));
    const std::array<PlanPoint, 4> c = {{{99.5, 0}, {200, 0}, {200, 100}, {99.5, 100}}};
    EXPECT_TRUE(footprints_overlap(a, c, 0));
    EXPECT_FALSE(footprints_overlap(a, c, 1));
    const std::array<PlanPoint, 4> point = {{{50, 50}, {50, 50}, {50, 50}, {50, 50}}};
    EXPECT_TRUE(footprints_overlap(a, point, 0));  // no axis of its own, inside a

    EXPECT_FALSE(polygons_overlap(a, c));  // margin 1 mm: a 0.5 mm overlap does not count
    EXPECT_FALSE(polygons_overlap(a, std::span<const PlanPoint>{}));
    EXPECT_TRUE(polygons_overlap(std::span<const PlanPoint>{}, std::span<const PlanPoint>{}));
}

TEST(RoomGeometryOverlap, FrontSwingAndClearSwing) {
    // A 500 mm leaf hinged left at the front of an element at (1000, 0), not turned.
    const std::vector<PlanPoint> swing = front_swing_outline(0, 500, 560, 500, {1000, 0}, 1, 0, true);
    ASSERT_EQ(swing.size(), 8u);
    EXPECT_EQ(swing[0], (PlanPoint{1000, 560}));
    EXPECT_NEAR(swing[1].x, 1500, 1e-9);
    EXPECT_NEAR(swing[7].z, 1060, 1e-9);

    Room room = rectangle(4000, 3000);
    const std::vector<ElementFootprint> others = {{{{1200, 700}, {1400, 700}, {1400, 900}, {1200, 900}}, 0, 800, 9}};
    EXPECT_FALSE(swing_area_is_clear(&room, swing, 0, 720, 1, others, {}));
    EXPECT_TRUE(swing_area_is_clear(&room, swing, 0, 720, 9, others, {}));   // its own footprint
    EXPECT_TRUE(swing_area_is_clear(&room, swing, 800, 1500, 1, others, {}));  // above it
    const std::vector<LowFootprint> low = {{{{1200, 700}, {1400, 700}, {1400, 900}, {1200, 900}}, 100}};
    EXPECT_FALSE(swing_area_is_clear(nullptr, swing, 0, 720, 1, {}, low));
    Room small = rectangle(1200, 900);
    EXPECT_FALSE(swing_area_is_clear(&small, swing, 0, 720, 1, {}, {}));
}

BuiltPart flat_part(double x0, double x1, double z0, double z1, double y) {
    BuiltPart part;
    part.role = PartRole::FreePanelPart;
    part.origin = {x0, y, z0};
    part.length_axis = {1, 0, 0};
    part.width_axis = {0, 0, 1};  // normal (1,0,0) × (0,0,1) = (0,−1,0): flat
    part.length = x1 - x0;
    part.width = z1 - z0;
    part.thickness = 38;
    return part;
}

TEST(RoomGeometryOverlap, WorktopSpanUnderAnAppliance) {
    Appliance hob = appliance(ApplianceKind::Hob, 600, 500, 50);
    hob.position = {1000, 870, 0};
    // Parts hang below their origin (normal −y): the box runs from y − 38 to y.
    const std::vector<BuiltPart> pieces = {flat_part(0, 1200, 0, 600, 870), flat_part(1204, 2000, 0, 600, 870),
                                           flat_part(2006, 3000, 0, 600, 870)};
    const PlacedParts element{pieces, {0, 0, 0}, 0};
    const auto span = worktop_span_at(hob, std::span{&element, 1}, 870);
    ASSERT_TRUE(span);
    EXPECT_DOUBLE_EQ(span->first, -1000);  // 4 mm apart joins, 6 mm does not
    EXPECT_DOUBLE_EQ(span->second, 1000);
    EXPECT_FALSE(worktop_span_at(hob, std::span{&element, 1}, 880));  // no part within 3 mm of that top

    const std::vector<BuiltPart> beside = {flat_part(0, 900, 0, 600, 870)};
    const PlacedParts aside{beside, {0, 0, 0}, 0};
    EXPECT_FALSE(worktop_span_at(hob, std::span{&aside, 1}, 870));
}

}  // namespace room_geometry_test
}  // namespace vq
