/*
 * Checks how a part's machining is gathered into marked groups, areas and inclined operations, and
 * how positions, scales and break lines are worked out. Each machining test builds a part with the
 * fixture helpers, hands it to one function and compares the list it returns. The three lists are
 * meant to share one run of marks: areas and inclined operations take a start index, so that
 * theirs can go on after the marks already given.
 */
#include "export/documents/sheet_marks.h"

#include <gtest/gtest.h>

#include "export/documents/sheet_fixtures.h"

namespace vq::sheet_marks_test {

using namespace sheet_fixtures;

TEST(MachiningMark, RunsThroughTheAlphabetThenNumbersIt) {
    // The letter is the index modulo 26, the number the count of full alphabets, left out when
    // zero: 29 = 26 + 3 gives D1, 52 = 2 × 26 gives A2.
    const std::pair<std::size_t, const char*> cases[] = {{0, "A"}, {25, "Z"}, {26, "A1"}, {27, "B1"}, {52, "A2"}, {29, "D1"}};
    for (const auto& [index, mark] : cases) EXPECT_EQ(machining_mark(index), mark);
}

TEST(DrillingGroups, GroupsIdenticalHolesAndSortsTheirPositions) {
    BuiltPart part = panel("p", 720, 560);
    // Eight holes for five groups: the three first and the last one share a group, while each of
    // the others differs by its side or its label. They are drilled out of order so that the
    // sorting shows.
    drill(part, 400, 37, 5, 12);
    drill(part, 100, 500, 5, 12);
    drill(part, 100, 37, 5, 12);
    drill(part, 100, 37, 5, 12, 1);                 // face 2
    drill(part, 100, 37, 5, 12, 0, "taquet");       // another label
    drill(part, 0, 200, 8, 30, 2, "Tourillon");     // end x = 0: bas
    drill(part, 720, 200, 8, 30, 3, "Tourillon");   // end x = L: haut
    drill(part, 500, 37, 5, 12.0000001);            // same depth within 1e-6
    const auto groups = drilling_groups(part);
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[0].mark, "A");
    EXPECT_EQ(groups[0].side, PartSide::Face1);
    // Positions swap the drilling coordinates and add the distance from face 1: the hole drilled
    // at 100, 500 reads {500, 100, 0}. They are sorted by the second value, then by the first.
    const std::vector<std::array<double, 3>> sorted{{37, 100, 0}, {500, 100, 0}, {37, 400, 0}, {37, 500, 0}};
    EXPECT_EQ(groups[0].positions, sorted);
    EXPECT_EQ(groups[1].side, PartSide::Face2);
    EXPECT_EQ(groups[1].positions[0][2], 19);  // drilled from face 2: 19 mm from face 1
    EXPECT_EQ(groups[2].label, "taquet");
    EXPECT_EQ(groups[3].side, PartSide::Bas);
    EXPECT_EQ(groups[4].side, PartSide::Haut);
    EXPECT_EQ(groups[4].positions[0][2], 9.5);
    EXPECT_EQ(groups[1].colour, drill_group_colour(1));
}

TEST(DrillingGroups, ThirtyGroupsAreMarkedOnAndRepeatTheirColours) {
    BuiltPart part = panel("p", 720, 560);
    // Diameters run from 5 to 34, so no two holes fall into the same group.
    for (int i = 0; i < 30; ++i) drill(part, 10 + i, 37, 5 + i, 12);
    const auto groups = drilling_groups(part);
    ASSERT_EQ(groups.size(), 30u);
    EXPECT_EQ(groups[25].mark, "Z");
    EXPECT_EQ(groups[29].mark, "D1");
    EXPECT_EQ(groups[8].colour, groups[0].colour);
    EXPECT_NE(groups[7].colour, groups[0].colour);
}

TEST(MachiningAreas, AreRectanglesInFaceCoordinatesMarkedAfterTheGroups) {
    BuiltPart part = panel("p", 720, 560);
    // Face coordinates swap the axes, and a negative extent is turned round: 300 with -100 covers
    // 200 to 300, hence x = 200 and width 100, while 100 with 50 gives y = 100 and height 50.
    mill(part, 100, 300, 50, -100, 8, 0, 1, "Rainure de fond");
    drill(part, 32, 37, 5, 12);
    mill(part, 10, 20, 30, 40, 19, 3);
    // Starting at 2, the first area is C. The drilling between the two millings is left out and
    // uses up no mark.
    const auto areas = machining_areas(part, 2);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].mark, "C");
    EXPECT_EQ(areas[0].x, 200);
    EXPECT_EQ(areas[0].width, 100);
    EXPECT_EQ(areas[0].y, 100);
    EXPECT_EQ(areas[0].height, 50);
    EXPECT_EQ(areas[0].side, PartSide::Face2);
    EXPECT_EQ(areas[1].mark, "D");
    EXPECT_EQ(areas[1].kind, 3);
}

TEST(InclinedOperations, EnterByTheEdgeTheirAxisComesFrom) {
    BuiltPart part = panel("p", 720, 560);
    // The axis gives the way in: {0.7, 0.7, 0.14} leaves x = 0, so Bas, the tie between x and y
    // going to x; {0, -0.8, 0.6} heads for smaller y, so Droite. {0, 0, -1} leans to no edge and
    // gives Haut.
    part.machining.emplace_back(joint({100, 9.5, 9.5}, {0, 0, -1}, 8, 15));
    part.machining.emplace_back(joint({100, 9.5, 9.5}, {0.7, 0.7, 0.14}, 8, 15));
    part.machining.emplace_back(joint({100, 9.5, 9.5}, {0, -0.8, 0.6}, 4, 12.5, true));
    drill(part, 32, 37, 5, 12);
    part.role = PartRole::StructurePiece;
    part.machining.emplace_back(joint({0, 200, 9.5}, {1, 0, 0}, 8, 15));
    // Index 5 is F, so the four joints run from F to I; the plain drilling takes no letter.
    const auto ops = inclined_operations(part, 5);
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].mark, "F");
    EXPECT_EQ(ops[0].entry_edge, PartSide::Haut);
    EXPECT_FALSE(ops[0].on_joint_edge);
    EXPECT_EQ(ops[1].entry_edge, PartSide::Bas);
    EXPECT_EQ(ops[2].entry_edge, PartSide::Droite);
    EXPECT_FALSE(ops[2].is_drilling);
    EXPECT_EQ(ops[2].size1, 60);
    EXPECT_EQ(ops[2].size2, 4);
    EXPECT_EQ(ops[1].size1, 8);
    EXPECT_EQ(ops[1].size2, 0);
    EXPECT_EQ(ops[3].mark, "I");
    EXPECT_TRUE(ops[3].on_joint_edge);
    EXPECT_EQ(ops[3].x, 200);
    EXPECT_EQ(ops[3].in_thickness, 9.5);
}

TEST(SheetHelpers, PositionsScalesAndBreakLines) {
    // Once sorted, a value is compared with the last one kept, not with its neighbour. From 10,
    // 10.04 is dropped but 10.08 stays; in the next list 10.06 stays and 10.09, only 0.03 further,
    // is dropped.
    EXPECT_EQ(sorted_distinct_positions({20, 10.04, 10, 10.08}), (std::vector<double>{10, 10.08, 20}));
    EXPECT_EQ(sorted_distinct_positions({10, 10.03, 10.06, 10.09}), (std::vector<double>{10, 10.06}));
    EXPECT_EQ(scale_label(1), "1:1");
    EXPECT_EQ(scale_label(10), "1:10");
    // Below 1 the ratio is turned over: 1 / 0.25 = 4, hence 4:1.
    EXPECT_EQ(scale_label(0.25), "4:1");
    EXPECT_EQ(scale_label(0.5), "2:1");
    EXPECT_EQ(scale_label(123.456), "1:123,46");

    std::vector<pdf::DrawItem> items;
    push_break_line(items, 100, 20, 40);
    ASSERT_EQ(items.size(), 1u);
    const auto& line = std::get<pdf::DrawItem::Polyline>(items[0].shape);
    // For a span from 20 to 60 the line runs 3 past both ends, 17 to 63, and zigzags by 2.5 to
    // each side around the middle, 40.
    EXPECT_EQ(line.points, (std::vector<Point2>{{100, 17}, {100, 37}, {102.5, 39}, {97.5, 41}, {100, 43}, {100, 63}}));
    EXPECT_FALSE(line.closed);
    EXPECT_FALSE(line.fill);
}

}  // namespace vq::sheet_marks_test
