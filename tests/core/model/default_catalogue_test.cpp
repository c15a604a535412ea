/*
 * Pins the built-in hardware catalogue by comparing the result of `default_hardware_library()`
 * with values written out by hand. Each test fetches a library of its own, so no state passes
 * between tests and their order does not matter. Lists are compared by position, which makes the
 * order of entries part of what is fixed, and list sizes are asserted before indexing. Sections
 * that come from shared default functions are compared with those functions, backed by a few sizes
 * and names. The last test edits one library and shows that another library, and a later call, are
 * not affected.
 */
#include "model/default_catalogue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/hardware/fastener_fixtures.h"
#include "i18n/translate.h"
#include "model/hardware_defaults.h"

namespace vq {
namespace default_catalogue_test {

using test::butting_face_hole;
using test::edge_hole;
using test::face_hole;
using test::fastener;
using test::max_distance;

TEST(DefaultHardwareLibrary, FastenersInOrderWithTheirDrillings) {
    // Eight rows in catalogue order. The dowels in the first row are the one entry with a distance
    // rule; the others pass `std::nullopt`. Empty braces at the end of a row mean that the item
    // has no drillings, which is expected of the five rows for drawer parts. Inserting an item
    // anywhere but at the end moves the rows after it, and the offset used further down for the
    // drawer-box items.
    const std::vector<FastenerDef> expected = {
        fastener("Tourillons Ø8×30", max_distance(80, 80, 96), 0.02, 0.3, {face_hole(8, 12), edge_hole(8, 20)}),
        fastener("Excentrique Ø15 + tige, perçage à 34 mm", std::nullopt, 0.37, 0.5,
                 {face_hole(5, 12), edge_hole(8, 34), butting_face_hole(15, 13, 34, 4.5)}),
        fastener("Vis de fond de tiroir Ø3,5×16", std::nullopt, 0.02, 0, {}),
        fastener("Côtés de coffre métal (paire)", std::nullopt, 24, 0, {}),
        fastener("Tourillons de coffre de tiroir Ø8×30", std::nullopt, 0.02, 0, {}),
        fastener("Vis de coffre de tiroir Ø4×35", std::nullopt, 0.03, 0, {}),
        fastener("Vis de fixation de façade de tiroir Ø4×25", std::nullopt, 0.03, 0, {}),
        fastener("Vis d'assemblage Ø7×50", std::nullopt, 0.12, 0.3,
                 {face_hole(7, 6, /*outer=*/true, 0, /*through=*/true), edge_hole(5, 40)}),
    };
    const HardwareLibrary library = default_hardware_library();
    // A fatal check: the loop below indexes both lists with the same counter, so a shorter library
    // would be read past its end if the test went on.
    ASSERT_EQ(library.fasteners.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(library.fasteners[i], expected[i]) << "fastener " << i;

    // The drawer-box items are the shared built-in list, in its order.
    const std::vector<FastenerDef> drawer = default_drawer_fasteners();
    ASSERT_EQ(drawer.size(), 3u);
    // The three shared items sit at indices 4 to 6 of the library: after the dowels, the cam lock,
    // the bottom screw and the metal sides, and before the assembly screw at index 7.
    for (std::size_t i = 0; i < drawer.size(); ++i) EXPECT_EQ(library.fasteners[4 + i], drawer[i]);
}

TEST(DefaultHardwareLibrary, FourCupHingesShareAllButNameAngleAndPrice) {
    const HardwareLibrary library = default_hardware_library();
    // A complete record for the first hinge. The other hinges are described as differences from
    // it, so a change to a cup or plate dimension here is expected of all four.
    const HingeDef standard{.name = "Charnière à cuvette Ø35",
                            .opening_angle = 110,
                            .door_screw_spacing = 45,
                            .door_screw_offset = 9.5,
                            .purchase_spec = "",
                            .unit_price = 2.2,
                            .machining_price = 3.0,
                            .cup_diameter = 35,
                            .cup_depth = 13,
                            .cup_edge_distance = 22.5,
                            .rule = max_distance(80, 80, 750),
                            .plate_holes = {{37, -16}, {37, 16}},
                            .plate_diameter = 5,
                            .plate_depth = 10};
    struct Variant {
        const char* name;
        double angle;
        double price;
    };
    // The first row repeats the name, angle and price of `standard`, which checks that record
    // unaltered. The others replace those three values: the 95° hinge, for example, costs 3.0 but
    // keeps the machining price of 3.0 and the 35 mm cup.
    const Variant variants[] = {
        {"Charnière à cuvette Ø35", 110, 2.2},
        {"Charnière à cuvette Ø35, ouverture 95°", 95, 3.0},
        {"Charnière à cuvette Ø35, ouverture 155°", 155, 6.0},
        {"Charnière à cuvette Ø35, ouverture 45°", 45, 5.0},
    };
    ASSERT_EQ(library.hinges.size(), std::size(variants));
    for (std::size_t i = 0; i < std::size(variants); ++i) {
        // Copied afresh on every pass, so that nothing but the three overwritten members can
        // differ from the standard hinge.
        HingeDef expected = standard;
        expected.name = variants[i].name;
        expected.opening_angle = variants[i].angle;
        expected.unit_price = variants[i].price;
        EXPECT_EQ(library.hinges[i], expected) << variants[i].name;
    }
}

TEST(DefaultHardwareLibrary, ShelfPinAndRunners) {
    const HardwareLibrary library = default_hardware_library();
    // Comparing the whole vector also fixes the number of shelf pins at one; a second pin would
    // fail here even if the first were right.
    EXPECT_EQ(library.shelf_pins, (std::vector<ShelfPinDef>{{.name = "Taquet d'étagère Ø5",
                                                             .purchase_spec = "",
                                                             .unit_price = 0.12,
                                                             .machining_price = 0.1,
                                                             .diameter = 5,
                                                             .depth = 9,
                                                             .front_offset = 37,
                                                             .rear_offset = 37,
                                                             .below = 4}}));

    // The empty name and zero price are placeholders that the loop overwrites for each runner. The
    // remaining members are common to the three runners, so they are written once.
    const RunnerDef drilled{.name = "",
                            .purchase_spec = "",
                            .unit_price = 0,
                            .machining_price = 4,
                            .side_hole_z = {37, 261},
                            .side_hole_dy = 32,
                            .diameter = 5,
                            .depth = 10,
                            .front_hole_edge = 15.5,
                            .front_hole_diameter = 10,
                            .front_hole_depth = 12,
                            .slide_height = 45,
                            .box_pilot_diameter = 3,
                            .box_pilot_depth = 8};
    const std::pair<const char*, double> runners[] = {
        {"Coulisses de tiroir (paire)", 6},
        {"Coulisses à billes (paire)", 12},
        {"Coulisses invisibles à amortisseur (paire)", 35},
    };
    ASSERT_EQ(library.runners.size(), std::size(runners));
    for (std::size_t i = 0; i < std::size(runners); ++i) {
        RunnerDef expected = drilled;
        expected.name = runners[i].first;
        expected.unit_price = runners[i].second;
        EXPECT_EQ(library.runners[i], expected);
    }
    // The library must hold the same runners, in the same order, as the shared function returns.
    // The loop above has already fixed their contents.
    EXPECT_EQ(library.runners, default_runners());
}

TEST(DefaultHardwareLibrary, TakesTheSharedDefaultsAsTheyAre) {
    const HardwareLibrary library = default_hardware_library();
    EXPECT_EQ(library.sliding, default_sliding_kits());
    EXPECT_EQ(library.drawer_systems, default_drawer_systems());
    EXPECT_EQ(library.hinge_chart, default_hinge_chart());
    EXPECT_EQ(library.shelf_spans, default_shelf_span_table());
    EXPECT_EQ(library.accessories, default_accessories());
    EXPECT_EQ(library.handles, default_handles());
    // The equalities above would still hold if a shared list lost an entry, since both sides would
    // change together. These sizes are what notices it.
    EXPECT_EQ(library.sliding.size(), 1u);
    EXPECT_EQ(library.handles.size(), 12u);
    EXPECT_EQ(library.shelf_spans.particle.size(), 4u);

    // The drawer systems name runners 2 and 3 of the list; the metal box none.
    ASSERT_EQ(library.drawer_systems.size(), 3u);
    // The link to a runner is its name, not an index, so renaming a runner without its drawer
    // system fails here. Index 1 is "Coulisses à billes (paire)" and index 2 is "Coulisses
    // invisibles à amortisseur (paire)".
    EXPECT_EQ(library.drawer_systems[0].runner, library.runners[1].name);
    EXPECT_EQ(library.drawer_systems[1].runner, library.runners[2].name);
    EXPECT_FALSE(library.drawer_systems[2].runner.has_value());
}

TEST(DefaultHardwareLibrary, ThresholdTables) {
    const HardwareLibrary library = default_hardware_library();
    // The values are matched to members by position. A member added or moved in one of these
    // structs shifts the numbers after it, so these lines must be edited along with the struct.
    EXPECT_EQ(library.seuils_implantation, (SeuilsImplantation{1500, 1200, 650, 750, 300, 20, 50, 4000, 7000, 700}));
    EXPECT_EQ(library.seuils_fixation, (SeuilsFixation{1500, 2, 400}));
    EXPECT_EQ(library.ergonomie, (Ergonomie{1700, 0.55, 50, 700, 1500, 1900, 150}));
}

TEST(DefaultHardwareLibrary, AccessoriesWithTheFourSoldByTheMetre) {
    const std::vector<AccessoryDef> accessories = default_hardware_library().accessories;
    ASSERT_EQ(accessories.size(), 34u);
    std::set<std::size_t> by_metre;
    for (std::size_t i = 0; i < accessories.size(); ++i) {
        // Positions are counted from one, as in the table of rows below: the rail at index 8 is
        // recorded as 9.
        if (accessories[i].per_metre) by_metre.insert(i + 1);
    }
    // Comparing sets catches both a missing row and an extra one sold by the metre.
    EXPECT_EQ(by_metre, (std::set<std::size_t>{9, 11, 20, 31}));

    // Rows whose names carry dashes, signs and accents, and the two ends of the list.
    const std::pair<std::size_t, AccessoryDef> rows[] = {
        {1, {"Vérin de pied réglable 100–150 mm", "", 1.2, 0.1, false}},
        {6, {"Vis système Ø6,3", "", 0.06, 0, false}},
        {9, {"Rail de meubles bas", "", 4.0, 0, true}},
        {15, {"Équerre anti-basculement + cheville", "", 0.8, 0, false}},
        {16, {"Dispositifs de verrouillage de coulisse invisible (paire)", "", 6.0, 0, false}},
        {20, {"Tringle ovale de penderie", "", 6.5, 0, true}},
        {22, {"Lamelle d'assemblage n° 20", "", 0.05, 0.15, false}},
        {24, {"Lamelle d'assemblage n° 0", "", 0.03, 0.15, false}},
        {26, {"Ferrure d'assemblage d'angle à encastrer", "", 1.6, 0.3, false}},
        {31, {"Ruban lumineux", "", 9.0, 0, true}},
        {34, {"Poussoir d'ouverture (pousse-lâche)", "", 4.5, 0, false}},
    };
    // Subtracting one turns the position back into an index. The size asserted above keeps
    // position 34, the last one, inside the list.
    for (const auto& [position, expected] : rows) EXPECT_EQ(accessories[position - 1], expected) << position;
}

// What the written form shows: no `purchase_spec` anywhere, a placement
// rule only on the dowels, a `beyond_middle` only on the cam lock's third drilling.
TEST(DefaultHardwareLibrary, OptionalMembersOnlyWhereTheCatalogueSetsThem) {
    const HardwareLibrary library = default_hardware_library();
    std::vector<std::string> specs;
    for (const FastenerDef& r : library.fasteners) specs.push_back(r.purchase_spec);
    for (const HingeDef& r : library.hinges) specs.push_back(r.purchase_spec);
    for (const ShelfPinDef& r : library.shelf_pins) specs.push_back(r.purchase_spec);
    for (const RunnerDef& r : library.runners) specs.push_back(r.purchase_spec);
    for (const SlidingDef& r : library.sliding) specs.push_back(r.purchase_spec);
    for (const AccessoryDef& r : library.accessories) specs.push_back(r.purchase_spec);
    for (const std::string& spec : specs) EXPECT_EQ(spec, "");

    // What is found is collected and compared once at the end, so an unexpected entry fails the
    // test just as a missing one does.
    std::vector<std::string> with_rule;
    std::vector<std::pair<std::size_t, std::size_t>> with_beyond_middle;
    for (std::size_t f = 0; f < library.fasteners.size(); ++f) {
        if (library.fasteners[f].rule) with_rule.push_back(library.fasteners[f].name);
        for (std::size_t o = 0; o < library.fasteners[f].ops.size(); ++o) {
            // `std::get_if` gives null when the drilling holds another alternative of the variant,
            // so the pointer is tested before `beyond_middle` is read. That member is optional and
            // its presence is what counts here: a stored 0 would be recorded too.
            const auto* hole = std::get_if<FastenerOp::NonPriorityFace>(&library.fasteners[f].ops[o].value);
            if (hole != nullptr && hole->beyond_middle) with_beyond_middle.emplace_back(f, o);
        }
    }
    EXPECT_EQ(with_rule, std::vector<std::string>{"Tourillons Ø8×30"});
    // Both numbers count from zero: fastener 1 is the cam lock and drilling 2 its third one,
    // written as `butting_face_hole(15, 13, 34, 4.5)` in the first test.
    EXPECT_EQ(with_beyond_middle, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 2}}));
}

// Names are translation keys: each must be a French source text of the main table.
TEST(DefaultHardwareLibrary, EveryNameIsATranslationKey) {
    const HardwareLibrary library = default_hardware_library();
    std::vector<std::string> names;
    for (const FastenerDef& r : library.fasteners) names.push_back(r.name);
    for (const HingeDef& r : library.hinges) names.push_back(r.name);
    for (const ShelfPinDef& r : library.shelf_pins) names.push_back(r.name);
    for (const RunnerDef& r : library.runners) names.push_back(r.name);
    for (const AccessoryDef& r : library.accessories) names.push_back(r.name);
    // A failed expectation does not stop the loop, so a single run lists each name that has no
    // translation entry.
    for (const std::string& name : names) EXPECT_TRUE(is_main_translation_key(name)) << name;
}

TEST(DefaultHardwareLibrary, EachCallIsANewLibrary) {
    HardwareLibrary first = default_hardware_library();
    const HardwareLibrary second = default_hardware_library();
    EXPECT_EQ(first, second);

    // The edits reach different depths: a vector inside a fastener, a number inside a hinge, the
    // length of a list and a threshold.
    first.fasteners[0].ops.clear();
    first.hinges[0].cup_depth = 12.5;
    first.accessories.pop_back();
    first.seuils_fixation.anti_basculement = 1;
    // One detected edit is enough for this to pass; it does not show that each of the four is
    // noticed on its own.
    EXPECT_NE(first, second);
    // A call made after the edits still gives the original catalogue, so callers may change the
    // library they receive.
    EXPECT_EQ(default_hardware_library(), second);
}

}  // namespace
}  // namespace vq
