/*
 * Checks how JSON arguments become typed values or French refusal texts. The readers are called
 * directly, so what a row shows is the reader's own rule, with no dispatcher or schema in front of
 * it. Tables pair an input with its value or exact error wording, which means that rewording a
 * message breaks a test just as changing a rule does. The tests share no state; rooms and cabinets
 * are bare objects holding just the outline size or the ids that the reader needs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

#include "app/tools/argument_readers.h"
#include "app/tools/layout_arguments.h"
#include "model/cabinet.h"
#include "model/room.h"

namespace argument_readers_test {

using nlohmann::json;
using vq::mcp::DetailLevel;

// Flattens both outcomes into one string, so a single table column can hold either a wall number
// or a refusal.
std::string outcome(const std::expected<std::uint16_t, std::string>& wall) {
    return wall ? std::to_string(*wall) : wall.error();
}

// Only the number of outline points matters here; their coordinates stay at their defaults and
// form no real room.
vq::Room room_with_points(std::size_t points) {
    vq::Room room;
    room.outline.resize(points);
    return room;
}

TEST(WallArg, ReadsNumbersDirectionsAndWallNamesAgainstTheWallCount) {
    const vq::Room six = room_with_points(6);
    const vq::Room two = room_with_points(2);
    struct Case {
        json value;
        const vq::Room* room;
        std::string result;
    };
    // Case is ignored and the word "wall" is dropped even when doubled, but a leading space or a
    // minus sign is not forgiven. With no room, or an outline of two points, four walls are
    // assumed: 3 passes and 4 is refused. The number 65536 must be reported as it stands, since
    // cut to 16 bits it would become wall 0. 2.0 is refused although whole, because JSON holds it
    // as a floating-point number.
    const Case cases[] = {
        {"North", &six, "0"}, {"NORTH", &six, "0"}, {"west", &six, "3"}, {"wall2", &six, "2"},
        {"Wall 2", &six, "2"}, {"wallwall2", &six, "2"}, {"+2", &six, "2"}, {"2", &six, "2"}, {5, &six, "5"},
        {3, nullptr, "3"}, {3, &two, "3"},
        {" north", &six, "Mur inconnu «  north » : north, east, south, west ou un numéro de mur (voir get_room)."},
        {"wall-1", &six, "Mur inconnu « wall-1 » : north, east, south, west ou un numéro de mur (voir get_room)."},
        {"mur 2", &six, "Mur inconnu « mur 2 » : north, east, south, west ou un numéro de mur (voir get_room)."},
        {"70000", &six, "Mur inconnu « 70000 » : north, east, south, west ou un numéro de mur (voir get_room)."},
        {4, nullptr, "Mur 4 inexistant : la pièce a 4 murs (0 à 3)."},
        {65536, &two, "Mur 65536 inexistant : la pièce a 4 murs (0 à 3)."},
        {6, &six, "Mur 6 inexistant : la pièce a 6 murs (0 à 5)."},
        {-1, &six, "numéro de mur invalide"}, {1.5, &six, "numéro de mur invalide"}, {2.0, &six, "numéro de mur invalide"},
        {true, &six, "« wall » est obligatoire."}, {nullptr, &six, "« wall » est obligatoire."},
        {json::array(), &six, "« wall » est obligatoire."},
    };
    for (const Case& c : cases) EXPECT_EQ(outcome(vq::mcp::wall_arg(&c.value, c.room)), c.result) << c.value;
    // A null pointer means the argument is absent, and gives the same text as a value of the wrong
    // type.
    EXPECT_EQ(outcome(vq::mcp::wall_arg(nullptr, &six)), "« wall » est obligatoire.");
}

TEST(CabinetIdsArg, NamesEveryCabinetOrTheListedOnes) {
    // The ids are unsorted and differ from the positions, so a reader returning indexes or sorting
    // its result would fail.
    std::vector<vq::Cabinet> cabinets(3);
    cabinets[0].id = 3;
    cabinets[1].id = 1;
    cabinets[2].id = 9;
    using Ids = std::vector<std::uint32_t>;
    struct Case {
        json arguments;
        std::expected<Ids, std::string> result;
    };
    // Absent, null and "all" name every cabinet in project order, while an empty list names none.
    // A given list keeps its own order and its duplicates. 4294967297 is 2^32 + 1: narrowed to 32
    // bits before the lookup it would wrongly find cabinet 1.
    const Case cases[] = {
        {json::object(), Ids{3, 1, 9}},
        {{{"cabinet_ids", nullptr}}, Ids{3, 1, 9}},
        {{{"cabinet_ids", "all"}}, Ids{3, 1, 9}},
        {json::array(), Ids{3, 1, 9}},
        {{{"cabinet_ids", json::array()}}, Ids{}},
        {{{"cabinet_ids", {3, 3}}}, Ids{3, 3}},
        {{{"cabinet_ids", {9, 1}}}, Ids{9, 1}},
        {{{"cabinet_ids", "ALL"}}, std::unexpected("cabinet_ids : liste d'identifiants ou \"all\".")},
        {{{"cabinet_ids", 3}}, std::unexpected("cabinet_ids : liste d'identifiants ou \"all\".")},
        {{{"cabinet_ids", {1, 2.5}}}, std::unexpected("cabinet_ids : entiers attendus")},
        {{{"cabinet_ids", {-1}}}, std::unexpected("cabinet_ids : entiers attendus")},
        {{{"cabinet_ids", {7}}}, std::unexpected("Meuble 7 introuvable.")},
        {{{"cabinet_ids", {4294967297u}}}, std::unexpected("Meuble 4294967297 introuvable.")},
    };
    for (const Case& c : cases) EXPECT_EQ(vq::mcp::cabinet_ids_arg(cabinets, c.arguments), c.result) << c.arguments;
    EXPECT_EQ(vq::mcp::cabinet_ids_arg({}, {{"cabinet_ids", {7}}}), std::unexpected("Meuble 7 introuvable."));
}

TEST(DetailArg, IsSummaryUnlessFullAndRefusesOtherTextsWithTheArgumentMarker) {
    EXPECT_EQ(vq::mcp::detail_arg(json::object()), DetailLevel::Summary);
    // A value that is not text falls back to the summary without an error; only an unknown text is
    // refused.
    EXPECT_EQ(vq::mcp::detail_arg({{"detail", 3}}), DetailLevel::Summary);
    EXPECT_EQ(vq::mcp::detail_arg({{"detail", nullptr}}), DetailLevel::Summary);
    EXPECT_EQ(vq::mcp::detail_arg({{"detail", "summary"}}), DetailLevel::Summary);
    EXPECT_EQ(vq::mcp::detail_arg({{"detail", "full"}}), DetailLevel::Full);
    // Unlike wall directions, the match is case-sensitive: "full" is accepted and "Full" is not.
    EXPECT_EQ(vq::mcp::detail_arg({{"detail", "Full"}}),
              std::unexpected("[-32602] detail « Full » : valeurs possibles summary (défaut) ou full."));
}

TEST(PagingProperties, AreDeclaredWithTheDefaultPageSizeInTheirDescription) {
    // "limit" starts with another type to show that an existing entry is replaced, while "other"
    // must survive untouched.
    json properties = {{"limit", {{"type", "string"}}}, {"other", {{"type", "number"}}}};
    vq::mcp::add_paging_properties(properties, 60);
    // Comparing the whole object also catches a key left over from the old entry.
    EXPECT_EQ(properties["limit"],
              (json{{"description", "Nombre de lignes par page (défaut 60 ; 0 = tout)"}, {"minimum", 0}, {"type", "integer"}}));
    EXPECT_EQ(properties["detail"]["enum"], (json{"summary", "full"}));
    EXPECT_EQ(properties["offset"]["type"], "integer");
    EXPECT_FALSE(properties["detail"].contains("default"));
    EXPECT_EQ(properties["other"], (json{{"type", "number"}}));
}

}  // namespace argument_readers_test

namespace argument_readers_test {

// Values built in the program (a script's math.huge, say) can be infinite,
// which JSON text never is: such a number is refused like a text.
TEST(OptNumberArg, NoneForAbsentOrNullTheNumberOtherwiseRefused) {
    const std::string refused = "« x » doit être un nombre.";
    struct Case {
        json arguments;
        std::optional<double> value;
        std::string error;
    };
    // Absent and null succeed with no value, which differs from a refusal. The text "12" is not
    // converted, and the integer 12 is read as 12.0.
    const Case cases[] = {
        {json::object(), std::nullopt, ""},
        {{{"x", nullptr}}, std::nullopt, ""},
        {{{"x", 12}}, 12.0, ""},
        {{{"x", -2.5}}, -2.5, ""},
        {{{"x", "12"}}, std::nullopt, refused},
        {{{"x", true}}, std::nullopt, refused},
        {{{"x", std::numeric_limits<double>::infinity()}}, std::nullopt, refused},
        {{{"x", -std::numeric_limits<double>::infinity()}}, std::nullopt, refused},
    };
    for (const Case& c : cases) {
        const auto read = vq::mcp::opt_number_arg(c.arguments, "x");
        // An empty error text marks a row that must succeed.
        if (c.error.empty()) {
            // The library dumps an infinite number as null, so a failure on those rows prints like
            // the null row.
            ASSERT_TRUE(read) << c.arguments.dump();
            EXPECT_EQ(*read, c.value) << c.arguments.dump();
        } else {
            ASSERT_FALSE(read) << c.arguments.dump();
            EXPECT_EQ(read.error(), c.error);
        }
    }
}

}  // namespace argument_readers_test
