/*
 * Checks how the panel list is divided into titled groups, how rows of the parts table are
 * compared, and how a row's edge bands are summed up as text. Panels and rows are built by hand
 * with just the fields these rules read. Results are compared as complete groups or sequences of
 * marks, so a wrong order fails as surely as a wrong member.
 */
#include "app/state/list_orders.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "format/language.h"

namespace vq {
namespace list_orders_test {

PanelMaterial in_family(std::string name, std::string category, bool favorite = false) {
    PanelMaterial p;
    p.name = std::move(name);
    p.category = std::move(category);
    p.favorite = favorite;
    return p;
}

TEST(PanelListGroups, FavouritesThenFamiliesInTableOrder) {
    // The group titles are compared in French, so the language is fixed for this scope.
    LanguageOverride french{Language::French};
    const std::vector<PanelMaterial> panels = {
        in_family("a", "MDF"),      in_family("b", ""),        in_family("c", "Stratifiés"), in_family("d", "Zinc"),
        in_family("e", "bois"),     in_family("f", "MDF", true), in_family("g", "MDF"),
    };
    const std::vector<std::size_t> all = {0, 1, 2, 3, 4, 5, 6};
    const std::vector<PanelGroup> groups = panel_list_groups(panels, all, 0, false, "");
    // Groups hold indices into panels. Panel 5 is an MDF favourite and is listed under the
    // favourites alone, which leaves {0, 6} for MDF. Families outside the table follow the known
    // ones, and the empty category comes last.
    const std::vector<PanelGroup> expected = {{"★ Favoris", {5}},  {"Stratifiés", {2}}, {"MDF", {0, 6}},
                                              {"Zinc", {3}},       {"bois", {4}},       {"Autres", {1}}};
    EXPECT_EQ(groups, expected);
    // Another order, a search or the favourites filter: one untitled group as received.
    for (const auto& [sort, favourites, search] :
         {std::tuple{std::uint8_t{1}, false, ""}, std::tuple{std::uint8_t{0}, true, ""}, std::tuple{std::uint8_t{0}, false, "m"}}) {
        const auto single = panel_list_groups(panels, all, sort, favourites, search);
        ASSERT_EQ(single.size(), 1u);
        EXPECT_EQ(single[0], (PanelGroup{"", all}));
    }
}

TEST(PartsTableOrder, KeysTieBreakAndDirection) {
    const auto row = [](std::uint32_t mark, double length, double width) {
        CutListRow r;
        r.mark = mark;
        r.length = length;
        r.width = width;
        return r;
    };
    // Descending, length decides first, so 500 × 900 ends last despite its width. Width 400 then
    // precedes 300. Rows 2 and 3 have equal sizes and come out as 3, 2: the comparison itself
    // falls back on the mark, since a stable sort would have kept 2 before 3.
    std::vector<CutListRow> rows = {row(1, 600, 300), row(2, 600, 400), row(3, 600, 400), row(4, 500, 900)};
    std::stable_sort(rows.begin(), rows.end(), [](const CutListRow& a, const CutListRow& b) {
        return parts_table_less(PartsSortKey::FinishedSize, false, a, b);
    });
    std::vector<std::uint32_t> marks;
    for (const CutListRow& r : rows) marks.push_back(r.mark);
    EXPECT_EQ(marks, (std::vector<std::uint32_t>{3, 2, 1, 4}));

    // At 800 × 200 the left edge is a long one and the top and bottom are short, which gives one L
    // and two l.
    CutListRow banded = row(5, 800, 200);
    banded.edges.gauche = "ABS";
    banded.edges.haut = "ABS";
    banded.edges.bas = "ABS";
    EXPECT_EQ(edge_band_summary(banded), "1 L · 2 l");
    banded.width = 900;  // now the ends are the long edges
    EXPECT_EQ(edge_band_summary(banded), "2 L · 1 l");
    EXPECT_EQ(edge_band_summary(row(6, 1, 1)), "—");
    // In ascending order a row with bands comes before a row with none.
    EXPECT_TRUE(parts_table_less(PartsSortKey::EdgeBands, true, banded, row(6, 1, 1)));
}

}  // namespace list_orders_test
}  // namespace vq
