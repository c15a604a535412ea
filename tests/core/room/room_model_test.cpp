/*
 * Exercises the room model from template to finished outline: rooms built from templates, outlines
 * cleaned and stored or refused, areas that follow curved walls, and wall names in French and
 * English. Most tests run a table of cases through one function and compare the outcome with
 * values written out by hand. Lengths are in millimetres, floor areas in square metres. An empty
 * outline stands for a rectangle given by width and depth alone, which is why many checks look at
 * the outline and both sizes together.
 */
#include "room/room_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "format/language.h"
#include "format/number.h"
#include "room/room_arc.h"

namespace vq {
namespace room_model_test {

TEST(RoomFromTemplate, EachTemplateIsARectangleWithItsOpenings) {
    struct Case {
        RoomTemplate room_template;
        double width;
        double depth;
        FloorKind floor;
        std::size_t openings;
        // Compared with the last opening only; the count covers the others. Its numbers are wall,
        // offset, width, height and sill, so the garage window spans 2400 to 3600 along wall 0 and
        // 900 to 2100 in height.
        Opening last;
    };
    const Rgb door{0.93f, 0.93f, 0.91f};
    const Rgb window{0.96f, 0.96f, 0.96f};
    const Rgb passage{0.9f, 0.9f, 0.9f};
    const Case cases[] = {
        {RoomTemplate::Kitchen,
         3600,
         3000,
         FloorKind::Parquet,
         2,
         {OpeningKind::Door, 1, 1800, 830, 2040, 0, door, false, true}},
        {RoomTemplate::Studio,
         5000,
         4000,
         FloorKind::Parquet,
         3,
         {OpeningKind::Door, 2, 3800, 830, 2040, 0, door, false, true}},
        {RoomTemplate::Bedroom,
         3500,
         3200,
         FloorKind::Parquet,
         2,
         {OpeningKind::Door, 3, 400, 830, 2040, 0, door, false, true}},
        {RoomTemplate::Garage,
         6000,
         3000,
         FloorKind::Concrete,
         2,
         {OpeningKind::Window, 0, 2400, 1200, 1200, 900, window, false, true}},
    };
    for (const Case& c : cases) {
        const Room room = room_from_template(c.room_template);
        EXPECT_EQ(room.width, c.width);
        EXPECT_EQ(room.depth, c.depth);
        EXPECT_EQ(room.height, 2500);
        EXPECT_EQ(room.wall_thickness, 100);
        EXPECT_TRUE(room.show_ceiling);
        EXPECT_TRUE(room.outline.empty());
        EXPECT_EQ(room.floor, c.floor);
        // Must stop the test on a mismatch, since back() on an empty list is undefined.
        ASSERT_EQ(room.openings.size(), c.openings);
        EXPECT_EQ(room.openings.back(), c.last);
    }
    EXPECT_EQ(room_from_template(RoomTemplate::Garage).openings[0].color, passage);
    EXPECT_EQ(room_from_template(RoomTemplate::Bedroom).wall_color, (Rgb{0.86f, 0.89f, 0.92f}));
    EXPECT_EQ(parse_room_template("garage"), RoomTemplate::Garage);
    EXPECT_EQ(parse_room_template("attic"), std::nullopt);
    EXPECT_EQ(room_template_label(RoomTemplate::Kitchen), "Cuisine 3,6 × 3,0 m");
    // The French label has to be checked before this line, because the override holds until the
    // end of the scope and also changes the decimal comma to a point.
    const LanguageOverride english(Language::English);
    EXPECT_EQ(room_template_label(RoomTemplate::Kitchen), "Kitchen 3.6 × 3.0 m");
}

TEST(SetRoomOutline, CleansChecksAndStoresTheOutline) {
    struct Case {
        const char* what;
        std::vector<PlanPoint> points;
        std::vector<PlanPoint> outline;  // empty: a rectangle room
        double width;
        double depth;
        // What is added to each input point to bring the smallest x and z to 0: (1000, 500) moves
        // by (-1000, -500).
        PlanPoint shift;
    };
    // A rectangle loses its outline when its corners run in the plain order from (0, 0); the
    // reversed one starts elsewhere, so its outline stays and keeps the wall numbering. In the
    // click case, points less than 1 mm from a neighbour go, as does (1500, 0) on the straight
    // run, leaving 3000 × 2000.
    const Case cases[] = {
        {"rectangle away from the origin",
         {{1000, 500}, {5000, 500}, {5000, 3500}, {1000, 3500}},
         {},
         4000,
         3000,
         {-1000, -500}},
        // Counter-clockwise: reversed, it starts at (5000, 500), which becomes (4000, 0).
        {"counter-clockwise rectangle",
         {{1000, 500}, {1000, 3500}, {5000, 3500}, {5000, 500}},
         {{4000, 0}, {4000, 3000}, {0, 3000}, {0, 0}},
         4000,
         3000,
         {-1000, -500}},
        {"double clicks, a closing click and a corner on a straight run",
         {{0, 0}, {0.5, 0}, {1500, 0}, {3000, 0}, {3000, 2000}, {3000.7, 2000.2}, {0, 2000}, {0.8, 0.3}},
         {},
         3000,
         2000,
         {0, 0}},
        {"L-shaped room",
         {{0, 0}, {4000, 0}, {4000, 2000}, {2000, 2000}, {2000, 4000}, {0, 4000}},
         {{0, 0}, {4000, 0}, {4000, 2000}, {2000, 2000}, {2000, 4000}, {0, 4000}},
         4000,
         4000,
         {0, 0}},
        {"exactly 0.25 m²", {{0, 0}, {500, 0}, {500, 500}, {0, 500}}, {}, 500, 500, {0, 0}},
    };
    for (const Case& c : cases) {
        Room room;
        const Result<PlanPoint> shift = set_room_outline(room, c.points);
        ASSERT_TRUE(shift) << c.what;
        EXPECT_EQ(*shift, c.shift) << c.what;
        EXPECT_EQ(room.outline, c.outline) << c.what;
        EXPECT_EQ(room.width, c.width) << c.what;
        EXPECT_EQ(room.depth, c.depth) << c.what;
    }
}

TEST(SetRoomOutline, RefusalsLeaveTheRoomUntouched) {
    struct Case {
        std::vector<PlanPoint> points;
        const char* message;
        // Values for the {} marks of the message, in order; empty for messages without any.
        std::vector<std::string> args = {};
    };
    // Sizes the project file does not keep, which the next opening would
    // bring into range.
    const char* out_of_range = "{} : {} mm hors de la plage acceptée ({} à {} mm).";
    const std::string least = format_number(500), most = format_number(50000);
    const double nan = std::nan("");
    // The order of the checks shows here. A 499 × 500 room is also under the 500 mm minimum, yet
    // the area message wins. The thin triangle covers about 0.34 m², enough to pass the area
    // check, and fails on its depth of 672 - 408 = 264. With 1e300 each corner is finite, but the
    // products in the area overflow a double.
    const Case cases[] = {
        {{{0, 0}, {3000, 0}}, "Il faut au moins trois murs pour fermer la pièce."},
        {{{0, 0}, {3000, 0}, {3000, 0.5}, {0, 0.8}}, "Il faut au moins trois murs pour fermer la pièce."},
        {{{0, 0}, {1000, 0}, {2000, 0}}, "Les murs se croisent : corrigez le tracé."},  // zero area
        {{{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}}, "Les murs se croisent : corrigez le tracé."},
        {{{0, 0}, {499, 0}, {499, 500}, {0, 500}}, "Pièce trop petite (moins de 0,25 m²)."},
        {{{0, 0}, {3000, nan}, {3000, 2000}, {0, 2000}}, "Les coins de la pièce doivent être des nombres finis."},
        {{{0, 0}, {INFINITY, 0}, {3000, 2000}}, "Les coins de la pièce doivent être des nombres finis."},
        {{{0, 0}, {1e300, 0}, {1e300, 1e300}, {0, 1e300}}, "Les coins de la pièce doivent être des nombres finis."},
        {{{290, 408}, {2915, 470}, {421, 672}}, out_of_range, {"Profondeur", "264", least, most}},
        {{{0, 0}, {60000, 0}, {60000, 3000}, {0, 3000}}, out_of_range, {"Largeur", format_number(60000), least, most}},
    };
    Room original = room_from_template(RoomTemplate::Kitchen);
    // Starting from a five-corner outline makes a refusal that clears or replaces it visible,
    // which an empty one could hide.
    original.outline = {{0, 0}, {3600, 0}, {3600, 3000}, {1800, 3600}, {0, 3000}};
    for (const Case& c : cases) {
        Room room = original;
        const Result<PlanPoint> result = set_room_outline(room, c.points);
        ASSERT_FALSE(result) << c.message;
        EXPECT_EQ(result.error().text, c.message);
        EXPECT_EQ(result.error().args, c.args);
        EXPECT_EQ(room, original);
    }
}

// Going from five walls to four and then three, anything on a wall that is gone moves to the last
// one left: 4 becomes 3, then 2. An opening on wall 2 stays put throughout.
TEST(SetRoomOutline, WallListsFollowTheWallCount) {
    Room room;
    room.outline = {{0, 0}, {3000, 0}, {3000, 2000}, {1500, 2500}, {0, 2000}};
    room.wall_colors = {Rgb{}, Rgb{}, Rgb{}, Rgb{}, Rgb{1, 0, 0}};
    room.wall_specs.resize(5);
    room.openings.resize(2);
    room.openings[0].wall = 4;
    room.openings[1].wall = 2;
    room.obstacles.resize(1);
    room.obstacles[0].wall = 4;
    ASSERT_TRUE(set_room_outline(room, std::vector<PlanPoint>{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}));
    EXPECT_TRUE(room.outline.empty());
    EXPECT_EQ(room.wall_colors.size(), 4u);
    EXPECT_EQ(room.wall_specs.size(), 5u);  // kept when folding into a rectangle
    EXPECT_EQ(room.openings[0].wall, 3);
    EXPECT_EQ(room.openings[1].wall, 2);
    EXPECT_EQ(room.obstacles[0].wall, 3);

    room.wall_colors.resize(4);
    // Brings the specs, still five long, down to the four walls of the rectangle before the next
    // change. The triangle keeps an outline, so this time the specs are cut to the wall count.
    room.wall_specs.resize(4);
    ASSERT_TRUE(set_room_outline(room, std::vector<PlanPoint>{{0, 0}, {3000, 0}, {0, 2000}}));
    EXPECT_EQ(room.wall_colors.size(), 3u);
    EXPECT_EQ(room.wall_specs.size(), 3u);
    EXPECT_EQ(room.openings[0].wall, 2);
}

TEST(PolygonIsSimple, CrossingsTouchesAndDegenerateEdges) {
    struct Case {
        std::vector<PlanPoint> points;
        bool simple;
    };
    // Touching is allowed, crossing is not: (5, 0) lies on the first edge and passes, while the
    // edge from (0, 1000) to (500, -10) passes z = 0 at x ≈ 495, inside the first wall.
    const Case cases[] = {
        {{{0, 0}, {10, 0}, {10, 10}}, true},
        {{{0, 0}, {10, 0}}, false},
        {{{0, 0}, {10, 0}, {10, 0}, {0, 10}}, false},                       // zero-length edge
        {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false},                      // bow tie
        {{{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}, true},               // touches an edge without crossing it
        {{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {500, -10}}, false},  // the closing run crosses the first wall
    };
    // The number printed on failure is the corner count, not the case index; two cases have four
    // corners and two have five.
    for (const Case& c : cases) EXPECT_EQ(polygon_is_simple(c.points), c.simple) << c.points.size();
}

TEST(RoomFloorArea, RectangleAndCurvedWalls) {
    Room room = room_from_template(RoomTemplate::Kitchen);
    EXPECT_DOUBLE_EQ(room_floor_area(room), 10.8);
    // A half circle on the 3600 mm back wall: radius 1800, segment π·1800²/2 mm².
    const double half_disc = std::numbers::pi * 1800 * 1800 / 2 / 1e6;
    ASSERT_TRUE(set_wall_bulge(room, 0, 1800));
    EXPECT_NEAR(room_floor_area(room), 10.8 + half_disc, 1e-9);
    // Replaces the earlier bulge instead of adding to it. A negative value bows the wall into the
    // room, so the half disc of about 5.09 m² is now taken off 10.8.
    ASSERT_TRUE(set_wall_bulge(room, 0, -1800));
    EXPECT_NEAR(room_floor_area(room), 10.8 - half_disc, 1e-9);
}

// The first argument is the number of outline points, and below three the room counts as a
// rectangle, so 2 still gives compass names. An index past the fourth wall falls back to a number,
// counted from 1.
TEST(WallNames, RectangleNamesAndNumberedWalls) {
    EXPECT_EQ(wall_display_name(0, 0), "Mur nord (fond)");
    EXPECT_EQ(wall_display_name(2, 3), "Mur ouest (gauche)");
    EXPECT_EQ(wall_display_name(0, 5), "Mur 6");
    EXPECT_EQ(wall_display_name(5, 0), "Mur 1");
    const LanguageOverride english(Language::English);
    EXPECT_EQ(wall_display_name(0, 0), "North wall (back)");
    EXPECT_EQ(wall_display_name(5, 2), "Wall 3");
    EXPECT_EQ(wall_indices(0), (std::vector<std::uint16_t>{0, 1, 2, 3}));
    EXPECT_EQ(wall_indices(5), (std::vector<std::uint16_t>{0, 1, 2, 3, 4}));
}

}  // namespace room_model_test
}  // namespace vq
