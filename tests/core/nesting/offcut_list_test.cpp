/*
 * Checks how the offcuts in nesting plans become one flat list of reusable pieces. Repeated sheets
 * yield one entry per copy, small pieces drop out, and the larger ones come first across all
 * plans.
 */
#include "nesting/offcut_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace offcut_list_test {

SheetLayout layout_with(std::vector<OffcutRect> offcuts) {
    SheetLayout layout;
    layout.offcuts = std::move(offcuts);
    return layout;
}

TEST(UsableOffcuts, ThresholdRepeatsAndOrder) {
    NestingResult oak;
    oak.material = "Chêne 19mm";
    oak.sheets = {
        {layout_with({{0, 0, 1000, 300}, {0, 0, 1000, 299.99}}), 3},  // the second is below the 300 mm floor
        {layout_with({{0, 0, 400, 400}}), 1},
    };
    // A stock piece is used once, so its offcut is listed once, unlike those of a sheet with a
    // count.
    oak.offcut_uses = {{"Rack A", layout_with({{0, 0, 2000, 500}}), 2500, 600, 7}};

    // Asking for 200 does not lower the floor: 299.99 is still left out.
    const std::vector<UsableOffcut> at_200 = group_usable_offcuts(oak, 200);
    const std::vector<UsableOffcut> expected = {
        {"Chêne 19mm", 2000, 500},  // from the stock piece: once
        {"Chêne 19mm", 1000, 300}, {"Chêne 19mm", 1000, 300}, {"Chêne 19mm", 1000, 300}, {"Chêne 19mm", 400, 400},
    };
    EXPECT_EQ(at_200, expected);
    // The shorter side decides: 1000 × 300 goes, while 400 × 400 meets the limit exactly.
    const std::vector<UsableOffcut> at_400 = group_usable_offcuts(oak, 400);
    EXPECT_EQ(at_400, (std::vector<UsableOffcut>{{"Chêne 19mm", 2000, 500}, {"Chêne 19mm", 400, 400}}));
}

TEST(UsableOffcuts, AllPlansSortedTogether) {
    NestingResult a, b;
    a.material = "A";
    a.sheets = {{layout_with({{0, 0, 500, 500}}), 1}};
    b.material = "B";
    b.sheets = {{layout_with({{0, 0, 1000, 500}, {0, 0, 500, 500}}), 1}};
    const std::vector<NestingResult> plans = {a, b};
    const std::vector<UsableOffcut> expected = {{"B", 1000, 500}, {"A", 500, 500}, {"B", 500, 500}};
    EXPECT_EQ(usable_offcuts(plans, 300), expected);
    EXPECT_TRUE(usable_offcuts({}, 300).empty());
}

}  // namespace
}  // namespace vq
