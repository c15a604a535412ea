/*
 * Checks the text codes of a part's machining operations: how numbers are written, what each kind
 * of operation contributes, how the codes form a part's sorted key, and how the two helpers sort
 * and thin out lists of texts.
 */
#include "export/documents/machining_key.h"

#include <gtest/gtest.h>

#include "export/documents/sheet_fixtures.h"

namespace vq::machining_key_test {

using namespace sheet_fixtures;

TEST(KeyNumber, RoundsToTheNearestAndKeepsTheSignOfNegativeZeros) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {32.0, 1, "32.0"},      {32.04, 1, "32.0"},    {32.06, 1, "32.1"},   {-0.04, 1, "-0.0"},
        {-0.0, 1, "-0.0"},      {0.7071068, 3, "0.707"}, {-1, 3, "-1.000"}, {1e20, 1, "100000000000000000000.0"},
        {123456.789, 1, "123456.8"},
    };
    for (const auto& c : cases) EXPECT_EQ(key_number(c.value, c.decimals), c.text) << c.value;
}

TEST(MachiningCode, WritesEachKindWithItsTokensAndNumbers) {
    Drilling hole = drilling(32, 37, 5, 12, 0, "Taquet", 19);
    EXPECT_EQ(machining_code(hole), "DFace132.0/37.0/19.0/5.0/12.0");
    hole.face = 3;
    // The new label leaves no trace in the code below, so two holes that differ only in name share
    // one code.
    hole.label = "Autre nom";
    EXPECT_EQ(machining_code(hole), "DEdgeHaut32.0/37.0/19.0/5.0/12.0");

    AreaMachining groove;
    groove.start_u = 10;
    groove.start_v = 20;
    groove.extent_u = -100;
    // 8.25 is exact in binary and lies halfway, so one decimal gives the even digit: 8.2 and not
    // 8.3.
    groove.extent_v = 8.25;
    groove.depth = 10;
    groove.kind = 1;
    groove.face = 1;
    EXPECT_EQ(machining_code(groove), "MRebateFace210.0/20.0/-100.0/8.2/10.0");

    const AngledMachining slot = joint({100, 9.5, 9.5}, {0.7071068, -0.7071068, 0}, 4, 12.5, true);
    EXPECT_EQ(machining_code(slot), "JTourillon d'onglet Ø8×30100.0/9.5/9.5/0.707/-0.707/0.000/12.5");
}

// Equal holes must each stay in the key, or a part with two of them would match a part with one.
TEST(MachiningKey, IsSortedAndKeepsRepeatedOperations) {
    BuiltPart a = panel("a", 600, 300);
    drill(a, 200, 37, 5, 12);
    drill(a, 32, 37, 5, 12);
    drill(a, 32, 37, 5, 12);
    const auto key = machining_key(a);
    ASSERT_EQ(key.size(), 3u);
    EXPECT_EQ(key[0], "DFace1200.0/37.0/19.0/5.0/12.0");  // bytes: "2" before "3"
    EXPECT_EQ(key[1], "DFace132.0/37.0/19.0/5.0/12.0");
    EXPECT_EQ(key[2], key[1]);
}

TEST(TextLists, SortByBytesAndDropConsecutiveRepeats) {
    std::vector<std::string> texts{"b", "ab", "a", "É", "B", "a"};
    sort_strings(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"B", "a", "a", "ab", "b", "É"}));
    // Only neighbours are compared: the last Joue stays because Porte stands before it. Dropping
    // every repeat would need a sorted list.
    std::vector<std::string> labels{"Joue", "Joue", "Porte", "Joue"};
    dedup_strings(labels);
    EXPECT_EQ(labels, (std::vector<std::string>{"Joue", "Porte", "Joue"}));
}

}  // namespace vq::machining_key_test
