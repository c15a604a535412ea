#include "room/room_shell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "format/language.h"
#include "room/room_arc.h"
#include "room/room_model.h"

namespace vq {
namespace room_shell_test {

const RoomMesh* find(const std::vector<RoomMesh>& meshes, std::string_view name) {
    for (const RoomMesh& m : meshes) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

// The names of the wall pieces (not the elements set in the openings), in order.
std::vector<std::string> wall_piece_names(const std::vector<RoomMesh>& meshes) {
    std::vector<std::string> names;
    for (const RoomMesh& m : meshes) {
        if (m.element.kind != RoomElement::Kind::Wall || m.name.starts_with("room:obstacle")) continue;
        const std::string code = m.name.substr(m.name.rfind(':') + 1);
        if (code == "fin" || code[0] == 'm' || code[0] == 'l' || code[0] == 'a') names.push_back(m.name);
    }
    return names;
}

void expect_v3(V3 actual, V3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

TEST(BuildRoomMeshes, WallsOfEachTemplateCutAroundTheirOpenings) {
    struct Case {
        RoomTemplate room_template;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {RoomTemplate::Kitchen,
         {"room:Nord:m0", "room:Nord:l0", "room:Nord:a0", "room:Nord:fin", "room:Est:m0", "room:Est:l0", "room:Est:fin",
          "room:Sud:fin", "room:Ouest:fin"}},
        {RoomTemplate::Studio,
         {"room:Nord:m0", "room:Nord:l0", "room:Nord:a0", "room:Nord:m1", "room:Nord:l1", "room:Nord:a1",
          "room:Nord:fin", "room:Est:fin", "room:Sud:m0", "room:Sud:l0", "room:Sud:fin", "room:Ouest:fin"}},
        {RoomTemplate::Bedroom,
         {"room:Nord:m0", "room:Nord:l0", "room:Nord:a0", "room:Nord:fin", "room:Est:fin", "room:Sud:fin",
          "room:Ouest:m0", "room:Ouest:l0", "room:Ouest:fin"}},
        {RoomTemplate::Garage,
         {"room:Nord:m0", "room:Nord:l0", "room:Nord:a0", "room:Nord:fin", "room:Est:fin", "room:Sud:m0", "room:Sud:l0",
          "room:Sud:fin", "room:Ouest:fin"}},
    };
    for (const Case& c : cases) {
        const std::vector<RoomMesh> meshes = build_room_meshes(room_from_template(c.room_template));
        ASSERT_GE(meshes.size(), 2u);
        EXPECT_EQ(meshes[0].name, "room:sol");
        EXPECT_EQ(meshes[1].name, "room:plafond");
        EXPECT_EQ(wall_piece_names(meshes), c.pieces);
    }
    const LanguageOverride english(Language::English);
    EXPECT_TRUE(find(build_room_meshes(room_from_template(RoomTemplate::Kitchen)), "room:North:fin"));
}

// The kitchen: 3600 × 3000, 2500 high, 100 mm walls; a window on the back
// wall from 1200 to 2400 between 900 and 2100, a door on the right wall from
// 1800 to 2630, 2040 high.
TEST(BuildRoomMeshes, KitchenWorkedByHand) {
    const Room room = room_from_template(RoomTemplate::Kitchen);
    const std::vector<RoomMesh> meshes = build_room_meshes(room);

    const RoomMesh& floor = meshes[0];
    EXPECT_EQ(floor.plan, (std::vector<PlanPoint>{{-100, -100}, {3700, -100}, {3700, 3100}, {-100, 3100}}));
    EXPECT_EQ(floor.min, (V3{0, -30, 0}));
    EXPECT_EQ(floor.finish, SurfaceFinish::Wood);
    EXPECT_EQ(meshes[1].min, (V3{0, 2500, 0}));
    EXPECT_EQ(meshes[1].max, (V3{0, 2530, 0}));

    // The first stretch of the back wall: its outer face starts at the corner mitre (−100).
    const RoomMesh* m0 = find(meshes, "room:Nord:m0");
    ASSERT_TRUE(m0);
    EXPECT_EQ(m0->plan, (std::vector<PlanPoint>{{0, 0}, {1200, 0}, {1200, -100}, {-100, -100}}));
    EXPECT_EQ(m0->min, (V3{-100, 0, -100}));
    EXPECT_EQ(m0->max, (V3{1200, 2500, 0}));
    EXPECT_EQ(m0->origin, (PlanPoint{0, 0}));
    EXPECT_EQ(m0->rotation_deg, 0);
    EXPECT_EQ(m0->element, (RoomElement{RoomElement::Kind::Wall, 0}));
    const RoomMesh* lintel = find(meshes, "room:Nord:l0");
    ASSERT_TRUE(lintel);
    EXPECT_EQ(lintel->min, (V3{1200, 2100, -100}));
    EXPECT_EQ(lintel->max, (V3{2400, 2500, 0}));
    EXPECT_EQ(find(meshes, "room:Nord:a0")->max, (V3{2400, 900, 0}));
    const RoomMesh* end = find(meshes, "room:Nord:fin");
    EXPECT_EQ(end->plan, (std::vector<PlanPoint>{{2400, 0}, {3600, 0}, {3700, -100}, {2400, -100}}));
    // Window elements: glass in the middle tenth of the wall, frame and middle upright.
    const RoomMesh* glass = find(meshes, "room:Nord:g0");
    ASSERT_TRUE(glass);
    expect_v3(glass->min, {1200, 900, -55});
    expect_v3(glass->max, {2400, 2100, -45});
    EXPECT_FLOAT_EQ(glass->opacity, 0.28f);
    EXPECT_EQ(glass->finish, SurfaceFinish::Glass);
    expect_v3(find(meshes, "room:Nord:fm0")->min, {1777.5, 900, -70});
    expect_v3(find(meshes, "room:Nord:fh0")->min, {1200, 2055, -70});

    // The right wall runs from (3600, 0) towards +z: local x along it, turned −90°.
    const RoomMesh* right = find(meshes, "room:Est:m0");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->origin, (PlanPoint{3600, 0}));
    EXPECT_DOUBLE_EQ(right->rotation_deg, -90);
    EXPECT_FALSE(find(meshes, "room:Est:a0"));  // a door has nothing below it
    const RoomMesh* leaf = find(meshes, "room:Est:v0");
    ASSERT_TRUE(leaf);
    expect_v3(leaf->min, {1840, 0, -60});
    expect_v3(leaf->max, {2590, 2000, -35});
    EXPECT_EQ(leaf->color, room.openings[1].color);
}

TEST(BuildRoomMeshes, CurvedWallWithAWindowWorkedByHand) {
    Room room = room_from_template(RoomTemplate::Kitchen);
    room.width = 4000;
    room.openings = {room.openings[0]};
    room.openings[0].offset = 1500;
    room.openings[0].width = 1000;
    // A quarter circle on the 4000 mm back wall: radius 4000/√2, the arc from −45° to 45°.
    const double radius = 4000 / std::numbers::sqrt2;
    ASSERT_TRUE(set_wall_bulge(room, 0, radius * (1 - std::cos(std::numbers::pi / 4))));
    const std::vector<RoomMesh> meshes = build_room_meshes(room);
    // θ(1500) = asin(−500 / r) ≈ −10.18°: 34.82° in 9 steps before the window, 20.36° in 6 over it.
    std::vector<std::string> expected;
    for (int j = 0; j < 9; ++j) expected.push_back("room:Nord:m0c" + std::to_string(j));
    for (const char* code : {"l0", "a0"}) {
        for (int j = 0; j < 6; ++j) expected.push_back(std::string("room:Nord:") + code + "c" + std::to_string(j));
    }
    for (int j = 0; j < 9; ++j) expected.push_back("room:Nord:mc" + std::to_string(j));
    std::vector<std::string> back;
    for (const std::string& name : wall_piece_names(meshes)) {
        if (name.starts_with("room:Nord")) back.push_back(name);
    }
    EXPECT_EQ(back, expected);

    // The first step starts on the wall's start and its outer corner; the
    // last ends on the wall's end and the next wall's outer corner.
    const RoomMesh* first = find(meshes, "room:Nord:m0c0");
    ASSERT_TRUE(first && first->plan);
    EXPECT_EQ((*first->plan)[0], (PlanPoint{0, 0}));
    EXPECT_EQ((*first->plan)[3], outer_corners(room)[0]);
    EXPECT_EQ((*find(meshes, "room:Nord:mc8")->plan)[1], (PlanPoint{4000, 0}));
    EXPECT_EQ(first->origin, (PlanPoint{0, 0}));
    EXPECT_EQ(first->max.y, 2500);
    EXPECT_EQ(find(meshes, "room:Nord:l0c0")->min.y, 2100);

    // The glass lies 45 to 55 mm behind the inner face, radially; no frame on a curved wall.
    const WallArc arc = *wall_arc(room, 0);
    for (int j = 0; j < 6; ++j) {
        const RoomMesh* g = find(meshes, "room:Nord:g0c" + std::to_string(j));
        ASSERT_TRUE(g && g->plan);
        const std::vector<PlanPoint>& p = *g->plan;
        const auto from_centre = [&](PlanPoint q) { return std::hypot(q.x - arc.centre.x, q.z - arc.centre.z); };
        EXPECT_NEAR(from_centre(p[0]), radius + 45, 1e-6);
        EXPECT_NEAR(from_centre(p[1]), radius + 45, 1e-6);
        EXPECT_NEAR(from_centre(p[2]), radius + 55, 1e-6);
        EXPECT_NEAR(from_centre(p[3]), radius + 55, 1e-6);
        EXPECT_EQ(g->min.y, 900);
        EXPECT_EQ(g->max.y, 2100);
        EXPECT_EQ(g->finish, SurfaceFinish::Glass);
    }
    EXPECT_FALSE(find(meshes, "room:Nord:fg0"));
    EXPECT_FALSE(find(meshes, "room:Nord:fm0"));
}

TEST(BuildRoomMeshes, SlopesZonesAndObstacles) {
    Room room = room_from_template(RoomTemplate::Kitchen);
    room.openings.clear();
    room.show_ceiling = false;
    room.roof_slopes = {RoofSlope{7, 1000, 45, std::nullopt}, RoofSlope{0, 1000, 45, std::nullopt},
                        RoofSlope{2, 2000, 0, std::nullopt}, RoofSlope{1, 2600, 30, std::nullopt}};
    room.ceiling_zones = {CeilingZone{1500, 2000, 500, 1000, 2200}, CeilingZone{0, 0, 0.5, 1000, 2200},
                          CeilingZone{0, 0, 1000, 1000, 2499.6}};
    Obstacle pillar;
    pillar.kind = ObstacleKind::Radiator;
    pillar.wall = 1;
    pillar.offset = 500;
    pillar.width = 600;
    pillar.depth = 0;
    pillar.elevation = 150;
    pillar.height = 600;
    room.obstacles = {pillar};
    const std::vector<RoomMesh> meshes = build_room_meshes(room);
    EXPECT_FALSE(find(meshes, "room:plafond"));
    EXPECT_FALSE(find(meshes, "room:rampant:0"));  // on a wall the room does not have
    EXPECT_FALSE(find(meshes, "room:rampant:3"));  // knee above the ceiling: no run

    // 45° from 1000 mm on the back wall: it reaches the 2500 ceiling 1500 mm out.
    const RoomMesh* slope = find(meshes, "room:rampant:1");
    ASSERT_TRUE(slope && slope->profile);
    const double s = 30 * std::sqrt(2.0);
    const std::vector<Point2> profile = *slope->profile;
    ASSERT_EQ(profile.size(), 4u);
    EXPECT_EQ(profile[0], (Point2{0, 1000}));
    EXPECT_NEAR(profile[1].x, 1500, 1e-9);
    EXPECT_NEAR(profile[1].y, 2500, 1e-9);
    EXPECT_NEAR(profile[2].y, 2500 + s, 1e-9);
    EXPECT_NEAR(profile[3].y, 1000 + s, 1e-9);
    expect_v3(slope->min, {0, 1000, -3700});
    expect_v3(slope->max, {1500, 2500 + s, 100});
    EXPECT_DOUBLE_EQ(slope->rotation_deg, -90);
    EXPECT_EQ(slope->element.kind, RoomElement::Kind::Ceiling);
    // An angle of 0 is built at 1°: 500 mm up at 1° would run 28.6 m, held to the room's 3000 mm.
    const RoomMesh* flat_slope = find(meshes, "room:rampant:2");
    ASSERT_TRUE(flat_slope);
    EXPECT_NEAR(flat_slope->max.x, 3000, 1e-9);

    const RoomMesh* zone = find(meshes, "room:faux-plafond:0");
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->min, (V3{500, 2200, 1000}));
    EXPECT_EQ(zone->max, (V3{1500, 2500, 2000}));
    EXPECT_FALSE(find(meshes, "room:faux-plafond:1"));
    EXPECT_FALSE(find(meshes, "room:faux-plafond:2"));

    // Under the one slope on the back wall the right wall's top follows the
    // ceiling line: 1000 at the back, 2500 from 1500 on; the stretch runs over both mitres.
    room.roof_slopes = {RoofSlope{0, 1000, 45, std::nullopt}};
    const std::vector<RoomMesh> sloped = build_room_meshes(room);
    const RoomMesh* right = find(sloped, "room:Est:fin");
    ASSERT_TRUE(right && right->profile);
    const std::vector<Point2> line{{-100, 0},    {3100, 0}, {3100, 2500}, {3000, 2500},
                                   {1500, 2500}, {0, 1000}, {-100, 1000}};
    ASSERT_EQ(right->profile->size(), line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_NEAR((*right->profile)[i].x, line[i].x, 1e-9) << i;  // tan 45° is not exactly 1
        EXPECT_NEAR((*right->profile)[i].y, line[i].y, 1e-9) << i;
    }
    EXPECT_EQ(right->min, (V3{-100, 0, -100}));
    EXPECT_EQ(right->max, (V3{3100, 2500, 0}));
    EXPECT_TRUE(find(sloped, "room:Sud:fin")->plan);  // the front wall stays flat: a slab

    const RoomMesh& obstacle = meshes.back();
    EXPECT_EQ(obstacle.name, "room:obstacle:0");
    EXPECT_EQ(obstacle.min, (V3{500, 150, 0}));
    EXPECT_EQ(obstacle.max, (V3{1100, 750, 5}));
    EXPECT_EQ(obstacle.origin, (PlanPoint{3600, 0}));
    EXPECT_EQ(obstacle.element, (RoomElement{RoomElement::Kind::Wall, 1}));
    EXPECT_EQ(obstacle.color, (Rgb{0.95f, 0.95f, 0.95f}));
}

TEST(WallOpenings, ClampedAndSorted) {
    Room room = room_from_template(RoomTemplate::Kitchen);
    Opening narrow = room.openings[0];
    narrow.offset = 3000;
    narrow.width = 20;
    Opening wide = room.openings[0];
    wide.offset = 800;
    wide.width = 5000;
    Opening elsewhere = room.openings[0];
    elsewhere.wall = 9;
    room.openings = {narrow, wide, elsewhere};
    const std::vector<Opening> openings = wall_openings(room, 0);
    ASSERT_EQ(openings.size(), 2u);
    EXPECT_EQ(openings[0].offset, 0);  // as wide as the wall, at its start
    EXPECT_EQ(openings[0].width, 3600);
    EXPECT_EQ(openings[1].offset, 3000);
    EXPECT_EQ(openings[1].width, 100);
    const std::vector<ProfilePoint> line{{0, 1000}, {1500, 2500}, {3000, 2500}};
    EXPECT_EQ(ceiling_height_at(line, 750, 3000, 2500), 1750);
    EXPECT_EQ(ceiling_height_at(line, -50, 3000, 2500), 1000);
    EXPECT_EQ(ceiling_height_at({}, 10, 3000, 2500), 2500);
}

}  // namespace room_shell_test
}  // namespace vq
