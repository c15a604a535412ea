/*
 * Checks how wall obstacles become plan quads for a given height band, and how obstacle kinds are
 * named in the interface language. The first test runs a table of single obstacles through one
 * rectangular room, then reuses that room with no obstacles and with an explicit outline. The
 * second switches the language step by step and puts the starting one back at the end.
 */
#include "room/obstacle_footprints.h"

#include <gtest/gtest.h>

#include "format/language.h"

namespace vq {
namespace obstacle_footprints_test {

// Five doubles in a row: a swapped pair still compiles, so keep to offset along the wall, width,
// depth into the room, elevation, height.
Obstacle obstacle(ObstacleKind kind, std::uint16_t wall, double offset, double width, double depth, double elevation,
                  double height) {
    Obstacle o;
    o.kind = kind;
    o.wall = wall;
    o.offset = offset;
    o.width = width;
    o.depth = depth;
    o.elevation = elevation;
    o.height = height;
    return o;
}

TEST(ObstacleFootprints, ClampedToTheWallAndTheBand) {
    Room room;
    room.width = 4000;
    room.depth = 3000;
    room.height = 2500;
    struct Case {
        const char* what;
        Obstacle obstacle;
        // The band of heights asked about; an obstacle counts only where its own span, elevation
        // to elevation + height, overlaps it.
        double bottom;
        double top;
        // Corners run along the room side first, then back along the wall. The comparison is
        // exact, so order matters as well as position.
        std::vector<PlanQuad> expected;
    };
    // An overlap of half a millimetre is not enough: an underside at 719.5 under a band top of 720
    // gives nothing, 719.4 gives a quad. Offsets slide back to fit the wall: 5000 with width 300
    // becomes 4000 − 300 = 3700.
    const Case cases[] = {
        {"pillar on the back wall",
         obstacle(ObstacleKind::Pillar, 0, 1000, 300, 200, 0, 2500),
         0,
         720,
         {{PlanPoint{1000, 200}, {1300, 200}, {1300, 0}, {1000, 0}}}},
        {"water inlet", obstacle(ObstacleKind::Water, 0, 1000, 300, 200, 0, 2500), 0, 720, {}},
        {"socket", obstacle(ObstacleKind::Socket, 0, 1000, 300, 200, 0, 2500), 0, 720, {}},
        // Wall 5 of the rectangle is wall 1, from (4000, 0) towards +z, normal −x; depth 0 counts as 5.
        {"radiator on wall 5",
         obstacle(ObstacleKind::Radiator, 5, 100, 500, 0, 150, 600),
         0,
         720,
         {{PlanPoint{3995, 100}, {3995, 600}, {4000, 600}, {4000, 100}}}},
        {"offset past the wall's end",
         obstacle(ObstacleKind::Boxing, 0, 5000, 300, 100, 0, 2500),
         0,
         720,
         {{PlanPoint{3700, 100}, {4000, 100}, {4000, 0}, {3700, 0}}}},
        {"negative offset, wider than the wall",
         obstacle(ObstacleKind::Boxing, 1, -50, 9000, 100, 0, 2500),
         0,
         720,
         {{PlanPoint{3900, 0}, {3900, 3000}, {4000, 3000}, {4000, 0}}}},
        {"underside at 719.5", obstacle(ObstacleKind::Beam, 0, 0, 300, 300, 719.5, 500), 0, 720, {}},
        {"underside at 719.4",
         obstacle(ObstacleKind::Beam, 0, 0, 300, 300, 719.4, 500),
         0,
         720,
         {{PlanPoint{0, 300}, {300, 300}, {300, 0}, {0, 0}}}},
        {"top at 500.5 under a band from 500", obstacle(ObstacleKind::Beam, 0, 0, 300, 300, 480, 20.5), 500, 720, {}},
        // Elevation brought down to 2490 and height to 10.
        {"above the ceiling",
         obstacle(ObstacleKind::Beam, 0, 0, 300, 300, 3000, 800),
         2400,
         2500,
         {{PlanPoint{0, 300}, {300, 300}, {300, 0}, {0, 0}}}},
        {"above the ceiling, band below", obstacle(ObstacleKind::Beam, 0, 0, 300, 300, 3000, 800), 0, 2490.5, {}},
    };
    for (const Case& c : cases) {
        room.obstacles = {c.obstacle};
        EXPECT_EQ(obstacle_footprints(room, c.bottom, c.top), c.expected) << c.what;
    }
    room.obstacles.clear();
    EXPECT_TRUE(obstacle_footprints(room, 0, 2500).empty());

    // A zero-length wall: every corner on its start.
    room.outline = {{0, 0}, {0, 0}, {2000, 0}, {2000, 2000}};
    // The outline now replaces the rectangle. Width and depth both collapse, yet one quad is still
    // expected, not an empty list.
    room.obstacles = {obstacle(ObstacleKind::Pillar, 0, 50, 300, 200, 0, 2500)};
    const PlanQuad point{PlanPoint{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(obstacle_footprints(room, 0, 720), std::vector<PlanQuad>{point});
}

TEST(ObstacleKindName, LanguageOfTheCallingThread) {
    const std::string_view french[] = {"Poteau",    "Coffrage",      "Poutre",
                                       "Radiateur", "Arrivée d'eau", "Prise électrique"};
    // Relies on the kinds being numbered 0 to 5 in the order of the table, and on French being
    // active when the test starts.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(obstacle_kind_name(static_cast<ObstacleKind>(k)), french[k]);
    const Language saved = interface_language();
    set_interface_language(Language::German);
    EXPECT_EQ(obstacle_kind_name(ObstacleKind::Boxing), "Verkleidung");
    EXPECT_EQ(obstacle_kind_name(ObstacleKind::Beam), "Unterzug");
    {
        // The override wins over German until its block closes.
        const LanguageOverride english(Language::English);
        EXPECT_EQ(obstacle_kind_name(ObstacleKind::Socket), "Power socket");
    }
    {
        const LanguageOverride french_override(Language::French);
        EXPECT_EQ(obstacle_kind_name(ObstacleKind::Beam), "Poutre");
    }
    set_interface_language(Language::Portuguese);
    EXPECT_EQ(obstacle_kind_name(ObstacleKind::Boxing), "Caixa técnica");
    // Reached even after a failed check, since EXPECT_EQ does not leave the test; an ASSERT_EQ
    // above would skip it.
    set_interface_language(saved);
}

}  // namespace obstacle_footprints_test
}  // namespace vq
