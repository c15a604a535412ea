// The room and its walls, openings, obstacles, ceiling zones and roof slopes
// read from the project's tree.

#include "model/room_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "model_fixtures.h"

namespace vq {
namespace room_json_test {

using test::error_of;
using test::tree_of;

using Case = test::ErrorCase;

// The nine members a room must have.
constexpr const char* required_room = R"({"width": 3600, "depth": 3000, "height": 2500,
    "wall_color": [0.92, 0.91, 0.88], "floor": "Parquet", "floor_color": [0.68, 0.52, 0.36],
    "ceiling_color": [0.97, 0.97, 0.97], "show_ceiling": true, "openings": []})";

// The required room with one member replaced (or removed, for an empty value text).
std::string room_error(const char* key, std::string_view value) {
    // The base room is parsed afresh for each call, so a change made for one check cannot leak
    // into the next.
    nlohmann::json room = tree_of(required_room);
    if (value.empty()) {
        // An empty value text stands for removal, which keeps it distinct from the text "null":
        // that one leaves the key in place with a null value.
        room.erase(key);
    } else {
        // Assigning through the key also adds members the base text lacks, such as `outline` or
        // `wall_thickness`, so optional members can be tested through the same helper.
        room[key] = tree_of(value);
    }
    const auto read = room_from_value(std::move(room));
    return read ? "no error" : json_error_text(read.error());
}

// Reads the object form and checks it member by member, then requires the array form to give an
// equal result. A mismatch in the first part therefore points at one member, while the second part
// needs a single comparison.
TEST(RoomJson, FixtureReadsFieldByFieldInBothForms) {
    nlohmann::json fixture = test::model_fixture("room.json");
    // Moving out of `fixture["object"]` leaves `fixture["array"]` untouched for the last check.
    const auto object = room_from_value(std::move(fixture["object"]));
    ASSERT_TRUE(object) << json_error_text(object.error());
    // Success alone does not prove there is a room, because a null tree also reads without error.
    // The optional must be tested before it is dereferenced.
    ASSERT_TRUE(object->has_value());
    // The first star unwraps the result and the second the optional. The reference points into
    // `object`, which must stay alive and unmoved until the end of the test.
    const Room& room = **object;

    EXPECT_EQ(room.width, 4200);
    EXPECT_EQ(room.depth, 3000.5);
    EXPECT_EQ(room.height, 2500);
    // The comparison is exact, and 0.92 rounds differently as a float and as a double, so the
    // expected components need the f suffix to match values stored in single precision.
    EXPECT_EQ(room.wall_color, (Rgb{0.92f, 0.91f, 0.88f}));
    EXPECT_EQ(room.floor, FloorKind::Tile);
    EXPECT_EQ(room.floor_color, (Rgb{0.5f, 0.4f, 0.3f}));
    EXPECT_EQ(room.ceiling_color, (Rgb{1, 1, 1}));
    EXPECT_TRUE(room.show_ceiling);
    EXPECT_EQ(room.wall_thickness, 120);
    // The door carries the opposite of both flag defaults, which are false then true, so a reader
    // that skipped the two flags would fail here. Its wall, 4, lies past the four walls that have
    // names (0 to 3).
    EXPECT_EQ(room.openings, (std::vector<Opening>{
                                 {OpeningKind::Window, 1, 500, 1200, 1250, 900, {0.9f, 0.9f, 0.9f}, false, true},
                                 {OpeningKind::Door, 4, 100, 830, 2040, 0, {0.6f, 0.4f, 0.2f}, true, false},
                             }));
    // An entry without a colour keeps its slot as nullopt. Dropping it would shift the orange from
    // index 1 to index 0.
    EXPECT_EQ(room.wall_colors, (std::vector<std::optional<Rgb>>{std::nullopt, Rgb{1, 0.5f, 0}, std::nullopt}));
    EXPECT_EQ(room.obstacles, (std::vector<Obstacle>{
                                  {ObstacleKind::Radiator, 2, 300, 800, 100, 600, 150},
                                  {ObstacleKind::Socket, 3, 50, 80, 40, 80, 300},
                              }));
    // The fifth point has a negative x, which shows that outline coordinates are signed.
    EXPECT_EQ(room.outline, (std::vector<PlanPoint>{{0, 0}, {4200, 0}, {4200, 3000.5}, {0, 3000.5}, {-200, 1500}}));
    // The empty braces at the end stand for a spec with all its defaults: three absent values,
    // `Paint` and a bulge of 0. The second spec has a negative bulge, so the sign has to survive
    // the reading.
    EXPECT_EQ(room.wall_specs, (std::vector<WallSpec>{
                                   {2400, std::nullopt, std::nullopt, WallMaterial::Wood, 0},
                                   {2400, std::nullopt, 200, WallMaterial::Concrete, -150},
                                   {},
                               }));
    EXPECT_EQ(room.ceiling_zones, (std::vector<CeilingZone>{{0, 0, 1000, 800, 2200}, {3000, 2000, 4200, 3000, 2300}}));
    EXPECT_EQ(room.roof_slopes, (std::vector<RoofSlope>{{0, 900, 45, 2400}, {4, 800, 30, std::nullopt}}));

    // Whole results are compared, so a failure to read the array form shows up here as well as a
    // differing member.
    EXPECT_EQ(room_from_value(std::move(fixture["array"])), object);
}

// Pins what an absent optional member becomes. `expected` starts from a default `Room` and sets
// just the members whose required values differ from the defaults; `floor` is left alone, so this
// also relies on `Parquet` being the default floor.
TEST(RoomJson, RequiredMembersOnlyAndNull) {
    Room expected;
    expected.width = 3600;
    expected.depth = 3000;
    expected.height = 2500;
    expected.wall_color = {0.92f, 0.91f, 0.88f};
    expected.floor_color = {0.68f, 0.52f, 0.36f};
    expected.ceiling_color = {0.97f, 0.97f, 0.97f};
    expected.show_ceiling = true;
    const auto object = room_from_value(tree_of(required_room));
    ASSERT_TRUE(object);
    EXPECT_EQ(*object, expected);
    // `expected` takes its thickness from the same default as the room read, so the comparison
    // above would pass whatever that default was. Checking the number itself fixes it at 100.
    EXPECT_EQ(object->value().wall_thickness, 100);

    // Ten elements suffice: `wall_thickness` is given, the six later lists are empty.
    expected.wall_thickness = 80;
    EXPECT_EQ(room_from_value(tree_of(R"([3600, 3000, 2500, [0.92, 0.91, 0.88], "Parquet", [0.68, 0.52, 0.36],
                                          [0.97, 0.97, 0.97], true, 80, []])")),
              expected);

    // Null means "no room" and is a success with an empty optional, not an error. Callers have to
    // tell the two outcomes apart.
    const auto none = room_from_value(tree_of("null"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());
    // Colour components given as integers read as floats.
    EXPECT_EQ(room_from_value(tree_of(R"({"width": 1, "depth": 1, "height": 1, "wall_color": [0, 1, 0],
        "floor": "Plain", "floor_color": [1, 1, 1], "ceiling_color": [0, 0, 0], "show_ceiling": false,
        "openings": []})"))
                  ->value()
                  .wall_color,
              (Rgb{0.0f, 1.0f, 0.0f}));
}

// Changes one member of a correct room at a time, so the message can come from that member alone.
TEST(RoomJson, RoomErrors) {
    // An unknown member is ignored rather than refused.
    EXPECT_EQ(room_error("theme", "\"dark\""), "no error");
    EXPECT_EQ(room_error("show_ceiling", ""), "missing field `show_ceiling`");
    EXPECT_EQ(room_error("openings", ""), "missing field `openings`");
    EXPECT_EQ(room_error("width", "\"3600\""), "invalid type: string \"3600\", expected f64");
    // The default of 100 applies when the member is absent. An explicit null counts as a value of
    // the wrong type.
    EXPECT_EQ(room_error("wall_thickness", "null"), "invalid type: null, expected f64");
    // Too many and too few elements give different messages: four components report the surplus,
    // two report the length that was expected.
    EXPECT_EQ(room_error("wall_color", "[1, 1, 1, 1]"), "invalid length 4, expected fewer elements in array");
    EXPECT_EQ(room_error("wall_color", "[1, 1]"), "invalid length 2, expected an array of length 3");
    EXPECT_EQ(room_error("wall_color", "\"#ffffff\""),
              "invalid type: string \"#ffffff\", expected an array of length 3");
    // Numbers are not converted to booleans, even 0 or 1.
    EXPECT_EQ(room_error("show_ceiling", "1"), "invalid type: integer `1`, expected a boolean");
    // Variant names are matched with their exact case.
    EXPECT_EQ(room_error("floor", "\"parquet\""),
              "unknown variant `parquet`, expected one of `Parquet`, `Tile`, `Concrete`, `Plain`");
    // A plan point is exactly two numbers. Three are a surplus, one is too short, and a bare
    // number is not a sequence at all.
    EXPECT_EQ(room_error("outline", "[[0, 0, 0]]"), "invalid length 3, expected fewer elements in array");
    EXPECT_EQ(room_error("outline", "[[0]]"), "invalid length 1, expected a tuple of size 2");
    EXPECT_EQ(room_error("outline", "[5]"), "invalid type: integer `5`, expected a tuple of size 2");
    // Single entries of this list may be null, but the list itself may not: it is either left out
    // or a sequence.
    EXPECT_EQ(room_error("wall_colors", "null"), "invalid type: null, expected a sequence");
    // A nested reader's error comes out unchanged.
    EXPECT_EQ(room_error("roof_slopes", R"([{"wall": "Nord", "knee": 800, "angle_deg": 45}])"), "mur inconnu : Nord");

    // Members are checked in their declared order, so a room with height and depth still reports
    // `width` first. In the array form the reported length is the position of the first required
    // element that is absent, not the number of elements given. Eight elements give 9, because
    // slot 8, the thickness, falls back to its default and slot 9, the openings, is the one that
    // fails. Seven elements give 7, as slot 7, `show_ceiling`, has no default.
    const Case cases[] = {
        {"5", "invalid type: integer `5`, expected struct Room"},
        {"\"room\"", "invalid type: string \"room\", expected struct Room"},
        {"{}", "missing field `width`"},
        {R"({"height": 1, "depth": 1})", "missing field `width`"},
        // Eight elements: `wall_thickness` takes its default, but `openings` is required.
        {"[1, 2, 3, [0, 0, 0], \"Tile\", [0, 0, 0], [0, 0, 0], true, 100]",
         "invalid length 9, expected struct Room with 16 elements"},
        {"[1, 2, 3, [0, 0, 0], \"Tile\", [0, 0, 0], [0, 0, 0], true]",
         "invalid length 9, expected struct Room with 16 elements"},
        {"[1, 2, 3, [0, 0, 0], \"Tile\", [0, 0, 0], [0, 0, 0]]",
         "invalid length 7, expected struct Room with 16 elements"},
        {"[1, 2, 3, [0, 0, 0], \"Tile\", [0, 0, 0], [0, 0, 0], true, 100, [], [], [], [], [], [], [], 0]",
         "invalid length 17, expected fewer elements in array"},
    };
    // The input text is added to the failure output because all rows share this one assertion.
    for (const Case& c : cases) EXPECT_EQ(error_of(room_from_value, c.text), c.message) << c.text;
}

// A wall is given by one of four English names, by a decimal text or by a plain integer, and ends
// as a 16-bit index.
TEST(RoomJson, WallReferences) {
    // A decimal text may carry one leading plus and any number of zeros, so "+1" and "0001" both
    // give 1. The top of the range, 65535, is tried as text and as a number.
    const struct {
        const char* text;
        std::uint16_t wall;
    } walls[] = {
        {R"("North")", 0}, {R"("East")", 1}, {R"("South")", 2},     {R"("West")", 3}, {R"("1")", 1},
        {R"("+1")", 1},    {R"("0001")", 1}, {R"("65535")", 65535}, {"65535", 65535}, {"0", 0},
        {R"("007")", 7},   {"2", 2},         {R"("2")", 2},         {R"("+2")", 2},   {R"("0003")", 3},
    };
    for (const auto& w : walls) EXPECT_EQ(wall_index_from_value(tree_of(w.text)), w.wall) << w.text;

    // The message depends on the JSON type. A string that is neither a name nor a number in range
    // is quoted back, untrimmed and with its case kept; anything else that fails gets one fixed
    // message. So 65536, the first value that does not fit 16 bits, fails in two ways depending on
    // its quotes. A number written 1.0 is refused although it is whole.
    const Case cases[] = {
        {R"("Est")", "mur inconnu : Est"},
        {R"("north")", "mur inconnu : north"},
        {R"("south")", "mur inconnu : south"},
        {R"("")", "mur inconnu : "},
        {R"("+")", "mur inconnu : +"},
        {R"("-1")", "mur inconnu : -1"},
        {R"("70000")", "mur inconnu : 70000"},
        {R"("65536")", "mur inconnu : 65536"},
        {R"("99999999999999999999999")", "mur inconnu : 99999999999999999999999"},
        {R"(" 2")", "mur inconnu :  2"},
        {R"("2a")", "mur inconnu : 2a"},
        {"-1", "data did not match any variant of untagged enum Raw"},
        {"70000", "data did not match any variant of untagged enum Raw"},
        {"65536", "data did not match any variant of untagged enum Raw"},
        {"1.0", "data did not match any variant of untagged enum Raw"},
        {"null", "data did not match any variant of untagged enum Raw"},
        {"true", "data did not match any variant of untagged enum Raw"},
        {"[1]", "data did not match any variant of untagged enum Raw"},
        {R"({"North": null})", "data did not match any variant of untagged enum Raw"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(wall_index_from_value, c.text), c.message) << c.text;
}

// Covers both forms of an opening, the defaults of its two flags and the limits on its length.
TEST(RoomJson, Openings) {
    const char* window =
        R"([{"kind": "Window", "wall": 1, "offset": 500, "width": 1200, "height": 1250, "sill": 900,
             "color": [0.9, 0.9, 0.9]}])";
    const std::vector<Opening> expected{
        {OpeningKind::Window, 1, 500, 1200, 1250, 900, {0.9f, 0.9f, 0.9f}, false, true}};
    EXPECT_EQ(openings_from_value(tree_of(window)), expected);
    // The same opening as an array, with the wall by name: "East" and 1 must give the same index.
    EXPECT_EQ(openings_from_value(tree_of(R"([["Window", "East", 500, 1200, 1250, 900, [0.9, 0.9, 0.9]]])")), expected);
    // The eighth element sets the first flag, and the ninth, left out, keeps its default of true.
    EXPECT_EQ(openings_from_value(tree_of(R"([["Passage", 0, 0, 900, 2000, 0, [1, 1, 1], true]])")),
              (std::vector<Opening>{{OpeningKind::Passage, 0, 0, 900, 2000, 0, {1, 1, 1}, true, true}}));
    // A variant without data may also be written as a map from its name to null.
    EXPECT_EQ(opening_kind_from_value(tree_of(R"({"Door": null})")), OpeningKind::Door);

    // Seven elements are the least an opening needs and nine the most: six stop at the missing
    // colour, ten are a surplus. The flags may be left out but not set to null. A lone opening is
    // refused, since the reader expects a list.
    const Case cases[] = {
        {R"([{"kind": "Door", "wall": 0, "offset": 0, "width": 1, "height": 1, "sill": 0}])", "missing field `color`"},
        {R"([{"wall": 0, "offset": 0, "width": 1, "height": 1, "sill": 0}])", "missing field `kind`"},
        {R"([{"kind": "Door", "wall": 0, "offset": 0, "width": 1, "height": 1, "sill": 0, "color": [1, 1, 1],
              "swing_in": null}])",
         "invalid type: null, expected a boolean"},
        {R"([{"kind": "Door", "wall": 0, "offset": 0, "width": 1, "height": 1, "sill": 0, "color": [1, 1, 1],
              "hinge_right": 1}])",
         "invalid type: integer `1`, expected a boolean"},
        {R"([["Door", 0, 0, 1, 1, 0]])", "invalid length 6, expected struct Opening with 9 elements"},
        {R"([["Door", 0, 0, 1, 1, 0, [1, 1, 1], true, true, 0]])",
         "invalid length 10, expected fewer elements in array"},
        {R"([["door", 0, 0, 1, 1, 0, [1, 1, 1]]])",
         "unknown variant `door`, expected one of `Door`, `Window`, `Passage`"},
        {R"({"kind": "Door"})", "invalid type: map, expected a sequence"},
        {"[3]", "invalid type: integer `3`, expected struct Opening"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(openings_from_value, c.text), c.message) << c.text;
}

// Unlike an opening, an obstacle has no defaults: all seven members are required in both forms.
TEST(RoomJson, Obstacles) {
    EXPECT_EQ(obstacles_from_value(tree_of("[]")), std::vector<Obstacle>{});
    // The wall goes through the same rules as elsewhere, so "+12" gives 12. The index is not
    // compared with any number of walls, as no room is known here.
    EXPECT_EQ(obstacles_from_value(tree_of(R"([["Water", "+12", 10, 20, 30, 40, 50]])")),
              (std::vector<Obstacle>{{ObstacleKind::Water, 12, 10, 20, 30, 40, 50}}));
    EXPECT_EQ(obstacle_kind_from_value(tree_of(R"({"Radiator": null})")), ObstacleKind::Radiator);

    // The map form of a kind takes null as its payload, so a 1 in that place is refused. The wall
    // of -1 shows that the message for wall references comes through as it is.
    const Case cases[] = {
        {R"([{"kind": "Pillar", "wall": 0, "offset": 0, "width": 1, "depth": 1, "height": 1}])",
         "missing field `elevation`"},
        {R"([["Pillar", 0, 0, 1, 1, 1]])", "invalid length 6, expected struct Obstacle with 7 elements"},
        {R"([["Pillar", 0, 0, 1, 1, 1, 0, 0]])", "invalid length 8, expected fewer elements in array"},
        {R"([["radiator", 0, 0, 1, 1, 1, 0]])",
         "unknown variant `radiator`, expected one of `Pillar`, `Boxing`, `Beam`, `Radiator`, `Water`, `Socket`"},
        {R"([[{"Radiator": 1}, 0, 0, 1, 1, 1, 0]])", "invalid type: integer `1`, expected unit"},
        {R"([["Beam", -1, 0, 1, 1, 1, 0]])", "data did not match any variant of untagged enum Raw"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(obstacles_from_value, c.text), c.message) << c.text;
}

// Goes through the remaining list readers, with the shortest and longest forms each one accepts.
TEST(RoomJson, WallSpecsCeilingZonesRoofSlopesAndColours) {
    // A wall spec has no required member, so an empty array is complete and a short one leaves the
    // rest at the defaults.
    EXPECT_EQ(wall_specs_from_value(tree_of(R"([{"height_start": 2500, "material": "Tile"}, {"thickness": null,
                                                "bulge": 120}, [2400, null, 100], []])")),
              (std::vector<WallSpec>{
                  {2500, std::nullopt, std::nullopt, WallMaterial::Tile, 0},
                  {std::nullopt, std::nullopt, std::nullopt, WallMaterial::Paint, 120},
                  {2400, std::nullopt, 100, WallMaterial::Paint, 0},
                  {},
              }));
    // An absent `ridge`, a null one and an array that stops after three elements all give the same
    // empty value.
    EXPECT_EQ(
        roof_slopes_from_value(tree_of(R"([{"wall": "North", "knee": 800, "angle_deg": 45},
                                                 {"wall": "North", "knee": 800, "angle_deg": 45, "ridge": null},
                                                 [2, 900, 30]])")),
        (std::vector<RoofSlope>{{0, 800, 45, std::nullopt}, {0, 800, 45, std::nullopt}, {2, 900, 30, std::nullopt}}));
    EXPECT_EQ(f32_triples_from_value(tree_of("[null, [1, 1, 1], null]")),
              (std::vector<std::optional<Rgb>>{std::nullopt, Rgb{1, 1, 1}, std::nullopt}));
    EXPECT_EQ(floor_kind_from_value(tree_of(R"({"Plain": null})")), FloorKind::Plain);
    EXPECT_EQ(wall_material_from_value(tree_of(R"("Concrete")")), WallMaterial::Concrete);

    // `bulge` has a default but is not nullable, unlike the thickness. Wall materials have their
    // own list of names: `Parquet` is a floor, so it is refused here.
    const Case wall_specs[] = {
        {R"([{"bulge": null}])", "invalid type: null, expected f64"},
        {"[[null, null, null, \"Paint\", 0, 1]]", "invalid length 6, expected fewer elements in array"},
        {R"([{"material": "Stone"}])", "unknown variant `Stone`, expected one of `Paint`, `Tile`, `Concrete`, `Wood`"},
        {R"([{"material": "Parquet"}])",
         "unknown variant `Parquet`, expected one of `Paint`, `Tile`, `Concrete`, `Wood`"},
        {"[true]", "invalid type: boolean `true`, expected struct WallSpec"},
    };
    for (const Case& c : wall_specs) EXPECT_EQ(error_of(wall_specs_from_value, c.text), c.message) << c.text;

    // All five numbers are required, so four is already too short.
    const Case ceiling_zones[] = {
        {R"([{"x0": 0, "z0": 0, "x1": 1000, "z1": 800}])", "missing field `height`"},
        {"[[0, 0, 1000, 800]]", "invalid length 4, expected struct CeilingZone with 5 elements"},
        {"[[0, 0, 1000, 800, 2200, 1]]", "invalid length 6, expected fewer elements in array"},
    };
    for (const Case& c : ceiling_zones) EXPECT_EQ(error_of(ceiling_zones_from_value, c.text), c.message) << c.text;

    // Three elements would do, as the ridge may be left out, yet the message names the full size
    // of 4.
    const Case roof_slopes[] = {
        {"[[2, 900]]", "invalid length 2, expected struct RoofSlope with 4 elements"},
        {"[[2, 900, 30, 2400, 0]]", "invalid length 5, expected fewer elements in array"},
        {R"([{"knee": 800, "angle_deg": 45}])", "missing field `wall`"},
        {R"([{"wall": "Nord", "knee": 800, "angle_deg": 45}])", "mur inconnu : Nord"},
    };
    for (const Case& c : roof_slopes) EXPECT_EQ(error_of(roof_slopes_from_value, c.text), c.message) << c.text;

    // Null may replace a colour inside the list but not the list itself, and a number in quotes is
    // not converted.
    const Case colours[] = {
        {"[[1, 1]]", "invalid length 2, expected an array of length 3"},
        {"null", "invalid type: null, expected a sequence"},
        {"[[1, 1, \"1\"]]", "invalid type: string \"1\", expected f32"},
    };
    for (const Case& c : colours) EXPECT_EQ(error_of(f32_triples_from_value, c.text), c.message) << c.text;

    EXPECT_EQ(error_of(floor_kind_from_value, R"("plain")"),
              "unknown variant `plain`, expected one of `Parquet`, `Tile`, `Concrete`, `Plain`");
}

}  // namespace
}  // namespace vq
