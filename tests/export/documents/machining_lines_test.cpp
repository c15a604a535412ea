/*
 * Turns parts with drillings, milled areas and slanted joints into the lines of a machining table
 * and checks their cells. Each test builds a part with the fixtures and passes it to lines_of,
 * which groups the drillings, adds the areas and then asks for the lines. The expected positions
 * depend on the face worked, on whether face 1 is in use, and on the point of the shape that is
 * measured.
 */
#include "export/documents/machining_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "export/documents/sheet_fixtures.h"
#include "format/language.h"

namespace vq::machining_lines_test {

using namespace sheet_fixtures;

// The groups are made first because they take the first letters: with two groups, A and B, the
// count passed on makes the areas start at C. The joints are lettered after both.
std::vector<MachiningLine> lines_of(const BuiltPart& part) {
    const auto groups = drilling_groups(part);
    return machining_lines(part, groups, machining_areas(part, groups.size()));
}

TEST(MachiningLines, AreasThenHolesThenJointsEachWithItsMark) {
    BuiltPart part = panel("p", 720, 560);
    EXPECT_TRUE(lines_of(part).empty());
    drill(part, 100, 37, 5, 12);
    drill(part, 300, 37, 5, 12);
    // Drilled out of order: the lines list this group by position, as 100, 200, 300.
    drill(part, 200, 37, 5, 12);
    drill(part, 0, 280, 8, 30, 2, "Tourillon");
    mill(part, 0, 100, 720, 8, 10, 0, 0, "Rainure de fond");
    // Area lines give the position across the width as x and along the length as y. This area
    // covers 60 from 200 and 50 from 300, so its centre is 200 + 30 = 230 and 300 + 25 = 325.
    mill(part, 300, 200, 50, 60, 5, 2, 0, "Entaille en os de chien (boulon de serrage) 45°");
    mill(part, 400, 200, 50, 60, 5, 2, 0, "Poche Entaille en os de chien (boulon de serrage)");
    part.machining.emplace_back(joint({360, 280, 9.5}, {0, 0, -1}, 8, 15));
    const auto lines = lines_of(part);
    ASSERT_EQ(lines.size(), 8u);
    std::vector<std::string> marks;
    for (const auto& l : lines) marks.push_back(l.mark);
    EXPECT_EQ(marks, (std::vector<std::string>{"C", "D", "E", "A", "A", "A", "B", "F"}));

    EXPECT_EQ(lines[0], (MachiningLine{"C", "Rainure de fond (rainure)", "Face 1", "100", "0", "8 × 720", "10", "",
                                       "coin bas gauche"}));
    EXPECT_EQ(lines[1].x, "230");  // the notch at its centre
    EXPECT_EQ(lines[1].y, "325");
    EXPECT_EQ(lines[1].reference_point, "centre");
    EXPECT_EQ(lines[2].x, "200");  // the words come too late: its corner
    EXPECT_EQ(lines[2].reference_point, "coin bas gauche");
    EXPECT_EQ((std::vector<std::string>{lines[3].y, lines[4].y, lines[5].y}),
              (std::vector<std::string>{"100", "200", "300"}));
    EXPECT_EQ(lines[3], (MachiningLine{"A", "Taquet", "Face 1", "37", "100", "Ø5", "12", "", "centre"}));
    EXPECT_EQ(lines[6], (MachiningLine{"B", "Tourillon", "Bout gauche", "280", "0", "Ø8", "30", "9,5 de F1",
                                       "centre"}));
    EXPECT_EQ(lines[7], (MachiningLine{"F", "Tourillon d'onglet Ø8×30 (perçage incliné, plan de joint à 0°)",
                                       "Bout droit", "280", "360", "Ø8", "15", "9,5 de F1", "centre"}));
}

TEST(MachiningLines, FaceTwoWorkIsReadOnTheTurnedOverView) {
    BuiltPart part = panel("p", 720, 600);
    // Seen from face 2 the width is mirrored: the pocket covers 100 to 150 of 600, so it starts at
    // 600 − 150 = 450. The edge hole at 100 reads 600 − 100 = 500.
    mill(part, 0, 100, 200, 50, 8, 2, 1);  // a pocket on face 2
    drill(part, 720, 100, 8, 30, 3, "Tourillon");  // in the top edge
    EXPECT_EQ(lines_of(part)[0].x, "450");
    EXPECT_EQ(lines_of(part)[1].x, "500");  // face 2 alone: the edges are read turned over too

    // Work on face 1 makes that the view for the edges again: the edge hole goes back to 100,
    // while the pocket on face 2 stays at 450.
    drill(part, 50, 50, 5, 12);
    const auto with_face1 = lines_of(part);
    EXPECT_EQ(with_face1[0].x, "450");
    EXPECT_EQ(with_face1[1].x, "100");

    BuiltPart sink = panel("p", 720, 600);
    mill(sink, 0, 100, 200, 50, 19, 3, 1);  // a cut-out does not make face 2 work
    drill(sink, 720, 100, 8, 30, 3, "Tourillon");
    EXPECT_EQ(lines_of(sink)[1].x, "100");
}

TEST(MachiningLines, ThroughHolesSlantedEdgesAndEnds) {
    BuiltPart part = panel("p", 300, 800);
    // In a thickness of 19, a hole that stops 0.005 short counts as through, and the next one,
    // 0.02 short, does not.
    drill(part, 100, 100, 5, 18.995);
    drill(part, 200, 100, 6, 18.98);
    drill(part, 100, 0, 8, 30, 4, "Tourillon");  // the left edge: an end of this wide part
    drill(part, 0, 400, 8, 30, 2, "Tourillon");  // the bottom edge: a long edge here
    // Edges are numbered differently here than in the drillings: 2 is the left edge, which drill
    // calls 4, so the hole in the bottom edge gets no mitre note.
    part.mitred_edges = {2};
    const auto lines = lines_of(part);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].in_thickness, "débouchant");
    EXPECT_EQ(lines[1].in_thickness, "");
    EXPECT_EQ(lines[2].face, "Bout gauche");
    EXPECT_EQ(lines[2].operation, "Tourillon — chant en onglet");
    EXPECT_EQ(lines[3].face, "Chant bas");
    EXPECT_EQ(lines[3].operation, "Tourillon");
}

TEST(MachiningLines, JointLinesGiveThePlaneAngleAndTheSlotSize) {
    // The angle follows from the normal's part across the thickness: 0 gives 90° and 0.7071 gives
    // 45°. A value just above 1, as rounding can produce, must still read 0°, though an arc cosine
    // without a limit would give NaN.
    const struct {
        double normal;
        bool slot;
        bool manual;
        const char* operation;
        const char* size;
    } cases[] = {
        {0, false, false, "Tourillon d'onglet Ø8×30 (perçage incliné, plan de joint à 90°)", "Ø8"},
        {0.7071067811865476, true, false, "Tourillon d'onglet Ø8×30 (rainure de lamelle, plan de joint à 45°)",
         "60 × 4"},
        {1.0000001, false, true,
         "Tourillon d'onglet Ø8×30 (perçage incliné, plan de joint à 0°) — perçage manuel", "Ø8"},
    };
    for (const auto& c : cases) {
        BuiltPart part = panel("p", 720, 560);
        // The min keeps the root's argument from falling below zero when the normal is 1.0000001.
        AngledMachining j = joint({100, 200, 9.5}, {std::sqrt(1 - std::min(c.normal * c.normal, 1.0)), 0, c.normal},
                                  8, 15, c.slot);
        if (c.slot) j.tool_size = 4;
        j.inclined = c.manual;
        part.machining.emplace_back(j);
        const auto lines = lines_of(part);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].operation, c.operation);
        EXPECT_EQ(lines[0].size, c.size);
    }
    // On a structure piece the side cell also says that the end is a joint edge.
    BuiltPart frame = panel("p", 720, 60);
    frame.role = PartRole::StructurePiece;
    frame.machining.emplace_back(joint({0, 30, 9.5}, {1, 0, 0}, 8, 15));
    EXPECT_EQ(lines_of(frame)[0].face, "Bout gauche, chant de joint");
}

// Keys and cells are matched by index alone, so both must keep the same order.
TEST(MachiningLines, CellsFollowTheKeysOrder) {
    const MachiningLine line{"A", "op", "Face 1", "1", "2", "Ø5", "12", "", "centre"};
    const auto cells = machining_line_cells(line);
    EXPECT_EQ(machining_line_keys[3], "x");
    EXPECT_EQ(cells[3], "1");
    EXPECT_EQ(machining_line_keys[8], "reference_point");
    EXPECT_EQ(cells[8], "centre");
}

// The side stands first in its cell: an English edge name, whose template puts
// the edge word first ("{} edge"), starts with a capital there as the other
// side names do; French and German read as their tables give them.
TEST(MachiningLines, TheSideCellStartsWithACapitalInEveryLanguage) {
    BuiltPart part = panel("p", 800, 300);
    drill(part, 100, 0, 8, 30, 4, "Tourillon");                             // the left edge, a long edge here
    part.machining.emplace_back(joint({400, 0, 9.5}, {0, -1, 0}, 8, 15));  // slanted into the right edge
    const struct {
        Language language;
        const char* drilled;
        const char* jointed;
    } cases[] = {
        {Language::French, "Chant gauche", "Chant droit"},
        {Language::English, "Left edge", "Right edge"},
        {Language::German, "Kante links", "Kante rechts"},
    };
    for (const auto& c : cases) {
        const LanguageOverride language(c.language);
        // The lines are made anew in each pass because the side names are translated while the
        // lines are built.
        const auto lines = lines_of(part);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].face, c.drilled);
        EXPECT_EQ(lines[1].face, c.jointed);
    }
}

}  // namespace vq::machining_lines_test
