/*
 * Checks the functions that change or summarise a cabinet, its zones, fronts, drawers and
 * materials, with no window or toolkit context. A test builds a plain value, calls an edit on it
 * as a tick box or a choice of kind would, then compares the changed fields. Many tests follow the
 * same path: switch an option on, alter its value, switch it off and on again, and see whether the
 * altered value was kept or replaced by the default. Zone edits share a counter of ids, which the
 * caller owns and the edit advances. Tests that compare translated texts mostly set the language
 * first, through an override that lasts as long as its scope.
 */
#include <gtest/gtest.h>

#include "app/ui/inspector_edits.h"
#include "app/ui/inspector_test_cabinets.h"
#include "format/language.h"
#include "model/zone_json.h"

namespace inspector_edits_test {

using namespace vq;

// The figures are chosen so that each deduction shows: height 870 less the plinth's 150 gives a
// carcass of 720, and depth 580 less the recess of 20 gives 560. Tests below rely on these numbers
// and on the root zone being an undivided compartment with id 1.
Cabinet plain_cabinet() {
    Cabinet cabinet = test::inspector_cabinet(1, "Bas 60", 600, 870, 580);
    cabinet.plinth_elevation = 150;
    cabinet.front_recess = 20;
    return cabinet;
}

// Fields that are not set here keep the defaults of the type, so a test that depends on another
// field has to set it itself.
PanelMaterial panel(std::string name, double thickness, bool excluded = false) {
    PanelMaterial material;
    material.name = std::move(name);
    material.thickness = thickness;
    material.excluded = excluded;
    return material;
}

// Both helpers return a reference into the zone, which must not be used once the zone's content
// has been replaced, as a split does. std::get throws when the zone holds the other kind, which
// fails the test.
Leaf& leaf_of(Zone& zone) { return std::get<Leaf>(zone.content); }
Split& split_of(Zone& zone) { return std::get<Split>(zone.content); }

// Choosing the kind a back already has must leave its figures alone, while choosing another kind
// writes that kind's defaults.
TEST(BackKind, SwitchingStartsFromTheDefaultsAndKeepsTheDataOfTheSameKind) {
    BackStyle back{BackStyle::None{}};
    choose_back_kind(back, BackKind::Grooved);
    EXPECT_EQ(back, (BackStyle{BackStyle::Grooved{.setback = 10, .groove_play = 0.5, .overlap = 10,
                                                   .from_material = true}}));
    // 12 differs from the default 10, so a needless reset by the next call would show.
    std::get<BackStyle::Grooved>(back.value).setback = 12;
    choose_back_kind(back, BackKind::Grooved);
    EXPECT_EQ(std::get<BackStyle::Grooved>(back.value).setback, 12);

    choose_back_kind(back, BackKind::Rebated);
    EXPECT_EQ(back, (BackStyle{BackStyle::Rebated{.rebate_depth = 10, .play = 0.5}}));
    choose_back_kind(back, BackKind::Grooved);  // away and back: the defaults again
    EXPECT_EQ(std::get<BackStyle::Grooved>(back.value).setback, 10);
    choose_back_kind(back, BackKind::Applied);
    EXPECT_EQ(back_kind(back), BackKind::Applied);
}

// The depth of a groove is its overlap plus the play: a shown depth of 8 with a play of 0.5 is
// stored as an overlap of 7.5, and a depth of 9 as 8.5. Unticking therefore leaves the depth on
// display as it was.
TEST(GrooveDepth, UntickingTheMaterialStartsFromTheShownDepth) {
    BackStyle::Grooved groove{.setback = 10, .groove_play = 0.5, .overlap = 10, .from_material = true};
    set_groove_from_material(groove, false, 8);
    EXPECT_FALSE(groove.from_material);
    EXPECT_DOUBLE_EQ(groove.overlap, 7.5);
    EXPECT_DOUBLE_EQ(groove_depth(groove), 8);
    set_groove_depth(groove, 9);
    EXPECT_DOUBLE_EQ(groove.overlap, 8.5);
}

// The recess of 20 is taken off the depth of 580 in two cases: a front is reserved, or a
// compartment has one. Each is tried without the other, so neither can hide a failure of the
// other.
TEST(CarcassSummary, TheRecessCountsWithFrontsOrWhenReserved) {
    const LanguageOverride french(Language::French);
    Cabinet cabinet = plain_cabinet();
    EXPECT_EQ(carcass_summary(cabinet), "Caisson : 600 × 720 × 580 mm");
    cabinet.reserve_front = true;
    EXPECT_EQ(carcass_summary(cabinet), "Caisson : 600 × 720 × 560 mm");
    // The reservation is taken back first, so that the door alone accounts for the 560 that
    // follows.
    cabinet.reserve_front = false;
    leaf_of(cabinet.root).front.value = default_door();
    EXPECT_DOUBLE_EQ(carcass_size(cabinet).depth, 560);
    // The door is still in the root compartment here, yet the depth returns to 580, because the
    // corner is declared without doors.
    cabinet.corner = CornerSpec{.depth_a = 580, .depth_b = 580, .mobile_shelves = 1, .doors = false};
    EXPECT_DOUBLE_EQ(carcass_size(cabinet).depth, 580);  // a corner's doors decide
    cabinet.corner.reset();
    // A width with three decimals shows the rounding to two and the French decimal comma; whole
    // figures such as 720 are written without decimals.
    cabinet.width = 600.255;
    EXPECT_EQ(carcass_summary(cabinet), "Caisson : 600,26 × 720 × 560 mm");
}

// The low side starts at 60 % of the height: 2000 gives 1200 and 100 gives 60. For a height of 200
// that would be 120, below the plinth's 150, and the expected value is 199, 1 mm under the full
// height.
TEST(SlopedRoof, TickingGivesTheDefaultLowSideAndHeight) {
    struct Case {
        double height, plinth, low;
    };
    for (const Case c : {Case{2000, 100, 1200}, Case{200, 150, 199}, Case{100, 0, 60}}) {
        Cabinet cabinet = plain_cabinet();
        cabinet.height = c.height;
        cabinet.plinth_elevation = c.plinth;
        set_sloped_roof(cabinet, true);
        const auto* slope = std::get_if<Roof::Slope>(&cabinet.roof.value);
        // Stops the test here when the roof is not a slope, before the pointer is read.
        ASSERT_NE(slope, nullptr);
        EXPECT_EQ(slope->low, RoofLowSide::Left);
        EXPECT_DOUBLE_EQ(slope->low_height, c.low) << c.height;
        set_sloped_roof(cabinet, false);
        EXPECT_TRUE(std::holds_alternative<Roof::Flat>(cabinet.roof.value));
    }
}

// Ticking copies the cabinet's depth, here 560, to both arms of the corner and changes the back to
// an applied one. The change of back outlives the corner.
TEST(Corner, TickingSetsTheDefaultsAndAnAppliedBack) {
    Cabinet cabinet = plain_cabinet();
    cabinet.depth = 560;
    set_corner(cabinet, true);
    ASSERT_TRUE(cabinet.corner);
    EXPECT_EQ(*cabinet.corner,
              (CornerSpec{.depth_a = 560, .depth_b = 560, .mobile_shelves = 1, .doors = true, .diagonal = false}));
    EXPECT_EQ(back_kind(cabinet.back), BackKind::Applied);
    set_corner(cabinet, false);
    EXPECT_FALSE(cabinet.corner);
    EXPECT_EQ(back_kind(cabinet.back), BackKind::Applied);  // not undone by unticking

    // A cabinet without a back is the exception: ticking the corner does not give it one.
    Cabinet bare = plain_cabinet();
    bare.back.value = BackStyle::None{};
    set_corner(bare, true);
    EXPECT_EQ(back_kind(bare.back), BackKind::None);
}

// The bottom proposed is the panel nearest to 10 mm, and the back's material when the library has
// nothing near enough. The other two materials follow rules of their own, tried at the end.
TEST(MaterialProposals, UntickingAutomaticProposesFromTheLibrary) {
    MaterialStyle materials;
    materials.body = "Chêne 19mm";
    materials.back = "Fond 8mm";
    materials.drawer_inner = "Blanc 19mm";
    // 8 and 12 mm are both 2 mm from 10: the first in library order wins;
    // an excluded panel is never proposed.
    const std::vector<PanelMaterial> first_8{panel("Verre 10mm", 10, true), panel("Huit", 8), panel("Douze", 12)};
    set_drawer_bottom_automatic(materials, false, first_8);
    EXPECT_EQ(materials.drawer_bottom, "Huit");
    set_drawer_bottom_automatic(materials, true, first_8);
    EXPECT_FALSE(materials.drawer_bottom);
    // The same two panels in the reverse order, to show that the tie is settled by position and
    // not by the smaller thickness.
    const std::vector<PanelMaterial> first_12{panel("Douze", 12), panel("Huit", 8)};
    set_drawer_bottom_automatic(materials, false, first_12);
    EXPECT_EQ(materials.drawer_bottom, "Douze");
    // Cleared by hand before each further library, so that the proposal starts from an unset
    // material and not from the previous answer.
    materials.drawer_bottom.reset();
    // 16 mm is 6 mm away from 10 and 19 mm is 9 mm away: neither is taken, and the name comes from
    // the back's material instead.
    const std::vector<PanelMaterial> thick{panel("Seize", 16), panel("Dix-neuf", 19)};
    set_drawer_bottom_automatic(materials, false, thick);
    EXPECT_EQ(materials.drawer_bottom, "Fond 8mm");
    materials.drawer_bottom.reset();
    // The exact 10 mm comes second, so a smaller distance wins over an earlier place in the
    // library.
    const std::vector<PanelMaterial> named{panel("Huit", 8), panel("Mélaminé blanc 10mm", 10)};
    set_drawer_bottom_automatic(materials, false, named);
    EXPECT_EQ(materials.drawer_bottom, "Mélaminé blanc 10mm");

    // The 16 mm panel is chosen although the 19 mm one is listed first and bears the very name of
    // the inner material.
    const std::vector<PanelMaterial> decors{panel("Blanc 19mm", 19), panel("Blanc 16mm", 16)};
    set_drawer_box_automatic(materials, false, decors);
    EXPECT_EQ(materials.drawer_box, "Blanc 16mm");

    // Unticking writes the body's present name into the shelves, as a starting value to edit;
    // ticking again empties the field.
    set_shelves_like_body(materials, false);
    EXPECT_EQ(materials.shelves, "Chêne 19mm");
    materials.body = "Noyer 19mm";  // the copy does not follow the body
    EXPECT_EQ(materials.shelves, "Chêne 19mm");
    set_shelves_like_body(materials, true);
    EXPECT_FALSE(materials.shelves);
}

TEST(SidePlay, TickingStartsFromTheProjectValue) {
    SeparatorStyle separators;
    set_own_side_play(separators, true, 1.5);
    EXPECT_EQ(separators.mobile_side_play, 1.5);
    *separators.mobile_side_play = 3;
    set_own_side_play(separators, false, 1.5);
    EXPECT_FALSE(separators.mobile_side_play);
    set_own_side_play(separators, true, 1.5);
    EXPECT_EQ(separators.mobile_side_play, 1.5);
    EXPECT_EQ(shelf_load_per_metre(ShelfLoad::Dishes), 30);
}

// One front is taken through the kinds in turn, so each set of defaults is also seen to replace
// what the kind before it left.
TEST(FrontKind, EachKindStartsFromItsDefaults) {
    LeafFront front;
    choose_front_kind(front, FrontKind::Door);
    // Copied, since the next choice of kind replaces the content that a reference would point
    // into.
    const Door door = std::get<Door>(front.value);
    EXPECT_FALSE(door.double_door);
    EXPECT_EQ(door.mount, DoorMount::Overlay);
    EXPECT_EQ(door.hinge_side, HingeSide::Right);
    // These are optional values, so the test is that they are unset; one holding an empty text
    // would count as set and fail.
    EXPECT_FALSE(door.material || door.hinge || door.handle);

    choose_front_kind(front, FrontKind::Sliding);
    EXPECT_EQ(std::get<Sliding>(front.value), (Sliding{.panels = 2, .overlap = 20, .material = {}, .track = {}}));

    choose_front_kind(front, FrontKind::Drawers);
    // A reference is enough here, as it is last read before the next choice of kind.
    const auto& drawers = std::get<std::vector<Drawer>>(front.value);
    ASSERT_EQ(drawers.size(), 2u);
    for (const Drawer& drawer : drawers) {
        EXPECT_EQ(drawer.system, (DrawerSystem{DrawerSystem::Prefab{450, 79, 60}}));
        EXPECT_FALSE(drawer.front_height || drawer.slide_system || drawer.box_height || drawer.slide_length ||
                     drawer.handle);
    }
    choose_front_kind(front, FrontKind::Open);
    EXPECT_EQ(front_kind(front), FrontKind::Open);
}

// The door starts with non-default values in every field, so that anything carried over through
// the drawers would show against the default door.
TEST(FrontKind, DoorThenDrawersThenDoorGivesTheDefaultDoor) {
    LeafFront front;
    front.value = Door{.double_door = true, .mount = DoorMount::Inset, .hinge_side = HingeSide::Left,
                       .material = "Chêne", .hinge = "Charnière 155°", .handle = ""};
    choose_front_kind(front, FrontKind::Door);  // the same kind keeps the door
    EXPECT_TRUE(std::get<Door>(front.value).double_door);
    choose_front_kind(front, FrontKind::Drawers);
    choose_front_kind(front, FrontKind::Door);
    EXPECT_EQ(std::get<Door>(front.value), default_door());
    std::get<Door>(front.value).handle = "Bouton";
    choose_front_kind(front, FrontKind::Drawers);
    // One drawer is left out of the default two; a list filled afresh by the next call would have
    // two again.
    std::get<std::vector<Drawer>>(front.value).pop_back();
    choose_front_kind(front, FrontKind::Drawers);  // drawers kept
    EXPECT_EQ(std::get<std::vector<Drawer>>(front.value).size(), 1u);
}

// Splitting zone 3 in three with the counter at 4 gives the parts ids 4, 5 and 6 and leaves the
// counter at 7. The zone keeps its own id and label, while its door and its two shelves move down
// into the first part.
TEST(SplitZone, TheCompartmentBecomesTheFirstPartAndTheOthersAreEmpty) {
    const LanguageOverride french(Language::French);
    Cabinet cabinet = plain_cabinet();
    cabinet.root.id = 3;
    leaf_of(cabinet.root).front.value = default_door();
    leaf_of(cabinet.root).mobile_shelves = 2;
    std::uint32_t next = 4;
    ASSERT_TRUE(split_zone(cabinet.root, 3, SplitAxis::SideBySide, 3, next));
    EXPECT_EQ(next, 7u);
    EXPECT_EQ(cabinet.root.id, 3u);
    EXPECT_EQ(cabinet.root.label, "Intérieur");
    const Split& split = split_of(cabinet.root);
    EXPECT_EQ(split.axis, SplitAxis::SideBySide);
    EXPECT_EQ(split.divider_thickness, 0);
    EXPECT_FALSE(split.sliding);
    ASSERT_EQ(split.parts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(split.parts[i].zone.id, 4 + i);
        EXPECT_EQ(split.parts[i].zone.label, "Partie " + std::to_string(4 + i));
        EXPECT_EQ(split.parts[i].size, (PartSize{PartSize::Weight{1.0}}));
    }
    const Leaf& first = std::get<Leaf>(split.parts[0].zone.content);
    EXPECT_EQ(front_kind(first.front), FrontKind::Door);
    EXPECT_EQ(first.mobile_shelves, 2u);
    EXPECT_EQ(std::get<Leaf>(split.parts[2].zone.content), empty_leaf());

    // A division is not split again, nor a zone the tree does not hold.
    EXPECT_FALSE(split_zone(cabinet.root, 3, SplitAxis::Stacked, 2, next));
    // The counter must stay at 7 after both refusals: a refused split uses up no id.
    EXPECT_FALSE(split_zone(cabinet.root, 99, SplitAxis::Stacked, 2, next));
    EXPECT_EQ(next, 7u);
}

// The label is stored as text when the part is made, not translated when shown: it is still "Part
// 11" after the language has changed to French.
TEST(SplitZone, LabelsAreWrittenInTheLanguageOfTheirCreation) {
    Cabinet cabinet = plain_cabinet();
    std::uint32_t next = 11;
    {
        // The inner scope ends this override before the French one begins, so the two do not
        // overlap.
        const LanguageOverride english(Language::English);
        ASSERT_TRUE(split_zone(cabinet.root, 1, SplitAxis::Stacked, 2, next));
    }
    const LanguageOverride french(Language::French);
    EXPECT_EQ(split_of(cabinet.root).parts[0].zone.label, "Part 11");
}

// Each turn splits the first part of the division made just before, so the tree grows one level
// per turn until it reaches the limit.
TEST(SplitZone, RefusesTreesDeeperThanAProjectCanHold) {
    Cabinet cabinet = plain_cabinet();
    std::uint32_t next = 2;
    std::uint32_t deepest = 1;
    for (std::size_t depth = 0; depth < max_zone_split_depth; ++depth) {
        ASSERT_TRUE(split_zone(cabinet.root, deepest, SplitAxis::Stacked, 2, next)) << depth;
        // With the counter at 2, the first split makes zones 2 and 3 and leaves it at 4, so 4 - 2
        // = 2 is the first part; the second makes 4 and 5, and 6 - 2 = 4.
        deepest = next - 2;  // the first part of the new division
    }
    EXPECT_EQ(zone_split_depth(cabinet.root), max_zone_split_depth);
    // A whole copy is compared, so that a split refused halfway, with the tree already changed,
    // would be noticed.
    const Cabinet before = cabinet;
    EXPECT_FALSE(split_zone(cabinet.root, deepest, SplitAxis::Stacked, 2, next));
    EXPECT_EQ(cabinet, before);
}

TEST(Parts, AddMergeAndSizeKinds) {
    const LanguageOverride french(Language::French);
    Split split;
    std::uint32_t next = 10;
    add_part(split, next);
    EXPECT_EQ(next, 11u);
    ASSERT_EQ(split.parts.size(), 1u);
    EXPECT_EQ(split.parts[0].zone.label, "Partie 10");
    EXPECT_EQ(split.parts[0].zone.content, ZoneContent{empty_leaf()});

    // A weight of 2.5 becomes a fixed 300, and going back gives a weight of 1: the earlier weight
    // is not remembered. Choosing "fixed" on a size already fixed keeps its 450.
    PartSize size{PartSize::Weight{2.5}};
    choose_part_size(size, true);
    EXPECT_EQ(size, (PartSize{PartSize::Fixed{300}}));
    std::get<PartSize::Fixed>(size.value).length = 450;
    choose_part_size(size, true);
    EXPECT_EQ(size, (PartSize{PartSize::Fixed{450}}));
    choose_part_size(size, false);
    EXPECT_EQ(size, (PartSize{PartSize::Weight{1}}));

    set_sliding_in_front(split, true);
    // Values set by hand, to show that the doors ticked again are the default ones and not these.
    split.sliding->panels = 3;
    split.sliding->overlap = 5;
    set_sliding_in_front(split, false);
    EXPECT_FALSE(split.sliding);
    set_sliding_in_front(split, true);
    EXPECT_EQ(*split.sliding, default_sliding());

    // Merging drops all the parts with whatever they hold and leaves one empty compartment under
    // the zone's own id and label.
    Zone zone{7, "Haut", split};
    merge_zone(zone);
    EXPECT_EQ(zone.id, 7u);
    EXPECT_EQ(zone.label, "Haut");
    EXPECT_EQ(zone.content, ZoneContent{empty_leaf()});
}

// The first split gives zone 1 the parts 2 and 3, the second gives zone 3 the parts 4 and 5, so
// the way to 5 is 1, 3, 5. An id the tree lacks gives an empty path. The word for a zone follows
// its axis, or says that it is not divided.
TEST(ZonePath, FromTheRootDownToTheZone) {
    Cabinet cabinet = plain_cabinet();
    std::uint32_t next = 2;
    ASSERT_TRUE(split_zone(cabinet.root, 1, SplitAxis::Stacked, 2, next));
    ASSERT_TRUE(split_zone(cabinet.root, 3, SplitAxis::SideBySide, 2, next));
    const auto path = zone_path(cabinet.root, 5);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0]->id, 1u);
    EXPECT_EQ(path[1]->id, 3u);
    EXPECT_EQ(path[2]->id, 5u);
    EXPECT_EQ(zone_kind_word(*path[0]), "niveaux");
    EXPECT_EQ(zone_kind_word(*path[1]), "colonnes");
    EXPECT_EQ(zone_kind_word(*path[2]), "compartiment");
    EXPECT_TRUE(zone_path(cabinet.root, 42).empty());
    EXPECT_FALSE(zone_exists(cabinet, 42));
    EXPECT_TRUE(zone_exists(cabinet, 1));
}

// An unset optional means automatic or absent. Each switch fills in a fixed start, 300 for the
// shelf depth and 1700 for the rail height, whatever value was there before.
TEST(CompartmentInterior, SwitchesStartFromFixedValues) {
    Leaf leaf;
    set_own_shelf_depth(leaf, true);
    EXPECT_EQ(leaf.shelf_depth, 300.0);
    set_own_shelf_depth(leaf, false);
    EXPECT_FALSE(leaf.shelf_depth);

    set_hanging_rail(leaf, true);
    ASSERT_TRUE(leaf.rail);
    EXPECT_EQ(*leaf.rail, HangingRail{});
    set_rail_height_fixed(*leaf.rail, true);
    EXPECT_EQ(leaf.rail->height, 1700.0);
    *leaf.rail->height = 1850;
    // Marks the rail, so that the last comparison fails if removing and adding the rail brings the
    // old one back.
    leaf.rail->double_rail = true;
    set_rail_height_fixed(*leaf.rail, false);
    set_rail_height_fixed(*leaf.rail, true);
    EXPECT_EQ(leaf.rail->height, 1700.0);
    set_hanging_rail(leaf, false);
    set_hanging_rail(leaf, true);
    EXPECT_EQ(*leaf.rail, HangingRail{});
}

// A change of box kind replaces the whole system with that kind's defaults and drops the named
// slide system, which belonged to the old kind. The front's height and the handle do not depend on
// the box and stay.
TEST(Drawers, KindSwitchAndAutomaticValues) {
    Drawer drawer = default_drawer_list().front();
    drawer.slide_system = "Coffre métal préfabriqué";
    // An empty handle is a set value, distinct from an unset one, and has to come through the
    // switch as it is.
    drawer.handle = "";
    drawer.front_height = 200;
    switch_drawer_kind(drawer);
    EXPECT_EQ(drawer.system, (DrawerSystem{DrawerSystem::Built{16, 8, 120, 10}}));
    EXPECT_FALSE(drawer.slide_system);
    EXPECT_EQ(drawer.front_height, 200.0);
    EXPECT_EQ(drawer.handle, "");
    switch_drawer_kind(drawer);
    EXPECT_EQ(drawer.system, (DrawerSystem{DrawerSystem::Prefab{450, 79, 60}}));

    Drawer automatic = default_drawer_list().front();
    set_drawer_auto_height(automatic, false);
    EXPECT_EQ(automatic.front_height, 180.0);
    *automatic.front_height = 300;
    // Back to automatic and out again: the height starts from 180 once more, not from the 300 set
    // in between.
    set_drawer_auto_height(automatic, true);
    set_drawer_auto_height(automatic, false);
    EXPECT_EQ(automatic.front_height, 180.0);
    set_drawer_auto_slide(automatic, false);
    EXPECT_EQ(automatic.slide_length, 450.0);
    set_drawer_auto_box(automatic, false);
    EXPECT_EQ(automatic.box_height, 120.0);
}

// Drawers are listed from the bottom up, so the first of the list is the one freed to take the
// remaining height. With one front already free the call changes nothing, and an empty list is
// accepted.
TEST(Drawers, SpreadTheRestFreesTheBottomFrontOnlyWhenAllAreFixed) {
    std::vector<Drawer> drawers(3, default_drawer_list().front());
    for (Drawer& d : drawers) d.front_height = 150;
    spread_drawer_rest(drawers);
    EXPECT_FALSE(drawers[0].front_height);
    EXPECT_EQ(drawers[1].front_height, 150.0);
    const auto before = drawers;
    spread_drawer_rest(drawers);
    EXPECT_EQ(drawers, before);
    std::vector<Drawer> none;
    spread_drawer_rest(none);
    EXPECT_TRUE(none.empty());
}

// A layout is applied by its position in this list of labels, so the order matters as much as the
// wording. The label reads from the top, 150 / 250 / 400, while the drawers are stored from the
// bottom: unset, 250, 150. The bottom front is left unset to take the rest.
TEST(Drawers, ReadyMadeLayoutsSetCountAndHeightsFromTheBottom) {
    ASSERT_EQ(drawer_layout_labels(),
              (std::vector<std::string_view>{"Casserolier 150 / 250 / 400", "3 tiroirs égaux", "4 tiroirs dégressifs"}));
    std::vector<Drawer> drawers = default_drawer_list();
    // Only the top one of the two default drawers is changed, so the kind of the added third tells
    // which drawer it was copied from.
    switch_drawer_kind(drawers[1]);
    apply_drawer_layout(drawers, 0);
    ASSERT_EQ(drawers.size(), 3u);
    EXPECT_FALSE(drawers[0].front_height);
    EXPECT_EQ(drawers[1].front_height, 250.0);
    EXPECT_EQ(drawers[2].front_height, 150.0);
    EXPECT_TRUE(std::holds_alternative<DrawerSystem::Built>(drawers[2].system.value));  // a copy of the top one

    // A longer list is cut to the layout's count, and fronts made equal are all left automatic.
    std::vector<Drawer> five(5, default_drawer_list().front());
    apply_drawer_layout(five, 1);
    ASSERT_EQ(five.size(), 3u);
    for (const Drawer& d : five) EXPECT_FALSE(d.front_height);

    apply_drawer_layout(five, 2);
    ASSERT_EQ(five.size(), 4u);
    EXPECT_FALSE(five[0].front_height);
    EXPECT_EQ(five[1].front_height, 220.0);
    EXPECT_EQ(five[2].front_height, 180.0);
    EXPECT_EQ(five[3].front_height, 140.0);
}

// The flag of a system says whether it goes with prefabricated boxes. The name set on the drawer
// is looked up first; when it is unset or not in the list, the first system of the drawer's box
// kind is used.
TEST(Drawers, TheLoadLineFollowsTheNamedSystemOrTheFirstOfTheBoxKind) {
    const std::vector<DrawerSystemChoice> systems{{"Bois", false, 20.0}, {"Métal A", true, 30.0},
                                                  {"Métal B", true, std::nullopt}};
    Drawer drawer = default_drawer_list().front();
    EXPECT_EQ(effective_drawer_system(drawer, systems)->name, "Métal A");
    drawer.slide_system = "Métal B";
    EXPECT_EQ(effective_drawer_system(drawer, systems)->name, "Métal B");
    drawer.slide_system = "Disparu";
    EXPECT_EQ(effective_drawer_system(drawer, systems)->name, "Métal A");
    // The switch clears the unknown name and makes the box a built one, so the wooden system now
    // answers. With no systems at all the result is a null pointer, which a caller must check for.
    switch_drawer_kind(drawer);
    EXPECT_EQ(effective_drawer_system(drawer, systems)->name, "Bois");
    EXPECT_EQ(effective_drawer_system(drawer, std::span<const DrawerSystemChoice>{}), nullptr);
}

// The two screws differ in their name by the diameter alone, yet the Ø4×35 one is left out and the
// Ø5×35 one stays: the filter looks at more than the opening words. The metal box sides are left
// out too.
TEST(FittingNames, DrawerBoxArticlesAreNeverOfferedAsFasteners) {
    HardwareLibrary hardware;
    hardware.fasteners.resize(3);
    hardware.fasteners[0].name = "Vis de coffre de tiroir Ø4×35";
    hardware.fasteners[1].name = "Vis de coffre de tiroir Ø5×35";
    hardware.fasteners[2].name = "Côtés de coffre métal (paire)";
    hardware.hinges.resize(1);
    hardware.hinges[0].name = "Charnière 110°";
    const FittingNames names = fitting_names(hardware);
    EXPECT_EQ(names.fasteners, std::vector<std::string>{"Vis de coffre de tiroir Ø5×35"});
    EXPECT_EQ(names.hinges, std::vector<std::string>{"Charnière 110°"});
    EXPECT_TRUE(names.shelf_pins.empty());
}

// Listing for an object keeps the findings that carry its id; listing for no object returns all
// five, with the one that is about nothing. The title counts by level, gravest first, and leaves
// out a level with no finding.
TEST(ProblemCards, ListTitleAndOpenState) {
    const LanguageOverride french(Language::French);
    const auto finding = [](BilanLevel level, std::optional<std::uint32_t> item) {
        BilanFinding f;
        f.level = level;
        f.object_id = item;
        return f;
    };
    std::vector<BilanFinding> findings{finding(BilanLevel::Warning, 1), finding(BilanLevel::Info, 1),
                                       finding(BilanLevel::Warning, 1), finding(BilanLevel::Error, 2),
                                       finding(BilanLevel::Info, std::nullopt)};
    const auto of_one = listed_findings(findings, 1u);
    ASSERT_EQ(of_one.size(), 3u);
    EXPECT_EQ(problem_cards_title(of_one), "Problèmes détectés   ⚠ 2  ℹ 1");
    EXPECT_TRUE(problem_cards_open_by_default(of_one));
    EXPECT_TRUE(listed_findings(findings, 7u).empty());
    EXPECT_EQ(listed_findings(findings, std::nullopt).size(), 5u);

    // Three findings open the cards and five warnings leave them closed, but a single error among
    // six opens them again.
    std::vector<BilanFinding> five(5, finding(BilanLevel::Warning, 1));
    auto listed = listed_findings(five, 1u);
    EXPECT_FALSE(problem_cards_open_by_default(listed));
    five.push_back(finding(BilanLevel::Error, 1));
    // Listed anew, since the earlier result was made from the five warnings, before the error was
    // added.
    listed = listed_findings(five, 1u);
    EXPECT_TRUE(problem_cards_open_by_default(listed));
    EXPECT_EQ(problem_cards_title(listed), "Problèmes détectés   ✖ 1  ⚠ 5");
}

}  // namespace inspector_edits_test
