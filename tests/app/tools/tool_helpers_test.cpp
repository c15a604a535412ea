/*
 * Exercises the small helpers that turn JSON tool arguments into typed values and turn model data
 * back into JSON or text. The argument readers return either a value or an error, and most
 * refusals are compared with the full French message, so that wording is part of what the cases
 * fix. Each case builds its own input, and the file date case also writes one file in a scratch
 * folder, so the cases share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/tools/argument_readers.h"
#include "app/tools/tool_helpers.h"
#include "model/bilan_finding.h"
#include "model/materials.h"
#include "model/room.h"
#include "platform/test_environment.h"
#include "templates/cabinet_args.h"

namespace tool_helpers_test {

using nlohmann::json;

// Null and arguments that are not an object both count as "not given" and yield an empty optional,
// not an error. The maximum is inclusive: 3 passes for a range of 0 to 3.
TEST(BoundedNumberArg, TakesTheBoundsAndNamesTheKey) {
    const json arguments = {{"gap", 3}, {"text", "3"}, {"wide", 12.5}, {"none", nullptr}};
    EXPECT_EQ(vq::mcp::bounded_number_arg(arguments, "gap", 0, 3, "mm").value(), 3.0);
    EXPECT_EQ(vq::mcp::bounded_number_arg(arguments, "none", 0, 3, "mm").value(), std::nullopt);
    EXPECT_EQ(vq::mcp::bounded_number_arg(json::array(), "gap", 0, 3, "mm").value(), std::nullopt);
    // Text is not converted: "3" is refused although the number 3 would be in range.
    EXPECT_EQ(vq::mcp::bounded_number_arg(arguments, "text", 0, 3, "mm").error(), "« text » doit être un nombre.");
    // The unit goes into the message unchanged after the range, so a caller can add a hint in
    // parentheses to it.
    EXPECT_EQ(vq::mcp::bounded_number_arg(arguments, "wide", 0.25, 8.5, "mm (0 = aucune prise)").error(),
              "« wide » = 12.5 : de 0.25 à 8.5 mm (0 = aucune prise).");
}

TEST(EdgeBandNameArg, ComparesNamesExactly) {
    std::vector<vq::EdgeMaterial> edges(1);
    edges[0].name = "Chant ABS blanc 1mm";
    EXPECT_EQ(vq::mcp::edge_band_name_arg(edges, json(nullptr)).value(), std::nullopt);
    EXPECT_EQ(vq::mcp::edge_band_name_arg(edges, json("Chant ABS blanc 1mm")).value(), "Chant ABS blanc 1mm");
    // Only the first letter's case differs from the library's name, and that is enough to miss it.
    EXPECT_EQ(vq::mcp::edge_band_name_arg(edges, json("chant ABS blanc 1mm")).error(),
              "Chant « chant ABS blanc 1mm » absent de la bibliothèque.");
    EXPECT_EQ(vq::mcp::edge_band_name_arg(edges, json(1)).error(), "Nom de chant attendu.");
}

TEST(FileModifiedDatetime, GivesTheUtcSecondOrNothing) {
    vq::test::ScratchFolder scratch{"helpers"};
    const std::filesystem::path file = scratch.path() / "a.quorde";
    std::ofstream(file) << "x";
    // 14:05:00 plus 9750 ms is 14:05:09.750. The expected text ends in :09, so the fraction is cut
    // off; rounding would give :10.
    const auto when = std::chrono::sys_days{std::chrono::year{2025} / 3 / 7} + std::chrono::hours(14) +
                      std::chrono::minutes(5) + std::chrono::milliseconds(9750);
    // File times use their own clock, so the system time has to be converted before it is set.
    std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(when));
    EXPECT_EQ(vq::mcp::file_modified_datetime(file), "2025-03-07T14:05:09Z");
    EXPECT_EQ(vq::mcp::file_modified_datetime(scratch.path() / "absent"), std::nullopt);
}

TEST(FixActionsJson, NumbersTheCorrectionsOfAFinding) {
    vq::BilanFinding finding;
    finding.fix = vq::BilanFix{vq::FixAction::SplitDoor};
    finding.more_fixes = {vq::BilanFix{vq::FixAction::ShelfStiffener}, vq::BilanFix{vq::FixAction::TwoPartBack}};
    json list = json::array();
    vq::mcp::fix_actions_json(finding, list);
    // One main fix plus two more makes three entries. The size is asserted because the loop below
    // indexes the list.
    ASSERT_EQ(list.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i]["fix"], i);
        EXPECT_FALSE(list[i]["label"].get<std::string>().empty());
    }
}

TEST(RecheckWallBulges, ReportsTheFirstWallThatNoLongerHoldsItsBulge) {
    vq::Room room;
    room.width = 3000;
    room.depth = 2000;
    EXPECT_EQ(vq::mcp::recheck_wall_bulges(room), std::nullopt);
    room.wall_specs.resize(2);
    // Wall 0 keeps its default spec, so the report has to come from the second wall.
    room.wall_specs[1].bulge = 5000;  // more than half of a 2000 mm wall
    EXPECT_TRUE(vq::mcp::recheck_wall_bulges(room).has_value());
}

TEST(CabinetArgsFromToolArgs, SetsTheToolsOwnKeysAsideAndRewordsErrors) {
    const std::string_view own[] = {"auto_place", "wall_index"};
    const auto read = vq::mcp::cabinet_args_from_tool_args({{"auto_place", false}, {"wall_index", 2}, {"width", 500}}, own);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->width, 500.0);
    // With arguments that are not an object, the result is a default CabinetArgs rather than an
    // error.
    EXPECT_EQ(vq::mcp::cabinet_args_from_tool_args(json::array({1}), {}).value(), vq::CabinetArgs{});
    // The same wall_index is an unknown cabinet key once it is not listed as the tool's own, which
    // is why a tool must pass its own keys.
    const auto unknown = vq::mcp::cabinet_args_from_tool_args({{"wall_index", 2}}, {});
    ASSERT_FALSE(unknown);
    EXPECT_TRUE(unknown.error().starts_with("Paramètres invalides : ")) << unknown.error();
    const auto mistyped = vq::mcp::cabinet_args_from_tool_args({{"width", "500"}}, {});
    ASSERT_FALSE(mistyped);
    EXPECT_NE(mistyped.error().find("type incorrect"), std::string::npos) << mistyped.error();
}

TEST(RequiredU32Arg, AcceptsOnlyIntegersOfThirtyTwoBits) {
    EXPECT_EQ(vq::mcp::required_u32_arg({{"k", 0}}, "k").value(), 0u);
    EXPECT_EQ(vq::mcp::required_u32_arg({{"k", 4294967295ull}}, "k").value(), 4294967295u);
    // 2.0 is refused although it is whole, because JSON holds it as a floating-point number;
    // 4294967296 is one above the largest 32-bit value.
    for (const json& bad : {json(-1), json(2.0), json("2"), json(nullptr), json(4294967296ull), json::array()}) {
        EXPECT_EQ(vq::mcp::required_u32_arg({{"cabinet_id", bad}}, "cabinet_id").error(),
                  "« cabinet_id » (entier) est obligatoire.")
            << bad;
    }
    EXPECT_EQ(vq::mcp::required_u32_arg(json::array(), "k").error(), "« k » (entier) est obligatoire.");
}

TEST(NextOutlinePoint, ReadsPointsUntilTheFirstBadOne) {
    auto read = [](const json& outline) {
        std::vector<std::pair<double, double>> points;
        std::optional<std::string> failure;
        // An empty outline has no first element to point at, so both ends are null and the loop
        // stops at once.
        const json* next = outline.empty() ? nullptr : &outline[0];
        const json* end = next == nullptr ? nullptr : next + outline.size();
        while (const auto point = vq::mcp::next_outline_point(next, end, failure)) points.emplace_back(point->x, point->z);
        // The loop ends in the same way after the last point and at a bad one; only the failure
        // text tells them apart.
        return std::make_pair(points, failure);
    };
    // The second point has a third number, 5, which is ignored rather than refused.
    const auto good = read(json::parse("[[0, 0], [3000, 0, 5], [3000, 2000.5]]"));
    EXPECT_EQ(good.first, (std::vector<std::pair<double, double>>{{0, 0}, {3000, 0}, {3000, 2000.5}}));
    EXPECT_FALSE(good.second);
    for (const char* bad : {"[[0, 0], [3000]]", "[[0, 0], [\"3000\", 0]]", "[[0, 0], 4]"}) {
        EXPECT_EQ(read(json::parse(bad)).second, "Chaque point de « outline » est [x, z] en mm.") << bad;
    }
}

}  // namespace tool_helpers_test
