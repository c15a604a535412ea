/*
 * Builds small cabinets and proposal rows by hand and checks the summaries made from them. For
 * clearances and finishes, a list of cabinet ids selects what is reported, and the values are
 * compared after defaults and limits have been applied. The last test covers the filter that turns
 * ticked rows into replacements.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "app/tools/edit_summaries.h"
#include "model/cabinet.h"
#include "model/material_library.h"

namespace edit_summaries_test {

using nlohmann::json;

// The cabinet at index i has id i + 1, so targets name ids while the tests edit by index:
// cabinets[2] is target 3.
std::vector<vq::Cabinet> three_cabinets() {
    std::vector<vq::Cabinet> cabinets(3);
    for (std::uint32_t i = 0; i < 3; ++i) cabinets[i].id = i + 1;
    return cabinets;
}

TEST(CabinetClearancesToValue, ListsTargetsOnceInProjectOrderWithTheEffectiveShelfPlay) {
    std::vector<vq::Cabinet> cabinets = three_cabinets();
    cabinets[2].separators.mobile_side_play = 2.5;
    // JSON has no infinity, so the summary must hold null itself. A stored infinity would turn
    // into null only when written out, and would not equal nullptr here.
    cabinets[0].doors.overlay_gap = std::numeric_limits<double>::infinity();
    vq::MaterialLibrary library;
    library.shelf_clearance = 7;
    // Id 3 appears twice and 9 matches no cabinet, so two rows are expected, in cabinet order: 1,
    // then 3.
    const std::uint32_t targets[] = {3, 1, 3, 9};
    const auto values = vq::mcp::cabinet_clearances_to_value(cabinets, targets, library);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0]["id"], 1);
    // Cabinet 1 has no play of its own set here, so the library's 7 applies but is reported as 5;
    // further down, -2 is reported as 0. Cabinet 3 keeps its own 2.5.
    EXPECT_EQ(values[0]["shelves"], 5.0);
    EXPECT_EQ(values[0]["doors"], nullptr);
    EXPECT_EQ(values[1]["id"], 3);
    EXPECT_EQ(values[1]["shelves"], 2.5);
    library.shelf_clearance = -2;
    EXPECT_EQ(vq::mcp::cabinet_clearances_to_value(cabinets, targets, library)[0]["shelves"], 0.0);
    // No targets means no rows, not every cabinet.
    EXPECT_TRUE(vq::mcp::cabinet_clearances_to_value(cabinets, {}, library).empty());
}

TEST(CabinetFinishToValue, InnerAndHiddenBandsFallBackOnTheCarcassFront) {
    std::vector<vq::Cabinet> cabinets = three_cabinets();
    cabinets[1].materials.body = "Corps";
    cabinets[1].materials.faces = "Façades";
    cabinets[1].edges.body_front = "Chant ABS blanc 1mm";
    const std::uint32_t targets[] = {2};
    const auto values = vq::mcp::cabinet_finish_to_value(cabinets, targets);
    ASSERT_EQ(values.size(), 1u);
    // Only the carcass front band is set, and the inner and hidden bands take its name. The
    // fronts' band has no such fallback and is null. Comparing the whole object also catches an
    // added or missing key.
    EXPECT_EQ(values[0], json({{"body", "Corps"},
                               {"edge_body_front", "Chant ABS blanc 1mm"},
                               {"edge_fronts", nullptr},
                               {"edge_hidden", "Chant ABS blanc 1mm"},
                               {"edge_inner", "Chant ABS blanc 1mm"},
                               {"fronts", "Façades"},
                               {"id", 2}}));
}

TEST(ChosenReplacements, KeepsTheTickedRowsInOrder) {
    std::vector<vq::mcp::ProposalRow> rows(3);
    // The warnings serve only as marks to tell the proposals apart; the middle row has none and
    // stays unticked.
    rows[0].proposal.warnings = {"a"};
    rows[2].proposal.warnings = {"c"};
    EXPECT_TRUE(vq::mcp::chosen_replacements(rows).empty());
    rows[0].ticked = rows[2].ticked = true;
    const auto chosen = vq::mcp::chosen_replacements(rows);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].warnings, std::vector<std::string>{"a"});
    EXPECT_EQ(chosen[1].warnings, std::vector<std::string>{"c"});
}

}  // namespace edit_summaries_test
