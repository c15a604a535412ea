#include "room/room_relief.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "format/language.h"

namespace vq {
namespace room_relief_test {

Room rectangle(double width, double depth) {
    Room room;
    room.width = width;
    room.depth = depth;
    room.height = 2500;
    return room;
}

void expect_profile(const std::vector<ProfilePoint>& actual, const std::vector<ProfilePoint>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].s, expected[i].s, 1e-6) << i;
        EXPECT_NEAR(actual[i].h, expected[i].h, 1e-6) << i;
    }
}

TEST(WallCeilingProfile, WallHeightsAndRoofSlopes) {
    Room room = rectangle(3000, 4000);
    expect_profile(wall_ceiling_profile(room, 1), {{0, 2500}, {4000, 2500}});
    room.wall_specs.resize(2);
    room.wall_specs[1].height_start = 2500;
    room.wall_specs[1].height_end = 2000;
    expect_profile(wall_ceiling_profile(room, 1), {{0, 2500}, {4000, 2000}});

    // A 45° slope down to 1000 mm on the back wall: the side walls rise 1 mm per
    // mm from it until they meet the 2500 mm ceiling 1500 mm away.
    room.wall_specs.clear();
    room.roof_slopes = {RoofSlope{0, 1000, 45, std::nullopt}};
    expect_profile(wall_ceiling_profile(room, 0), {{0, 1000}, {3000, 1000}});
    expect_profile(wall_ceiling_profile(room, 1), {{0, 1000}, {1500, 2500}, {4000, 2500}});
    expect_profile(wall_ceiling_profile(room, 2), {{0, 2500}, {3000, 2500}});
    expect_profile(wall_ceiling_profile(room, 3), {{0, 2500}, {2500, 2500}, {4000, 1000}});
    // A ridge at 2000 flattens the side walls from 1000 mm on.
    room.roof_slopes[0].ridge = 2000;
    expect_profile(wall_ceiling_profile(room, 1), {{0, 1000}, {1000, 2000}, {4000, 2000}});
    // A knee below the floor: never below 1 mm.
    room.roof_slopes = {RoofSlope{0, -500, 45, std::nullopt}};
    expect_profile(wall_ceiling_profile(room, 0), {{0, 1}, {3000, 1}});
    // A slope on a wall the room does not have is ignored.
    room.roof_slopes = {RoofSlope{7, 1000, 45, std::nullopt}};
    expect_profile(wall_ceiling_profile(room, 1), {{0, 2500}, {4000, 2500}});
}

TEST(LowCeilingZones, SlopesAndLoweredCeilings) {
    Room room = rectangle(3600, 3000);
    room.roof_slopes = {RoofSlope{0, 900, 30, std::nullopt}};
    const double depth = 900 / std::tan(std::numbers::pi / 6);  // ≈ 1558.8 mm from the back wall
    std::vector<std::vector<PlanPoint>> zones = low_ceiling_zones(room);
    ASSERT_EQ(zones.size(), 1u);
    const std::vector<PlanPoint> expected{{0, 0}, {3600, 0}, {3600, depth}, {0, depth}};
    ASSERT_EQ(zones[0].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(zones[0][i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(zones[0][i].z, expected[i].z, 1e-9);
    }
    room.roof_slopes[0].ridge = 1700;
    EXPECT_TRUE(low_ceiling_zones(room).empty());
    room.roof_slopes[0] = RoofSlope{0, 1800, 30, std::nullopt};
    EXPECT_TRUE(low_ceiling_zones(room).empty());

    room.roof_slopes.clear();
    room.ceiling_zones = {CeilingZone{500, 500, 1500, 1500, 2200}, CeilingZone{3000, 2500, 4000, 3500, 1700}};
    zones = low_ceiling_zones(room);
    ASSERT_EQ(zones.size(), 1u);  // the 2200 mm zone is not low; the other is clipped to the room
    // Clipped to x ≥ 3000, x ≤ 4000, z ≥ 2500, z ≤ 3500 in turn, from the room corner (0, 0).
    EXPECT_EQ(zones[0], (std::vector<PlanPoint>{{3600, 2500}, {3600, 3000}, {3000, 3000}, {3000, 2500}}));
}

TEST(Ergonomie, BandsAndValidity) {
    Ergonomie e;
    const std::vector<ErgonomicBand> bands = ergonomic_bands(e);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0], (ErgonomicBand{"Zone basse : objets lourds ou peu utilisés", 0, 700}));
    EXPECT_EQ(bands[1], (ErgonomicBand{"Prise facile : objets de tous les jours", 700, 1500}));
    EXPECT_EQ(bands[2], (ErgonomicBand{"Zone haute : objets légers, usage occasionnel", 1500, 1900}));

    EXPECT_TRUE(ergonomie_valid(e));
    struct Case {
        const char* what;
        void (*change)(Ergonomie&);
        bool valid;
    };
    const Case cases[] = {
        {"height 0", [](Ergonomie& x) { x.taille = 0; }, false},
        {"negative", [](Ergonomie& x) { x.tiroir_bas_min = -1; }, false},
        {"negative zero", [](Ergonomie& x) { x.tolerance_plan = -0.0; }, true},
        {"not finite", [](Ergonomie& x) { x.coef_plan = std::numeric_limits<double>::infinity(); }, false},
        {"not a number", [](Ergonomie& x) { x.etagere_haute_max = std::nan(""); }, false},
        {"easy reach upside down", [](Ergonomie& x) { x.prise_facile_max = 600; }, false},
        {"easy reach of no height", [](Ergonomie& x) { x.prise_facile_max = 700; }, true},
    };
    for (const Case& c : cases) {
        Ergonomie x;
        c.change(x);
        EXPECT_EQ(ergonomie_valid(x), c.valid) << c.what;
    }
}

}  // namespace room_relief_test
}  // namespace vq
