#include "room/appliance_walls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "finishing/layout_helpers.h"
#include "placement_fixtures.h"

namespace vq {
namespace appliance_walls_test {

using namespace placement_fixtures;

// A fridge by default: 600 × 650 × 1850, sides 10, back 50.
Appliance fridge() {
    Appliance a = default_appliance(1, ApplianceKind::Fridge);
    a.name = "Frigo";
    return a;
}

Project empty_room(double width = 3600, double depth = 3000) {
    Project p;
    p.library = kitchen_library();
    p.room = rectangular_room(width, depth);
    return p;
}

void expect_placed(const PlacementResult& placed, V3 position, double rotation, const char* what) {
    ASSERT_TRUE(placed.has_value()) << what << ": " << placed.error().message;
    EXPECT_NEAR(placed->position.x, position.x, 1e-6) << what;
    EXPECT_NEAR(placed->position.y, position.y, 1e-6) << what;
    EXPECT_NEAR(placed->position.z, position.z, 1e-6) << what;
    EXPECT_NEAR(placed->rotation_y_deg, rotation, 1e-9) << what;
    EXPECT_FALSE(placed->note.has_value()) << what;
    EXPECT_FALSE(placed->host.has_value()) << what;
}

TEST(AutoPlaceApplianceOnWall, FreeStandingGoesToTheFirstPlaceOfEachWall) {
    // The side clearance (10) from the wall's start, the back clearance (50) off the wall.
    struct Case {
        std::uint16_t wall;
        V3 position;
        double rotation;
    };
    const Case cases[] = {
        {0, {10, 0, 50}, 0},        // (0,0)→(3600,0), facing +z
        {1, {3550, 0, 10}, 270},    // (3600,0)→(3600,3000), facing −x
        {2, {3590, 0, 2950}, 180},  // (3600,3000)→(0,3000), facing −z
        {3, {50, 0, 2990}, 90},     // (0,3000)→(0,0), facing +x
    };
    const Project p = empty_room();
    for (const Case& c : cases) {
        expect_placed(auto_place_appliance_on_wall(p, {}, fridge(), c.wall), c.position, c.rotation, "wall");
    }
}

TEST(AutoPlaceApplianceOnWall, EveryKindOnWallOne) {
    // Wall 1 runs from (3600, 0) to (3600, 3000), facing −x (270°): a
    // free-standing kind at (3600 − back clearance, its elevation, side
    // clearance); niche kinds get no wall position and, with no cabinet, are refused.
    struct Case {
        ApplianceKind kind;
        std::optional<V3> position;
    };
    const Case cases[] = {
        {ApplianceKind::Fridge, V3{3550, 0, 10}},
        {ApplianceKind::Freezer, V3{3550, 0, 10}},
        {ApplianceKind::Dishwasher, V3{3600, 0, 0}},
        {ApplianceKind::Range, V3{3580, 0, 0}},
        {ApplianceKind::WashingMachine, V3{3550, 0, 0}},
        {ApplianceKind::Dryer, V3{3550, 0, 0}},
        {ApplianceKind::Other, V3{3600, 0, 0}},
        {ApplianceKind::FridgeBuiltIn, std::nullopt},
        {ApplianceKind::Oven, std::nullopt},
        {ApplianceKind::Microwave, std::nullopt},
        {ApplianceKind::Hob, std::nullopt},
        {ApplianceKind::Sink, std::nullopt},
    };
    const Project p = empty_room();
    for (const Case& c : cases) {
        const Appliance a = default_appliance(1, c.kind);
        const auto placed = auto_place_appliance_on_wall(p, {}, a, 1);
        if (c.position) {
            expect_placed(placed, *c.position, 270, a.name.c_str());
        } else {
            ASSERT_FALSE(placed.has_value()) << a.name;
            EXPECT_EQ(placed.error().message.rfind("Aucune place libre de ", 0), 0u) << a.name;
        }
    }
}

TEST(AutoPlaceApplianceOnWall, Refusals) {
    Project no_room;
    const auto without = auto_place_appliance_on_wall(no_room, {}, fridge(), 0);
    ASSERT_FALSE(without.has_value());
    EXPECT_EQ(without.error().message, "Le projet n'a pas de pièce : aucun mur où poser l'appareil.");
    EXPECT_EQ(without.error().hint, "Créez d'abord la pièce, puis recommencez.");

    const auto beyond = auto_place_appliance_on_wall(empty_room(), {}, fridge(), 4);
    ASSERT_FALSE(beyond.has_value());
    EXPECT_EQ(beyond.error().message, "Le mur n° 4 n'existe pas (la pièce a 4 murs, numérotés à partir de 0).");
    EXPECT_EQ(beyond.error().hint, "Choisissez un mur de la pièce (get_room).");

    // A hood beyond the last wall is refused before any hob is looked for.
    const auto hood = auto_place_appliance_on_wall(empty_room(), {}, default_appliance(2, ApplianceKind::Hood), 9);
    ASSERT_FALSE(hood.has_value());
    EXPECT_EQ(hood.error().message, "Le mur n° 9 n'existe pas (la pièce a 4 murs, numérotés à partir de 0).");
}

TEST(AutoPlaceApplianceOnWall, WallJustLongEnoughOrNot) {
    // 600 + 2 × 10 = 620: a 620 mm wall offers one position (last = 0.5), a 619 mm wall none.
    expect_placed(auto_place_appliance_on_wall(empty_room(620, 3000), {}, fridge(), 0), {10, 0, 50}, 0, "620");
    const auto short_wall = auto_place_appliance_on_wall(empty_room(619, 3000), {}, fridge(), 0);
    ASSERT_FALSE(short_wall.has_value());
    // The assistant's one slot (the fridge's present place, against the wall
    // with no back clearance) fails, and its reason follows the refusal.
    EXPECT_EQ(short_wall.error().message.rfind("Aucune place libre de 620 mm contre le mur n° 0 pour « Frigo ».", 0),
              0u);
    EXPECT_EQ(short_wall.error().hint,
              "Libérez une place sur ce mur, choisissez un autre mur, ou omettez le mur pour un placement "
              "automatique.");

    // An oven gets no wall position: with no cabinet to take it, refused.
    Appliance oven = default_appliance(3, ApplianceKind::Oven);
    oven.name = "Four";
    const auto no_niche = auto_place_appliance_on_wall(empty_room(), {}, oven, 0);
    ASSERT_FALSE(no_niche.has_value());
    EXPECT_EQ(no_niche.error().message.rfind("Aucune place libre de 595 mm contre le mur n° 0 pour « Four ».", 0), 0u);
}

// A nonsensical width used to ask for wall positions without end; now no
// position starts past the wall's end (x 0 to 3600 on wall 0).
TEST(AutoPlaceApplianceOnWall, NonsensicalWidthEnds) {
    for (const double width : {-std::numeric_limits<double>::infinity(), -1e300, std::nan("")}) {
        Appliance a = fridge();
        a.width = width;
        const PlacementResult placed = auto_place_appliance_on_wall(empty_room(), {}, a, 0);
        if (placed) {
            EXPECT_GE(placed->position.x, 0) << width;
            EXPECT_LE(placed->position.x, 3600.5) << width;
        }
    }
}

TEST(AutoPlaceApplianceOnWall, NearestToTheFurniture) {
    // A dryer against wall 0 at x 2000–2600, z 50–650.
    Project p = empty_room();
    Appliance dryer = default_appliance(7, ApplianceKind::Dryer);
    dryer.position = {2000, 0, 50};
    p.appliances.push_back(dryer);
    Appliance washer = default_appliance(4, ApplianceKind::WashingMachine);  // sides 0, back 50

    // On wall 0 the assistant's slot beside the dryer (its right end, x 2600)
    // comes before every 10 mm wall position.
    expect_placed(auto_place_appliance_on_wall(p, {}, washer, 0), {2600, 0, 50}, 0, "wall 0");

    // Wall 3 runs from (0, 3000) to (0, 0), facing +x: position (50, 3000 − F),
    // footprint x 50–650, z 2400 − F … 3000 − F. The gap to the dryer falls to
    // its least, 2000 − 650 = 1350 across x, once the footprint's far end passes
    // z 650 (F = 1750); the first such step wins.
    expect_placed(auto_place_appliance_on_wall(p, {}, washer, 3), {50, 0, 1250}, 90, "wall 3");
}

TEST(AutoPlaceApplianceOnWall, HoodGoesOverTheHobWhateverTheWall) {
    Project p = empty_room();
    Appliance hob = default_appliance(5, ApplianceKind::Hob);
    hob.position = {1000, 860, 20};
    p.appliances.push_back(hob);
    const Appliance hood = default_appliance(6, ApplianceKind::Hood);
    const auto on_wall_2 = auto_place_appliance_on_wall(p, {}, hood, 2);
    const auto on_wall_0 = auto_place_appliance_on_wall(p, {}, hood, 0);
    ASSERT_TRUE(on_wall_2.has_value());
    EXPECT_EQ(on_wall_2, on_wall_0);
    // Centred across the hob's 590 mm: 1000 + 295 − 300.
    EXPECT_NEAR(on_wall_2->position.x, 995, 1e-9);
}

TEST(CandidateOnWall, TurnAndBackEdgeLimits) {
    const Room room = rectangular_room(3600, 3000);
    struct Case {
        const char* what;
        double rotation;
        double back_line;  // z of the back edge (wall 0 is z = 0)
        bool on_wall;
    };
    const Case cases[] = {
        {"square", 0, 50, true},
        {"turned 0.5°", 0.5, 50, true},
        {"turned 0.6°", 0.6, 50, false},
        {"turned −0.5° (359.5)", 359.5, 50, true},
        {"1 mm behind the wall line", 0, -1, true},
        {"1.1 mm behind", 0, -1.1, false},
        {"back clearance + 60 in front", 0, 110, true},
        {"further", 0, 110.1, false},
    };
    for (const Case& c : cases) {
        PlacementCandidate slot{fridge(), std::nullopt, std::nullopt, 0};
        // Reference point chosen so that the back edge's midpoint sits at (1000, back_line).
        const double a = c.rotation * std::numbers::pi / 180;
        slot.appliance.position = {1000 - 300 * std::cos(a), 0, c.back_line + 300 * std::sin(a)};
        slot.appliance.rotation_y_deg = c.rotation;
        EXPECT_EQ(candidate_on_wall(room, 0, slot), c.on_wall) << c.what;
    }
}

TEST(PlaceApplianceAgainstWall, KeepsItsPlaceAlongTheWall) {
    struct Case {
        const char* what;
        double width;
        V3 from;
        std::uint16_t wall;
        V3 expected;
        double rotation;
    };
    const Case cases[] = {
        {"before the start", 600, {-200, 0, 700}, 0, {0, 0, 50}, 0},
        {"past the end", 600, {3500, 0, 400}, 0, {3000, 0, 50}, 0},
        {"wider than the wall", 4000, {300, 0, 400}, 0, {0, 0, 50}, 0},
        {"in the middle", 600, {1234, 0, 900}, 0, {1234, 0, 50}, 0},
        // Wall 5 of four is wall 1, from (3600, 0) along +z, facing −x.
        {"wall 5 means wall 1", 600, {1000, 0, 1200}, 5, {3550, 0, 1200}, 270},
    };
    for (const Case& c : cases) {
        Project p = empty_room();
        Appliance a = fridge();
        a.width = c.width;
        a.position = c.from;
        a.rotation_y_deg = 45;
        p.appliances.push_back(a);
        ASSERT_TRUE(place_appliance_against_wall(p, 1, c.wall)) << c.what;
        EXPECT_NEAR(p.appliances[0].position.x, c.expected.x, 1e-9) << c.what;
        EXPECT_EQ(p.appliances[0].position.y, c.expected.y) << c.what;
        EXPECT_NEAR(p.appliances[0].position.z, c.expected.z, 1e-9) << c.what;
        EXPECT_EQ(p.appliances[0].rotation_y_deg, c.rotation) << c.what;
    }
    Project p = empty_room();
    p.appliances.push_back(fridge());
    EXPECT_FALSE(place_appliance_against_wall(p, 2, 0));
    p.room.reset();
    const Project before = p;
    EXPECT_FALSE(place_appliance_against_wall(p, 1, 0));
    EXPECT_EQ(p, before);
}

}  // namespace appliance_walls_test
}  // namespace vq
