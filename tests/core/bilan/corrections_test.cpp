// The corrections that design findings propose, applied to a project.

#include <gtest/gtest.h>

#include "../room/placement_fixtures.h"
#include "bilan/corrections.h"

namespace vq {
namespace corrections_test {

using namespace placement_fixtures;

// Differs from zone number 1, the default that apply() passes, so swapping the item and zone
// arguments would find no cabinet.
constexpr std::uint32_t cabinet_id = 7;

// The content is moved into the root zone, node 1, in place of what base_unit put there. The
// library comes along because some corrections look for a panel in it.
Project one_cabinet(ZoneContent content) {
    Project p;
    p.library = kitchen_library();
    Cabinet c = base_unit(cabinet_id, "Bas", 0);
    c.root.content = std::move(content);
    p.cabinets = {c};
    return p;
}

// The hinge side is set explicitly so that ReverseOpening has a known start: Left becomes Right,
// then Left again.
Leaf door_leaf(bool double_door = false) {
    Leaf leaf;
    Door door;
    door.double_door = double_door;
    door.hinge_side = HingeSide::Left;
    leaf.front.value = door;
    return leaf;
}

// Both std::get calls throw std::bad_variant_access if the root is no longer a leaf or its front
// no longer a door, which fails the test. The reference points into the project, so the tests call
// this again after each correction instead of keeping it.
const Door& root_door(const Project& p) {
    return std::get<Door>(std::get<Leaf>(p.cabinets[0].root.content).front.value);
}

// Sends a correction that has no parameters beyond its kind; tests that need byte, value1 or
// value2 call apply_bilan_fix themselves. The defaults address cabinet 7 and its root zone.
bool apply(Project& p, FixAction kind, std::optional<std::uint32_t> item = cabinet_id,
           std::optional<std::uint32_t> zone = 1) {
    return apply_bilan_fix(p, item, zone, BilanFix{.kind = kind});
}

TEST(CorrectionsCompartment, DoorsSplitAndReverseOnce) {
    Project p = one_cabinet(door_leaf());
    // A door correction needs a cabinet and a zone that both exist: no zone, zone 99 and cabinet 8
    // are refused. The door must stay single through these calls, since the SplitDoor further down
    // expects to succeed.
    EXPECT_FALSE(apply(p, FixAction::SplitDoor, cabinet_id, std::nullopt));
    EXPECT_FALSE(apply(p, FixAction::SplitDoor, cabinet_id, 99));
    EXPECT_FALSE(apply(p, FixAction::SplitDoor, cabinet_id + 1));
    EXPECT_TRUE(apply(p, FixAction::ReverseOpening));
    EXPECT_EQ(root_door(p).hinge_side, HingeSide::Right);
    EXPECT_TRUE(apply(p, FixAction::ReverseOpening));
    EXPECT_EQ(root_door(p).hinge_side, HingeSide::Left);
    EXPECT_TRUE(apply(p, FixAction::SplitDoor));
    EXPECT_TRUE(root_door(p).double_door);
    // A double door can be neither split again nor reversed. Comparing the whole project with this
    // copy shows that the refused corrections wrote nothing.
    const Project split = p;
    EXPECT_FALSE(apply(p, FixAction::SplitDoor));
    EXPECT_FALSE(apply(p, FixAction::ReverseOpening));
    EXPECT_EQ(p, split);
}

TEST(CorrectionsCompartment, CentreUprightSplitsIntoTwoSingleDoors) {
    Project p = one_cabinet(door_leaf(true));
    p.cabinets[0].root.label = "Niche";
    // ASSERT rather than EXPECT: without the split, the std::get below would throw instead of
    // reporting a plain failure.
    ASSERT_TRUE(apply(p, FixAction::CentreUpright));
    const Split& split = std::get<Split>(p.cabinets[0].root.content);
    EXPECT_EQ(split.axis, SplitAxis::SideBySide);
    EXPECT_EQ(split.divider_thickness, 0);
    ASSERT_EQ(split.parts.size(), 2u);
    // The tree held node 1 only: the new compartments are 2 and 3.
    EXPECT_EQ(split.parts[0].zone.id, 2u);
    EXPECT_EQ(split.parts[1].zone.id, 3u);
    EXPECT_EQ(split.parts[1].zone.label, "Niche 2");
    for (const Part& part : split.parts) {
        // Equal weights let the two compartments share the width evenly, without a fixed size in
        // millimetres.
        EXPECT_EQ(part.size.value, (PartSize{PartSize::Weight{1.0}}.value));
        EXPECT_FALSE(std::get<Door>(std::get<Leaf>(part.zone.content).front.value).double_door);
    }
    // Now a side-by-side split: refused.
    EXPECT_FALSE(apply(p, FixAction::CentreUpright));

    // A front made of drawers has no door to halve, so the upright is refused.
    Leaf drawers;
    drawers.front.value = std::vector<Drawer>{Drawer{}};
    Project with_drawers = one_cabinet(drawers);
    EXPECT_FALSE(apply(with_drawers, FixAction::CentreUpright));
}

TEST(CorrectionsCabinet, FlagsChangeOnce) {
    Project p = one_cabinet(Leaf{});
    // These corrections act on the cabinet as a whole, hence no zone. The second call finds the
    // wanted state already there and returns false, so that a repeat does not count as an edit.
    for (const FixAction kind :
         {FixAction::ShelfStiffener, FixAction::TwoPartBack, FixAction::HorizontalGrain, FixAction::FixedToOtherUnit}) {
        EXPECT_TRUE(apply(p, kind, cabinet_id, std::nullopt)) << static_cast<int>(kind);
        EXPECT_FALSE(apply(p, kind, cabinet_id, std::nullopt)) << static_cast<int>(kind);
        EXPECT_FALSE(apply(p, kind, 2'000'000 + cabinet_id, std::nullopt)) << static_cast<int>(kind);
    }
    const Cabinet& c = p.cabinets[0];
    EXPECT_TRUE(c.separators.shelf_stiffener);
    EXPECT_TRUE(c.back_split);
    EXPECT_TRUE(c.back_grain_across);
    // The one flag here that ends up off: FixedToOtherUnit clears it, where the other three
    // corrections switch theirs on.
    EXPECT_FALSE(c.fittings.mounting.anti_tip);
}

TEST(CorrectionsCabinet, SlopedTop) {
    struct Case {
        std::int32_t low;
        std::int32_t high;
        bool applies;
        bool sloped;
    };
    // value1 is the low height and value2 the high one. Equal heights set the cabinet to 900
    // without a slope, a difference of 1 mm is enough to make one, and 200 / 299 is refused.
    for (const Case c : {Case{900, 900, true, false}, Case{900, 901, true, true}, Case{200, 299, false, false}}) {
        Project p = one_cabinet(Leaf{});
        const BilanFix fix{.kind = FixAction::SlopedTop, .byte = 1, .value1 = c.low, .value2 = c.high};
        EXPECT_EQ(apply_bilan_fix(p, cabinet_id, std::nullopt, fix), c.applies) << c.high;
        if (!c.applies) continue;
        EXPECT_EQ(p.cabinets[0].height, c.high);
        const auto* slope = std::get_if<Roof::Slope>(&p.cabinets[0].roof.value);
        ASSERT_EQ(slope != nullptr, c.sloped);
        if (slope) {
            EXPECT_EQ(slope->low, RoofLowSide::Right);
            EXPECT_EQ(slope->low_height, 900);
        }
    }
    Project p = one_cabinet(Leaf{});
    // The low side travels as a byte: 1 gave Right above, and 4 is refused.
    EXPECT_FALSE(apply_bilan_fix(p, cabinet_id, std::nullopt,
                                 BilanFix{.kind = FixAction::SlopedTop, .byte = 4, .value1 = 800, .value2 = 900}));
}

TEST(CorrectionsCabinet, ShelvesInAnotherThickness) {
    Project p = one_cabinet(Leaf{});
    // This is the fifth panel. The correction finds it by its thickness and writes its name into
    // materials.shelves; the count still being 5 shows that no panel was added for it.
    p.library.panels.push_back(sheet_material("Mélaminé blanc 22mm", 22));
    const BilanFix fix{.kind = FixAction::ShelfThickness, .value1 = 22};
    EXPECT_TRUE(apply_bilan_fix(p, cabinet_id, std::nullopt, fix));
    EXPECT_EQ(p.cabinets[0].materials.shelves, "Mélaminé blanc 22mm");
    EXPECT_EQ(p.library.panels.size(), 5u);
    EXPECT_FALSE(apply_bilan_fix(p, cabinet_id, std::nullopt, fix));
}

// A board 19 mm thick lying flat, entered by hand, in a material on a 2800 × 2070 sheet,
// without trim or recut.
Project one_board(double length, double width) {
    Project p;
    p.library = kitchen_library();
    // Without trim the full 2800 mm of the sheet is usable; a trim would shift the limits that the
    // cases below rely on.
    p.nesting.trim = 0;
    SimplePanel board;
    board.id = 4;
    board.name = "Tablette";
    board.material = "Mélaminé blanc 19mm";
    board.length = length;
    board.width = width;
    board.thickness = 19;
    // Starting at x = 100 rather than 0 catches pieces placed from the origin instead of from the
    // board.
    board.position = {100, 700, 50};
    p.panels = {board};
    return p;
}

// For 9000 mm, 9000 / 2800 = 3.2 rounds up to 4 pieces of 2250 mm. A board of 2800.4 mm is treated
// as fitting, 3000 × 2100 stays wider than 2070 however its length is cut, and 1e12 mm would need
// about 357 million pieces.
TEST(CorrectionsSplitPanel, PiecesOfEqualLength) {
    struct Case {
        double length;
        double width;
        std::size_t pieces;  // 0: refused
        double piece;
    };
    // U = 2800: n = max(2, ⌈L / 2800⌉), pieces L / n. A size from a damaged file that would make
    // millions of pieces is refused.
    for (const Case c : {Case{4100, 600, 2, 2050}, Case{9000, 600, 4, 2250}, Case{2801, 600, 2, 1400.5},
                         Case{2800.4, 600, 0, 0}, Case{3000, 2100, 0, 0}, Case{1e12, 600, 0, 0}}) {
        Project p = one_board(c.length, c.width);
        // Free items are numbered from 2'000'000, so board 4 is 2'000'004.
        const bool split = apply_bilan_fix(p, 2'000'004u, std::nullopt, BilanFix{.kind = FixAction::SplitPanel});
        EXPECT_EQ(split, c.pieces > 0) << c.length;
        if (!split) {
            EXPECT_EQ(p, one_board(c.length, c.width));
            continue;
        }
        ASSERT_EQ(p.panels.size(), c.pieces);
        for (std::size_t i = 0; i < c.pieces; ++i) {
            const SimplePanel& piece = p.panels[i];
            EXPECT_EQ(piece.id, 1 + i);  // the board is removed first: no id is left in use
            EXPECT_EQ(piece.name, "Tablette (" + std::to_string(i + 1) + "/" + std::to_string(c.pieces) + ")");
            EXPECT_NEAR(piece.length, c.piece, 1e-9);
            // The pieces lie end to end along x: for 9000 mm they begin at 100, 2350, 4600 and
            // 6850.
            EXPECT_NEAR(piece.position.x, 100 + static_cast<double>(i) * c.piece, 1e-9);
            EXPECT_EQ(piece.width, c.width);
        }
    }
    // Not a free item number, or no such board.
    Project p = one_board(4100, 600);
    EXPECT_FALSE(apply_bilan_fix(p, 4u, std::nullopt, BilanFix{.kind = FixAction::SplitPanel}));
    EXPECT_FALSE(apply_bilan_fix(p, 2'000'005u, std::nullopt, BilanFix{.kind = FixAction::SplitPanel}));
}

TEST(CorrectionsProject, FinishesThatPlaceNothingChangeNothing) {
    // No cabinet: no finishing part can be placed. The switch is left as it was, so that
    // nothing changes without an edit to record.
    Project p;
    p.library = kitchen_library();
    const Project before = p;
    EXPECT_FALSE(apply_bilan_fix(p, std::nullopt, std::nullopt, BilanFix{.kind = FixAction::GenerateFinishes}));
    EXPECT_EQ(p, before);
}

TEST(CorrectionsAppliance, HoodMoveAndHeight) {
    struct Case {
        double top_clearance;
        double above;
    };
    // The hob's top clearance brought into 650–750.
    for (const Case c : {Case{500, 650}, Case{800, 750}}) {
        Project p;
        // The hob's top is at 864 + 50 = 914 mm, and the hood is placed from there: a clearance of
        // 500 is raised to 650 and gives 1564, one of 800 is lowered to 750 and gives 1664.
        Appliance hob = appliance(4, ApplianceKind::Hob, "Plaque", 590, 520, 50, {1000, 864, 40});
        hob.clearance.top = c.top_clearance;
        hob.rotation_y_deg = 90;
        // The sink's id 9 is the highest in use, so the hood must take 10, not the 5 that follows
        // the hob's.
        p.appliances = {hob, appliance(9, ApplianceKind::Sink, "Évier", 580, 500, 200, {})};
        ASSERT_TRUE(apply(p, FixAction::AddHood, 3'000'004u, std::nullopt));
        ASSERT_EQ(p.appliances.size(), 3u);
        const Appliance& hood = p.appliances[2];
        EXPECT_EQ(hood.kind, ApplianceKind::Hood);
        EXPECT_EQ(hood.id, 10u);
        EXPECT_EQ(hood.rotation_y_deg, 90);
        EXPECT_NEAR(hood.position.y, 914 + c.above, 1e-9);
        // Not a hob: refused.
        EXPECT_FALSE(apply(p, FixAction::AddHood, 3'000'009u, std::nullopt));
    }

    Project p;
    p.appliances = {appliance(1, ApplianceKind::Sink, "Évier", 580, 500, 200, {10, 712, 50})};
    EXPECT_TRUE(apply_bilan_fix(p, 3'000'001u, std::nullopt,
                                BilanFix{.kind = FixAction::MoveAppliance, .value1 = 3600, .value2 = -5}));
    // value1 is added to x and value2 to z, while y is kept: 10 + 3600 = 3610 and 50 - 5 = 45. The
    // parentheses around the V3 keep its commas from splitting the macro's arguments.
    EXPECT_EQ(p.appliances[0].position, (V3{3610, 712, 45}));
    EXPECT_FALSE(apply_bilan_fix(p, 3'000'002u, std::nullopt, BilanFix{.kind = FixAction::MoveAppliance, .value1 = 1}));
    // A hood with no hob under it.
    p.appliances.push_back(appliance(2, ApplianceKind::Hood, "Hotte", 600, 500, 700, {0, 1500, 0}));
    EXPECT_FALSE(apply_bilan_fix(p, 3'000'002u, std::nullopt, BilanFix{.kind = FixAction::HoodHeight, .value1 = 650}));
}

// No language is set here, so the expected texts need French to be the one in force. The slope
// label puts the high side first although value1 holds the low one, and the move label leaves its
// distances out.
TEST(CorrectionsLabels, ParametersFilledIn) {
    EXPECT_EQ(fix_action_label({.kind = FixAction::ShelfThickness, .value1 = 22}), "Étagères en 22 mm");
    EXPECT_EQ(fix_action_label({.kind = FixAction::HoodHeight, .value1 = 650}), "Hotte à 650 mm");
    EXPECT_EQ(fix_action_label({.kind = FixAction::SlopedTop, .byte = 0, .value1 = 900, .value2 = 1200}),
              "Meuble sous pente 1\u00a0200 / 900 mm");
    EXPECT_EQ(fix_action_label({.kind = FixAction::MoveAppliance, .value1 = -3, .value2 = 4}), "Déplacer l'appareil");
    EXPECT_EQ(roof_low_side_label(RoofLowSide::Back), "Côté bas à l'arrière");
}

}  // namespace corrections_test
}  // namespace vq
