/*
 * Builds small lists of parts by hand, has them grouped into cut list rows, and checks which parts
 * share a row, how the rows are named, ordered and marked, and what sizes they carry. The cases go
 * through two helpers: one makes a part with a fixed material and thickness, the other wraps
 * groups of parts as numbered items and calls the builder. The expected names are the French ones,
 * so a language override is put in place only after them. The corner shape labels are checked
 * directly, without any rows.
 */
#include "nesting/cut_list.h"

#include <gtest/gtest.h>

#include <chrono>

#include <string>
#include <vector>

#include "format/language.h"

namespace vq {
namespace cut_list_test {

BuiltPart part(std::string id, std::string label, PartRole role, double length, double width) {
    BuiltPart p;
    p.id = std::move(id);
    p.label = std::move(label);
    p.role = role;
    p.material = "Blanc 19";
    p.length = length;
    p.width = width;
    p.thickness = 19;
    return p;
}

// Each inner vector becomes one item, named "Meuble 1", "Meuble 2" and so on. The names are
// complete before the first view is made, so no later growth of that vector can move a string a
// view may refer to.
std::vector<CutListRow> rows_of(const std::vector<std::vector<BuiltPart>>& items) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < items.size(); ++i) names.push_back("Meuble " + std::to_string(i + 1));
    std::vector<CutListItem> views;
    for (std::size_t i = 0; i < items.size(); ++i) views.push_back({names[i], items[i]});
    return build_cut_list(views);
}

// The left side is passed first, yet the right one leads in both the name and the ids: the order
// inside a merged row follows the side, not the input.
TEST(CutListRows, SidesMergeUnderTheSideLabelRightFirst) {
    const std::vector<CutListRow> rows = rows_of({{
        part("1/joue-gauche", "Joue gauche", PartRole::LeftSide, 720, 560),
        part("1/joue-droite", "Joue droite", PartRole::RightSide, 720, 560),
    }});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Joue [droite, gauche]");
    EXPECT_EQ(rows[0].quantity, 2u);
    EXPECT_EQ(rows[0].part_ids, (std::vector<std::string>{"1/joue-droite", "1/joue-gauche"}));
    EXPECT_EQ(rows[0].cabinet, "Meuble 1");

    // Two right sides keep their own label.
    const std::vector<CutListRow> rights = rows_of({{
        part("1/a", "Joue droite", PartRole::RightSide, 720, 560),
        part("1/b", "Joue droite", PartRole::RightSide, 720, 560),
    }});
    ASSERT_EQ(rights.size(), 1u);
    EXPECT_EQ(rights[0].name, "Joue droite");

    // Stands below the French expectations because it changes the language for the rest of the
    // test. Only a difference from the French name is asked for, so rewording the English text
    // does not break this.
    LanguageOverride english(Language::English);
    const std::vector<CutListRow> translated = rows_of({{
        part("1/joue-gauche", "Joue gauche", PartRole::LeftSide, 720, 560),
        part("1/joue-droite", "Joue droite", PartRole::RightSide, 720, 560),
    }});
    EXPECT_NE(translated[0].name, "Joue [droite, gauche]");
}

TEST(CutListRows, WhatKeepsPartsApart) {
    struct Case {
        const char* what;
        BuiltPart other;
        bool merges;
    };
    const BuiltPart base = part("1/a", "Joue droite", PartRole::RightSide, 720, 560);
    // Copies the base part, gives it its own id and applies one change, so whether the pair merges
    // depends on that change alone.
    auto changed = [&](auto change) {
        BuiltPart p = base;
        p.id = "1/b";
        change(p);
        return p;
    };
    // The first two cases bracket the length tolerance: 720.004 still joins 720, while 720.006
    // gets a row of its own. A turned part stays apart although its two sizes are the same pair.
    // The last case shows that a side's label does not count in the comparison: "Joue" merges with
    // "Joue droite" because both are right sides.
    const std::vector<Case> cases = {
        {"0.004 longer", changed([](BuiltPart& p) { p.length += 0.004; }), true},
        {"0.006 longer", changed([](BuiltPart& p) { p.length += 0.006; }), false},
        {"turned", changed([](BuiltPart& p) { std::swap(p.length, p.width); }), false},
        {"other material", changed([](BuiltPart& p) { p.material = "Chêne"; }), false},
        {"grain", changed([](BuiltPart& p) { p.grain = 1; }), false},
        {"band", changed([](BuiltPart& p) { p.edges.haut = "ABS"; }), false},
        {"excluded", changed([](BuiltPart& p) { p.excluded = true; }), false},
        {"other kind", changed([](BuiltPart& p) { p.role = PartRole::Door; }), false},
        {"side with another label", changed([](BuiltPart& p) { p.label = "Joue"; }), true},
    };
    for (const Case& c : cases) {
        const std::vector<CutListRow> rows = rows_of({{base, c.other}});
        EXPECT_EQ(rows.size(), c.merges ? 1u : 2u) << c.what;
    }
    // Shelves are compared with their labels.
    BuiltPart shelf = part("1/e1", "Étagère", PartRole::FixedShelf, 500, 300);
    // The copy keeps even the id, so the label is the only thing that can split the two shelves.
    BuiltPart other_shelf = shelf;
    other_shelf.label = "Tablette";
    EXPECT_EQ(rows_of({{shelf, other_shelf}}).size(), 2u);
}

TEST(CutListRows, OutlinesMatchFromAnyStartInTheSameDirection) {
    BuiltPart shaped = part("1/a", "Panneau", PartRole::FreeItemPanel, 700, 500);
    shaped.outline = std::vector<std::pair<double, double>>{{0, 0}, {700, 0}, {700, 500}, {0, 500}};
    BuiltPart shifted = shaped;
    // The same four corners in the same order, starting from the third one. The reversed outline
    // below also starts at (0, 0) but runs the other way round, and must not match.
    shifted.outline = std::vector<std::pair<double, double>>{{700, 500}, {0, 500}, {0, 0}, {700, 0}};
    BuiltPart reversed = shaped;
    reversed.outline = std::vector<std::pair<double, double>>{{0, 0}, {0, 500}, {700, 500}, {700, 0}};
    BuiltPart empty = shaped;
    // An outline that is present but has no points differs from having no outline: two such parts
    // do not merge even with each other, and their area is 0 rather than 700 × 500.
    empty.outline = std::vector<std::pair<double, double>>{};

    const std::vector<CutListRow> same = rows_of({{shaped, shifted}});
    ASSERT_EQ(same.size(), 1u);
    EXPECT_DOUBLE_EQ(same[0].area, 350000);
    EXPECT_EQ(rows_of({{shaped, reversed}}).size(), 2u);
    EXPECT_EQ(rows_of({{empty, empty}}).size(), 2u);
    EXPECT_EQ(rows_of({{empty}})[0].area, 0);
}

TEST(CutListRows, CutSizes) {
    struct Case {
        double cut_oversize, recut_oversize, band_top, band_bottom;
        double cut_length, cut_width;
    };
    // 700 × 500: + 2 + 2 × 5 = 712 × 512; 1 mm bands at both ends take 2 off the length.
    const Case cases[] = {{2, 5, 0, 0, 712, 512}, {2, 5, 1, 1, 710, 512}, {0, 0, 0, 0, 700, 500}};
    for (const Case& c : cases) {
        BuiltPart p = part("1/a", "Fond", PartRole::Back, 700, 500);
        p.cut_oversize = c.cut_oversize;
        p.recut_oversize = c.recut_oversize;
        // The top and bottom bands come off the length. The last two entries stay at zero, which
        // is why the width is 512 with or without bands.
        p.band_allowance = {c.band_top, c.band_bottom, 0, 0};
        // The row is copied out of the returned vector, which is gone at the end of this
        // statement; a reference here would dangle.
        const CutListRow row = rows_of({{p}})[0];
        EXPECT_DOUBLE_EQ(row.cut_length, c.cut_length);
        EXPECT_DOUBLE_EQ(row.cut_width, c.cut_width);
        EXPECT_DOUBLE_EQ(row.recut_oversize, c.recut_oversize);
    }
}

TEST(CutListRows, RepeatedNamesNumberedPerItemAndMarksRunOver) {
    // The first item gives its shelves before its sides and has two heights of side, so it tests
    // the sorting as well as the numbering. Its sides make two rows of one name, told apart by [1]
    // and [2]. The second item repeats the 560 × 500 and 560 × 300 shelves: they neither join the
    // first item's rows nor continue its numbers, but start again at [1].
    const std::vector<CutListRow> rows = rows_of({
        {part("1/s1", "Étagère mobile", PartRole::MobileShelf, 560, 500),
         part("1/s2", "Étagère mobile", PartRole::MobileShelf, 560, 300),
         part("1/l1", "Joue gauche", PartRole::LeftSide, 720, 560),
         part("1/r1", "Joue droite", PartRole::RightSide, 720, 560),
         part("1/l2", "Joue gauche", PartRole::LeftSide, 2000, 560),
         part("1/r2", "Joue droite", PartRole::RightSide, 2000, 560)},
        {part("2/s1", "Étagère mobile", PartRole::MobileShelf, 560, 500),
         part("2/s2", "Étagère mobile", PartRole::MobileShelf, 560, 300)},
    });
    std::vector<std::string> names;
    for (const CutListRow& row : rows) names.push_back(row.name);
    // Right sides rank before left sides, both before shelves.
    const std::vector<std::string> expected = {
        "Joue [droite, gauche] [1]", "Joue [droite, gauche] [2]", "Étagère mobile [1]",
        "Étagère mobile [2]",        "Étagère mobile [1]",        "Étagère mobile [2]",
    };
    EXPECT_EQ(names, expected);
    // The 720 pair comes first, as in the input, with the right side's id ahead of the left's
    // although it was given after it.
    EXPECT_EQ(rows[0].part_ids, (std::vector<std::string>{"1/r1", "1/l1"}));
}

TEST(CutListRows, ExcludedRowsKeepMarkZero) {
    BuiltPart excluded = part("2/a", "Verre", PartRole::Door, 600, 400);
    excluded.excluded = true;
    // The excluded part sits between two ordinary ones to show that it keeps its place in the list
    // without using up a number: the marks run 1, 0, 2.
    const std::vector<CutListRow> rows = rows_of({{part("1/a", "Toit", PartRole::Top, 600, 560)},
                                                  {excluded},
                                                  {part("3/a", "Socle", PartRole::Bottom, 600, 560)}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].mark, 1u);
    EXPECT_EQ(rows[1].mark, 0u);
    EXPECT_EQ(rows[2].mark, 2u);
    // No items at all, then one item without parts: neither gives a row.
    EXPECT_TRUE(rows_of({}).empty());
    EXPECT_TRUE(rows_of({{}}).empty());
}

// An item of thousands of parts of their own labels, as a plinth of many
// pieces read from a file, is listed in proportion to its parts: each part
// was once compared with every row before it, and a plinth of 50,000 pieces
// held the window for half a minute at each edit.
TEST(CutListRows, AnItemOfManyPartsOfTheirOwnNamesIsListedInProportion) {
    std::vector<BuiltPart> pieces;
    constexpr std::size_t count = 40000;
    for (std::size_t i = 0; i < count; ++i) {
        pieces.push_back(
            part("P/" + std::to_string(i), "Plinthe " + std::to_string(i + 1), PartRole::PlinthPiece, 1, 100));
    }
    // Repeats the label and sizes of the piece at index 6, whose label is "Plinthe " followed by 6
    // + 1. Coming last, it must still find that early row among 40,000, so the row count stays at
    // 40,000 and row 6 holds two parts.
    pieces.push_back(part("P/again", "Plinthe 7", PartRole::PlinthPiece, 1, 100));
    const auto start = std::chrono::steady_clock::now();
    const std::vector<CutListRow> rows = rows_of({pieces});
    // The time is taken before any expectation runs, so it covers the grouping and the helper's
    // copies but not the checks.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(rows.size(), count);
    EXPECT_EQ(rows[6].quantity, 2u);
    EXPECT_EQ(rows[6].part_ids, (std::vector<std::string>{"P/6", "P/again"}));
    EXPECT_EQ(rows.back().mark, count);
    EXPECT_LT(seconds, 3.0) << "some 30 s when each part met every row";
}

TEST(CornerShapeLabels, FrenchTexts) {
    EXPECT_EQ(corner_shape_label({CornerTreatment::Square{}}), "Droit");
    EXPECT_EQ(corner_shape_label({CornerTreatment::Chamfer{10, 10}}), "Pan coupé");
    EXPECT_EQ(corner_shape_label({CornerTreatment::Radius{5}}), "Arrondi");
    EXPECT_EQ(corner_shape_label({CornerTreatment::Inset{10, 10}}), "Angle rentrant (L)");
}

}  // namespace cut_list_test
}  // namespace vq
