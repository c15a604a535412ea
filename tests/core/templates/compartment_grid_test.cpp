/*
 * Checks how build_compartment_grid turns the layout arguments into a tree of zones for a given
 * cabinet. Columns form the outer split and rows an inner one, and a single compartment is just a
 * leaf. Heights and row labels count from the top while stacked parts are stored from the bottom,
 * so much of the checking concerns which index a value lands on. Refusals come back as an error
 * holding a sentence and its values. Where success is expected, the tests dereference the result
 * directly.
 */
#include "templates/compartment_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "format/language.h"
#include "templates/new_cabinet.h"

namespace vq {
namespace compartment_grid_test {

// The width matters to the door tests: 1238 less 38 leaves 1200, which divides evenly by the
// column counts used. The drawer test relies on the depth of 600 for its runner length.
Cabinet base() { return new_cabinet("Essai", 1238, 2200, 600); }

// Returns a reference into the zone, so the zone must outlive it. That is why the tests store a
// grid in a named Zone first, or finish reading it within the same expression. std::get throws if
// the zone is a leaf.
const Split& split_of(const Zone& z) { return std::get<Split>(z.content); }
const Leaf& leaf_of(const Zone& z) { return std::get<Leaf>(z.content); }
double fixed_of(const Part& p) { return std::get<PartSize::Fixed>(p.size.value).length; }
// A weighted part has no fixed length and shares the space left over. Calling fixed_of on one
// would throw.
bool weighted(const Part& p) { return std::holds_alternative<PartSize::Weight>(p.size.value); }

TEST(CompartmentGrid, ShapesLabelsAndIds) {
    CabinetArgs one;
    one.front = "open";
    const Zone single = *build_compartment_grid(base(), one);
    EXPECT_EQ(single.label, "Meuble");
    EXPECT_EQ(single.id, 1u);
    EXPECT_TRUE(std::holds_alternative<Leaf>(single.content));

    CabinetArgs grid;
    grid.columns = 2;
    grid.rows = 3;
    const Zone root = *build_compartment_grid(base(), grid);
    const Split& columns = split_of(root);
    EXPECT_EQ(columns.axis, SplitAxis::SideBySide);
    ASSERT_EQ(columns.parts.size(), 2u);
    const Zone& second = columns.parts[1].zone;
    EXPECT_EQ(second.label, "Colonne 2");
    // Pre-order: root 1, column 1 is 2 with rows 3, 4, 5; column 2 is 6.
    EXPECT_EQ(columns.parts[0].zone.id, 2u);
    // Column 1 and its three rows take 2 to 5 before column 2 is numbered, which gives 6.
    EXPECT_EQ(second.id, 6u);
    const Split& rows = split_of(second);
    EXPECT_EQ(rows.axis, SplitAxis::Stacked);
    // Stacked parts run from the bottom up: the first is row 3 (bottom).
    EXPECT_EQ(rows.parts[0].zone.label, "Colonne 2 – rangée 3");
    EXPECT_EQ(rows.parts[2].zone.label, "Colonne 2 – rangée 1");
    // Ids follow the stored order, from the bottom up, while labels count from the top. In column
    // 2 the bottom row gets 7 and row 1, at the top, gets 9.
    EXPECT_EQ(rows.parts[2].zone.id, 9u);
}

// The labels are stored in French whatever the interface language.
TEST(CompartmentGrid, RowLabelsStayFrench) {
    // In force while the grids are built, so a label taken from the interface language would come
    // out in English and fail.
    const LanguageOverride english(Language::English);
    CabinetArgs rows;
    rows.rows = 2;
    // With a single column there is no column level: the root itself is the stacked split, and the
    // labels carry no "Colonne" prefix.
    const Zone root = *build_compartment_grid(base(), rows);
    EXPECT_EQ(root.label, "Meuble");
    const Split& stacked = split_of(root);
    EXPECT_EQ(stacked.axis, SplitAxis::Stacked);
    EXPECT_EQ(stacked.divider_thickness, 0);
    ASSERT_EQ(stacked.parts.size(), 2u);
    EXPECT_EQ(stacked.parts[0].zone.label, "Rangée 2");
    EXPECT_EQ(stacked.parts[1].zone.label, "Rangée 1");

    CabinetArgs columns;
    columns.columns = 2;
    EXPECT_EQ(split_of(*build_compartment_grid(base(), columns)).parts[1].zone.label, "Colonne 2");
}

TEST(CompartmentGrid, SizesFromTheTopAndTheLeft) {
    CabinetArgs a;
    a.rows = 2;
    // One height for two rows applies to the top one, stored at index 1. The bottom row is
    // weighted and takes the rest.
    a.row_heights = std::vector<double>{1500};
    const Zone top_fixed = *build_compartment_grid(base(), a);
    const Split& rows = split_of(top_fixed);
    EXPECT_TRUE(weighted(rows.parts[0]));
    EXPECT_EQ(fixed_of(rows.parts[1]), 1500);
    EXPECT_EQ(rows.parts[1].zone.label, "Rangée 1");
    a.row_heights = std::vector<double>{1500, 600};  // the last row's value is ignored
    EXPECT_EQ(*build_compartment_grid(base(), a), top_fixed);

    CabinetArgs c;
    c.columns = 3;
    // Widths run from the left and may be fewer than the columns. The two columns without a width
    // share the remainder.
    c.column_widths = std::vector<double>{400};
    const Zone columns = *build_compartment_grid(base(), c);
    const Split& cols = split_of(columns);
    EXPECT_EQ(fixed_of(cols.parts[0]), 400);
    EXPECT_TRUE(weighted(cols.parts[1]));
    EXPECT_TRUE(weighted(cols.parts[2]));
}

TEST(CompartmentGrid, Refusals) {
    struct Case {
        CabinetArgs args;
        std::string text;
        std::vector<std::string> values;
    };
    CabinetArgs too_many_columns;
    // One more than the 12 allowed. The zero rows below test the other end, and both give the same
    // sentence.
    too_many_columns.columns = 13;
    CabinetArgs no_rows;
    no_rows.rows = 0;
    CabinetArgs three_heights;
    three_heights.rows = 2;
    three_heights.row_heights = std::vector<double>{300, 300, 300};
    CabinetArgs narrow;
    narrow.columns = 2;
    narrow.column_widths = std::vector<double>{19};
    CabinetArgs shelves;
    // One above the limit of 30 per compartment.
    shelves.mobile_shelves = 31;
    CabinetArgs front;
    front.front = "grille";
    CabinetArgs rail;
    rail.compartments = std::vector<CompartmentSpec>{{.front = {}, .drawers = {}, .mobile_shelves = {}, .rail = "triple"}};
    CabinetArgs specs;
    // Three default settings for two compartments. No row count is given, so it counts as one, as
    // the last value of the expected error shows.
    specs.compartments = std::vector<CompartmentSpec>(3);
    specs.columns = 2;
    const std::vector<Case> cases{
        {too_many_columns, "Disposition : 1 à 12 colonnes et 1 à 20 rangées.", {}},
        {no_rows, "Disposition : 1 à 12 colonnes et 1 à 20 rangées.", {}},
        {three_heights, "{} : {} valeurs données pour {} compartiments.", {"Hauteur de rangée", "3", "2"}},
        {narrow, "{} : {} mm hors de la plage acceptée ({} à {} mm).", {"Largeur de colonne", "19", "20", "5000"}},
        {shelves, "Disposition : 30 étagères mobiles au plus par compartiment.", {}},
        {front, "Façade « {} » inconnue : utiliser open, door, double_door, drawers ou sliding.", {"grille"}},
        {rail, "Penderie « {} » inconnue : single (tringle à 1 700 mm), double (1 000 et 2 000 mm) ou none.",
         {"triple"}},
        {specs, "compartments : {} réglages donnés pour {} compartiments ({} colonne(s) × {} rangée(s)).",
         {"3", "2", "2", "1"}},
    };
    for (const Case& c : cases) {
        const Result<Zone> result = build_compartment_grid(base(), c.args);
        ASSERT_FALSE(result.has_value()) << c.text;
        EXPECT_EQ(result.error().text, c.text);
        EXPECT_EQ(result.error().args, c.values);
    }
}

TEST(CompartmentGrid, SlidingFrontsAcrossColumns) {
    // The number of panels does not simply follow the columns: three columns give three panels,
    // but six give four.
    for (const auto& [columns, panels] : {std::pair{3u, 3u}, std::pair{6u, 4u}}) {
        CabinetArgs a;
        a.front = "sliding";
        a.columns = columns;
        const Zone root = *build_compartment_grid(base(), a);
        const Split& split = split_of(root);
        ASSERT_TRUE(split.sliding.has_value());
        EXPECT_EQ(split.sliding->panels, panels);
        EXPECT_EQ(split.sliding->overlap, 20);
        for (const Part& p : split.parts) {
            // The sliding front belongs to the split and spans the columns, so the compartments
            // behind it must stay open.
            EXPECT_TRUE(std::holds_alternative<LeafFront::Open>(leaf_of(p.zone).front.value));
        }
    }
    CabinetArgs one;
    one.front = "sliding";
    // With one compartment there is no split to carry the front, so the leaf holds it. It is
    // copied because the grid is a temporary that ends with this statement.
    const Sliding own = std::get<Sliding>(leaf_of(*build_compartment_grid(base(), one)).front.value);
    EXPECT_EQ(own.panels, 2u);
}

TEST(CompartmentGrid, FrontsDrawersAndSpecs) {
    // Returns the front by value, since the grid it comes from is gone once the call ends.
    const auto front_of = [](const CabinetArgs& a) { return leaf_of(*build_compartment_grid(base(), a)).front.value; };
    CabinetArgs four;
    // A drawer count alone, with no front named, is enough to get a drawer front.
    four.drawers = 4;
    const auto drawers = std::get<std::vector<Drawer>>(front_of(four));
    ASSERT_EQ(drawers.size(), 4u);
    // 600 deep: runners of 50 × floor(540 / 50) = 500.
    EXPECT_EQ(std::get<DrawerSystem::Prefab>(drawers[0].system.value).nominal_length, 500);
    CabinetArgs zero;
    zero.front = "drawers";
    // Asking for zero drawers behind a drawer front gives one drawer, not an empty list. Leaving
    // the count out gives three.
    zero.drawers = 0;
    EXPECT_EQ(std::get<std::vector<Drawer>>(front_of(zero)).size(), 1u);
    CabinetArgs plain;
    plain.front = "drawers";
    EXPECT_EQ(std::get<std::vector<Drawer>>(front_of(plain)).size(), 3u);
    // "auto": a pair when (width − 38) / columns exceeds 500.
    CabinetArgs automatic;
    automatic.front = "auto";
    EXPECT_TRUE(std::get<Door>(front_of(automatic)).double_door);
    automatic.columns = 2;  // (1238 − 38) / 2 = 600: still pairs
    EXPECT_TRUE(std::get<Door>(leaf_of(split_of(*build_compartment_grid(base(), automatic)).parts[0].zone).front.value)
                    .double_door);
    automatic.columns = 3;  // 1200 / 3 = 400: single doors
    const Zone three = *build_compartment_grid(base(), automatic);
    for (const Part& p : split_of(three).parts) {
        EXPECT_FALSE(std::get<Door>(leaf_of(p.zone).front.value).double_door);
    }

    CabinetArgs specs;
    specs.columns = 2;
    specs.front = "double_door";
    // The first setting is empty and falls back to the general front, a pair of doors. The second
    // replaces that front and adds its own shelves and rail.
    specs.compartments = std::vector<CompartmentSpec>{{}, {.front = "door", .drawers = {}, .mobile_shelves = 2, .rail = "double"}};
    const Zone two_columns = *build_compartment_grid(base(), specs);
    const Split& cols = split_of(two_columns);
    EXPECT_TRUE(std::get<Door>(leaf_of(cols.parts[0].zone).front.value).double_door);
    const Leaf& right = leaf_of(cols.parts[1].zone);
    EXPECT_FALSE(std::get<Door>(right.front.value).double_door);
    EXPECT_EQ(std::get<Door>(right.front.value).hinge_side, HingeSide::Right);
    EXPECT_EQ(right.mobile_shelves, 2u);
    // The rail is optional, so its presence is tested before its kind is read.
    EXPECT_TRUE(right.rail && right.rail->double_rail);

    // On one column of two rows, index 1 is the bottom row (the first part).
    specs.columns = 1;
    specs.rows = 2;
    const Zone two_rows = *build_compartment_grid(base(), specs);
    const Split& rows = split_of(two_rows);
    // The "door" setting at index 1 lands on the first stored part, so the settings run from the
    // top while the parts run from the bottom.
    EXPECT_FALSE(std::get<Door>(leaf_of(rows.parts[0].zone).front.value).double_door);
    EXPECT_TRUE(std::get<Door>(leaf_of(rows.parts[1].zone).front.value).double_door);
}

}  // namespace compartment_grid_test
}  // namespace vq
