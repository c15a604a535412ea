#include "nesting/saw_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vq {
namespace saw_cut_test {

PlacedPart at(std::string label, double x0, double y0, double x1, double y1) {
    PlacedPart p;
    p.label = std::move(label);
    p.x = x0;
    p.y = y0;
    p.length = x1 - x0;
    p.width = y1 - y0;
    return p;
}

std::vector<double> settings_of(const std::vector<SawCut>& cuts) {
    std::vector<double> settings;
    for (const SawCut& c : cuts) settings.push_back(c.setting);
    return settings;
}

// Every label appears on exactly one cut.
void expect_each_part_once(const SheetLayout& layout, const std::vector<SawCut>& cuts) {
    std::vector<int> seen(layout.parts.size(), 0);
    for (const SawCut& c : cuts) {
        ASSERT_EQ(c.part_labels.size(), c.part_indices.size());
        for (const std::size_t i : c.part_indices) ++seen[i];
    }
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], 1) << layout.parts[i].label;
}

TEST(SawCuts, TrimsOfAnEmptySheet) {
    const SheetLayout empty;
    const std::vector<SawCut> vertical = plan_sheet_cuts(empty, 2800, 2070, 5, 4, SawDirection::Verticale);
    EXPECT_EQ(settings_of(vertical), (std::vector<double>{5, 2795, 2065}));
    EXPECT_EQ(vertical[2].number, 3u);
    EXPECT_EQ(vertical[2].reference_edge, SawEdge::Bottom);
    const std::vector<SawCut> table = plan_sheet_cuts(empty, 2800, 2070, 5, 4, SawDirection::Horizontale);
    EXPECT_EQ(settings_of(table), (std::vector<double>{5, 2060, 5, 2790}));
    for (const SawCut& c : table) {
        EXPECT_TRUE(c.table_saw);
        EXPECT_EQ(c.level, 0u);
    }
}

TEST(SawCuts, OnePartFillingTheUsableArea) {
    // Trimmed: listed on the last trim. Untrimmed: nothing to cut, and no cut to list it on.
    SheetLayout layout;
    layout.parts = {at("1", 10, 10, 990, 490)};
    for (const SawDirection saw : {SawDirection::Verticale, SawDirection::Horizontale}) {
        const std::vector<SawCut> cuts =
            plan_sheet_cuts(layout, 1000, 490 + (saw == SawDirection::Verticale ? 0 : 10), 10, 4, saw);
        ASSERT_FALSE(cuts.empty());
        EXPECT_EQ(cuts.back().part_labels, (std::vector<std::string>{"1"}));
        EXPECT_EQ(cuts.back().level, 0u);
    }
    SheetLayout whole;
    whole.parts = {at("1", 0, 0, 1000, 500)};
    EXPECT_TRUE(plan_sheet_cuts(whole, 1000, 500, 0, 4, SawDirection::Verticale).empty());
}

TEST(SawCuts, TwoPartsSideBySide) {
    SheetLayout layout;
    layout.parts = {at("A", 0, 0, 500, 500), at("B", 504, 0, 1004, 500)};
    const std::vector<SawCut> vertical = plan_sheet_cuts(layout, 1004, 500, 0, 4, SawDirection::Verticale);
    ASSERT_EQ(vertical.size(), 1u);
    EXPECT_EQ(vertical[0].line, (std::array<double, 4>{500, 0, 500, 500}));
    EXPECT_EQ(vertical[0].number, 1u);
    EXPECT_EQ(vertical[0].level, 1u);
    EXPECT_DOUBLE_EQ(vertical[0].setting, 500);
    EXPECT_EQ(vertical[0].part_labels, (std::vector<std::string>{"B", "A"}));  // the right strip first

    const std::vector<SawCut> table = plan_sheet_cuts(layout, 1004, 500, 0, 4, SawDirection::Horizontale);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].reference_edge, SawEdge::Left);
    EXPECT_EQ(table[0].part_labels, (std::vector<std::string>{"A", "B"}));
}

TEST(SawCuts, VerticalSawSetsUpperPiecesAside) {
    // Q fills the left of the sheet; right of it R2 lies under R0 and R1.
    SheetLayout layout;
    layout.parts = {at("Q", 0, 0, 800, 1000), at("R0", 804, 0, 1300, 300), at("R1", 1304, 0, 2000, 300),
                    at("R2", 804, 304, 2000, 1000)};
    const std::vector<SawCut> cuts = plan_vertical_saw_cuts(layout, 2000, 1000, 0, 4);
    ASSERT_EQ(cuts.size(), 3u);
    // 1: vertical at 800, from the stop. 2: horizontal at 300 in the right strip,
    // 1000 − 304 = 696 above the support, lifting 1196 × 300. 3: the set-aside
    // strip put back, its line at 1300 measured from its own left edge 804.
    EXPECT_EQ(settings_of(cuts), (std::vector<double>{800, 696, 496}));
    EXPECT_EQ(cuts[1].upper_part, (std::pair<double, double>{1196, 300}));
    EXPECT_EQ(cuts[1].level, 2u);
    EXPECT_EQ(cuts[2].level, 3u);
    EXPECT_FALSE(cuts[1].put_back);
    EXPECT_TRUE(cuts[2].put_back);
    EXPECT_EQ(cuts[0].part_labels, (std::vector<std::string>{"Q"}));
    EXPECT_EQ(cuts[1].part_labels, (std::vector<std::string>{"R2"}));
    EXPECT_EQ(cuts[2].part_labels, (std::vector<std::string>{"R1", "R0"}));

    const std::optional<std::string> warning = cut_level_warning(layout.parts, cuts, 2, SawDirection::Verticale);
    EXPECT_EQ(warning, "1 coupe(s) au-delà du niveau 2 : à recouper hors scie.");
    EXPECT_FALSE(cut_level_warning(layout.parts, cuts, 3, SawDirection::Verticale));
    EXPECT_FALSE(cut_level_warning(layout.parts, cuts, 0, SawDirection::Verticale));
    EXPECT_FALSE(cut_level_warning(layout.parts, cuts, 1, SawDirection::Horizontale));

    // An upper piece that one part fills is listed on the horizontal cut.
    layout.parts = {at("Q", 0, 0, 800, 1000), at("R0", 804, 0, 2000, 300), at("R2", 804, 304, 2000, 1000)};
    const std::vector<SawCut> single = plan_vertical_saw_cuts(layout, 2000, 1000, 0, 4);
    ASSERT_EQ(single.size(), 2u);
    EXPECT_EQ(single[1].part_labels, (std::vector<std::string>{"R0", "R2"}));
}

// A part 2 mm below the trimmed edge: the 4 mm kerf before its line takes
// all there is above it, so there is nothing to lift, not an upper part of
// −2 mm; the saw is still set to the part's edge.
TEST(SawCuts, NoUpperPartWhenTheKerfTakesAllAboveTheLine) {
    SheetLayout layout;
    layout.parts = {at("P", 10, 12, 990, 1000)};
    const std::vector<SawCut> cuts = plan_vertical_saw_cuts(layout, 1000, 1000, 10, 4);
    ASSERT_EQ(cuts.size(), 4u);
    EXPECT_EQ(cuts[3].line, (std::array<double, 4>{10, 12, 990, 12}));
    EXPECT_DOUBLE_EQ(cuts[3].setting, 988);
    EXPECT_FALSE(cuts[3].upper_part) << cuts[3].upper_part->second;
    expect_each_part_once(layout, cuts);
}

TEST(SawCuts, PinwheelWithoutThroughCutIsListedOnBothSaws) {
    // Four parts turning round a hole: no straight line crosses the square.
    // Both saws list them on the cut that released the square, so that no
    // placed part is missing from the operator's sequence.
    SheetLayout layout;
    layout.parts = {at("A", 10, 10, 610, 410), at("B", 614, 10, 1010, 610), at("C", 414, 614, 1010, 1010),
                    at("D", 10, 414, 410, 1010)};
    for (const SawDirection saw : {SawDirection::Verticale, SawDirection::Horizontale}) {
        const std::vector<SawCut> cuts = plan_sheet_cuts(layout, 1020, 1020, 10, 4, saw);
        expect_each_part_once(layout, cuts);
        for (const SawCut& c : cuts) {
            const bool inside_square = c.line[0] > 10.5 && c.line[2] < 1009.5 && c.line[1] > 10.5 && c.line[3] < 1009.5;
            EXPECT_FALSE(inside_square) << c.number;
        }
    }
}

TEST(SawCuts, NoLineWhoseKerfRunsIntoAPart) {
    // The edge x = 1000 of A is straddled by nothing, but its kerf band
    // [1000, 1004] would cut into D, which starts at 1001 in the row below:
    // the sheet is cut across at y = 400 first, and D is kept whole.
    SheetLayout layout;
    layout.parts = {at("A", 0, 0, 1000, 400), at("B", 1004, 0, 2000, 400), at("C", 0, 404, 997, 800),
                    at("D", 1001, 404, 2000, 800)};
    for (const SawDirection saw : {SawDirection::Verticale, SawDirection::Horizontale}) {
        const std::vector<SawCut> cuts = plan_sheet_cuts(layout, 2000, 800, 0, 4, saw);
        ASSERT_FALSE(cuts.empty());
        EXPECT_EQ(cuts[0].line, (std::array<double, 4>{0, 400, 2000, 400}));
        expect_each_part_once(layout, cuts);
    }
}

TEST(SawCuts, TableSawReleasesStripsFromEitherEdge) {
    // Parts at both ends of a strip with a gap in the middle: the left one is
    // measured from the left edge, the right one from the right edge.
    SheetLayout layout;
    layout.parts = {at("L", 0, 0, 300, 500), at("R", 700, 0, 1000, 500)};
    const std::vector<SawCut> cuts = plan_sheet_cuts(layout, 1000, 500, 0, 4, SawDirection::Horizontale);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(cuts[0].reference_edge, SawEdge::Left);
    EXPECT_DOUBLE_EQ(cuts[0].setting, 300);
    EXPECT_EQ(cuts[1].reference_edge, SawEdge::Right);
    EXPECT_DOUBLE_EQ(cuts[1].setting, 300);
    expect_each_part_once(layout, cuts);
}

TEST(SawCuts, KerfsBelowZeroCountAsNoneAndHostileSizesEnd) {
    auto expect_at_most_once = [](const SheetLayout& layout, const std::vector<SawCut>& cuts) {
        std::vector<int> seen(layout.parts.size(), 0);
        for (const SawCut& c : cuts)
            for (const std::size_t i : c.part_indices) EXPECT_LE(++seen.at(i), 1) << layout.parts[i].label;
    };
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    SheetLayout layout;
    layout.parts = {at("A", 0, 0, 500, 400), at("B", 504, 0, 1000, 400), at("C", 0, 404, 1000, 800)};
    SheetLayout odd;
    odd.parts = {at("N", nan, 0, 100, 100), at("I", 0, 0, inf, 50), at("Z", 200, 200, 200, 200)};
    // Pieces packed with a kerf of −4 overlap by 4 mm.
    SheetLayout overlapping;
    overlapping.parts = {at("A", 0, 0, 300, 300), at("B", 296, 0, 596, 300), at("C", 592, 0, 892, 300)};
    for (const SawDirection saw : {SawDirection::Verticale, SawDirection::Horizontale}) {
        for (const SheetLayout* l : {&layout, &overlapping}) {
            EXPECT_EQ(plan_sheet_cuts(*l, 1000, 800, 0, -4, saw), plan_sheet_cuts(*l, 1000, 800, 0, 0, saw));
            EXPECT_EQ(plan_sheet_cuts(*l, 1000, 800, 0, nan, saw), plan_sheet_cuts(*l, 1000, 800, 0, 0, saw));
        }
        for (const double kerf : {-4.0, nan, inf})
            expect_at_most_once(layout, plan_sheet_cuts(layout, 1000, 800, 0, kerf, saw));
        for (const double size : {nan, -1000.0, 0.0, inf})
            expect_at_most_once(odd, plan_sheet_cuts(odd, size, size, 5, 4, saw));
    }
}

TEST(SawLayoutChoice, ThresholdThenMirrorThenCandidate) {
    NestingSettings settings;
    settings.trim = 0;
    SheetLayout start;
    start.offcuts = {{0, 0, 1000, 1000}};
    SheetLayout best = start;
    double best_score = 1e9;
    const SawLayoutChoice context{0.8 * 1000 * 1000, 2000, 1200, &settings};

    // 890² = 792 100 < 800 000: dropped whatever its score.
    SheetLayout small;
    small.offcuts = {{0, 0, 890, 890}};
    keep_better_saw_layout(context, small, best, best_score);
    EXPECT_EQ(best, start);

    // 900² passes; mirror and candidate score alike, so the mirror, offered first, wins.
    SheetLayout enough;
    enough.offcuts = {{0, 100, 900, 900}};
    keep_better_saw_layout(context, enough, best, best_score);
    ASSERT_EQ(best.offcuts.size(), 1u);
    EXPECT_DOUBLE_EQ(best.offcuts[0].y, 1200 - 100 - 900);
    EXPECT_LT(best_score, 1e9);
}

}  // namespace saw_cut_test
}  // namespace vq
