/*
 * Builds single leaf zones and small parts in memory and compares the part bounds, machinings,
 * hardware lines and French messages with values worked out by hand. The interior tests share one
 * path: a Fixture holds the cabinet and the material library, state() makes a fresh BuildState
 * from them, build() runs build_leaf_interior on one zone, and the checks read the parts, rails,
 * hardware and warnings left in that state. A test therefore edits the fixture first and calls
 * state() afterwards. Other tests call the number, sharing, roof and depth helpers directly. Most
 * messages are compared in full, so rewording one breaks its test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "construction/construction_steps.h"
#include "construction/part_making.h"
#include "model/default_catalogue.h"

#include "construction_test_support.h"

namespace vq {
namespace interior_test {

using construction_test_support::panel;

// The id 4 opens part ids such as "4/z1/z3/etagere1", and the depth 519 is the 500 of inner depth
// plus one 19 mm front. The order of the panels matters as well as their names, since a test below
// reaches "Fond 10" as library.panels[3].
struct Fixture {
    Cabinet cabinet;
    MaterialLibrary library;
    Fixture() {
        cabinet.id = 4;
        cabinet.width = 1200;
        cabinet.height = 2600;
        cabinet.depth = 519;
        cabinet.materials.body = "Corps 19";
        cabinet.materials.faces = "Façade 19";
        cabinet.materials.drawer_inner = "Corps 19";
        library.panels = {panel("Corps 19", 19), panel("Façade 19", 19), panel("Boîte 16", 16), panel("Fond 10", 10)};
        library.hardware = default_hardware_library();
    }
    // Sets by hand the thickness and the depth limits a leaf is built within, so a test needs no
    // complete carcass. The rear limit equals the rear clearance, 18 by default: shelves start
    // there, and the rail axis and the drawer depth are reckoned from it.
    BuildState state() {
        BuildState s(cabinet, library, BuildSettings{});
        s.body_thickness = 19;
        s.inner_depth = 500;
        s.rear_clearance = cabinet.separators.fixed_rear_clearance;
        s.rear_limit = s.rear_clearance;
        return s;
    }
};

// The coordinates are the clear inner faces, so a 19 mm side standing at x 0 gives x0 = 19. All
// four borders are carcass panels; a test that needs a shared divider replaces one border
// afterwards.
ZoneSpace carcass_space(double x0, double x1, double y0, double y1) {
    const SpaceBorder c{19, BorderKind::Carcass};
    return {x0, x1, y0, y1, c, c, c, c};
}

// The zone's id, name and path are fixed here and come back in the results: warnings carry zone 3,
// messages say « P » and part ids hold "z1/z3". Results are added to s, so two calls on one state
// accumulate.
void build(BuildState& s, const Leaf& leaf, const ZoneSpace& space) {
    const Zone zone{3, "P", leaf};
    build_leaf_interior(s, zone, leaf, space, "z1/z3");
}

// Keeps the texts in the order they were raised and drops level and zone. Comparing the whole list
// also proves that no further finding came up.
std::vector<std::string> messages(const BuildState& s) {
    std::vector<std::string> out;
    for (const BilanFinding& f : s.warnings) out.push_back(f.message);
    return out;
}

// Corners of the part's bounding box in cabinet axes: x across, y up, z from the back to the
// front. They let a test check a place without knowing how the part's own length and width axes
// lie.
Vec3 low(const BuiltPart& p) { return part_bounds(p).min; }
Vec3 high(const BuiltPart& p) { return part_bounds(p).max; }

TEST(LeafInterior, MobileShelvesShareTheHeight) {
    // 720 high, three 19 mm shelves: gaps (720 − 57) / 4 = 165.75.
    Fixture f;
    BuildState s = f.state();
    Leaf leaf;
    leaf.mobile_shelves = 3;
    build(s, leaf, carcass_space(19, 581, 100, 820));
    ASSERT_EQ(s.parts.size(), 3u);
    // Each bottom lies one shelf and one gap above the last: 100 + 165.75 = 265.75, then 184.75
    // more gives 450.5, then 635.25.
    const std::vector<double> bottoms{265.75, 450.5, 635.25};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(low(s.parts[i])[1], bottoms[i], 1e-9);
        EXPECT_NEAR(high(s.parts[i])[1], bottoms[i] + 19, 1e-9);
        EXPECT_EQ(s.parts[i].id, "4/z1/z3/etagere" + std::to_string(i + 1));
    }
    // Play 1 mm per side (the library's clearance); depth 18 .. 500 − 10.
    EXPECT_EQ(low(s.parts[0]), (Vec3{20, 265.75, 18}));
    EXPECT_EQ(high(s.parts[0])[2], 490);
    // One bay is recorded for the whole zone, not one per shelf.
    ASSERT_EQ(s.shelf_bays.size(), 1u);

    struct Play {
        std::optional<double> stored;
        double x0;
    };
    // A stored side play replaces the library's, within limits: 8 moves the shelf in by only 5 mm
    // (19 + 5 = 24), and −3 counts as 0, which leaves it at 19.
    for (const Play& p : {Play{8, 24}, Play{-3, 19}}) {
        f.cabinet.separators.mobile_side_play = p.stored;
        BuildState t = f.state();
        build(t, leaf, carcass_space(19, 581, 100, 820));
        EXPECT_EQ(low(t.parts[0])[0], p.x0);
    }

    // Four shelves need 4 × 19 = 76 mm before any gap, and the zone is 70 high. None is made,
    // rather than as many as would fit, yet the bay is still recorded.
    BuildState tight = f.state();
    leaf.mobile_shelves = 4;
    build(tight, leaf, carcass_space(19, 581, 100, 170));
    EXPECT_EQ(messages(tight),
              (std::vector<std::string>{"4 étagères ne tiennent pas dans la partie « P » (70.0 mm)."}));
    EXPECT_TRUE(tight.parts.empty());
    EXPECT_EQ(tight.shelf_bays.size(), 1u);

    // A count no cabinet holds is refused even where the space would take it.
    BuildState tall = f.state();
    // 100001 × 19 mm is about 1.9 million mm, far less than the space of 1e12, so the height
    // cannot be what refuses it.
    leaf.mobile_shelves = 100001;
    build(tall, leaf, carcass_space(19, 581, 100, 1e12));
    ASSERT_EQ(tall.warnings.size(), 1u);
    EXPECT_TRUE(tall.warnings[0].message.starts_with("100001 étagères ne tiennent pas")) << tall.warnings[0].message;
    EXPECT_TRUE(tall.parts.empty());
}

TEST(LeafInterior, HangingRails) {
    // Heights are measured from the floor; length and supports are per rail. Without a given
    // height a single rail hangs 60 mm under the zone's top, but no higher than 1700: 1650 − 60 =
    // 1590, while 2100 gives 1700. The double rail has its lower one at 1000 and its upper one at
    // 1620 − 60 = 1560. Past 1000 mm of length a third support is added: 1022 − 19 − 2 = 1001.
    struct Case {
        double x1, y1;
        bool double_rail;
        std::vector<double> heights;
        std::uint32_t length, supports;
    };
    // Zone from x 19; rails 2 mm shorter than the zone.
    const std::vector<Case> cases{
        {819, 1650, false, {1590}, 798, 2},
        {1021, 2100, false, {1700}, 1000, 2},
        {1022, 2100, false, {1700}, 1001, 3},
        {819, 1620, true, {1000, 1560}, 798, 2},
    };
    for (const Case& k : cases) {
        Fixture f;
        BuildState s = f.state();
        Leaf leaf;
        leaf.rail = HangingRail{std::nullopt, k.double_rail};
        build(s, leaf, carcass_space(19, k.x1, 100, k.y1));
        ASSERT_EQ(s.rails.size(), k.heights.size());
        for (std::size_t i = 0; i < k.heights.size(); ++i) {
            EXPECT_EQ(s.rails[i].start[1], k.heights[i]);
            EXPECT_EQ(s.rails[i].id, "4/z1/z3/tringle" + std::to_string(i + 1));
        }
        // The rail's axis halfway between the rear limit 18 and the front 500.
        EXPECT_EQ(s.rails[0].start[2], 259);
        const auto n = static_cast<std::uint32_t>(k.heights.size());
        // The quantity of the rail line is in millimetres, not pieces: two rails of 798 give 1596,
        // with 4 supports.
        EXPECT_EQ(s.hardware, (std::vector<HardwareLine>{{"Tringle ovale de penderie", k.length * n},
                                                         {"Support de tringle", k.supports * n}}));
        // 1560 − 1000 = 560 is under the 600 asked for. This is advice: both rails are still made.
        if (k.double_rail) {
            EXPECT_EQ(messages(s),
                      (std::vector<std::string>{
                          "Penderie double de la partie « P » : 560 mm seulement entre les tringles (600 mm "
                          "au moins pour des chemises)."}));
        }
    }
    Fixture f;
    BuildState s = f.state();
    Leaf leaf;
    leaf.rail = HangingRail{std::nullopt, true};
    // The lower rail at 1000 is just 20 mm above the zone's floor at 980, below the first allowed
    // height 1015 = 980 + 35; the last one is 2040 = 2100 − 60. One rail out of range drops the
    // pair and its hardware.
    build(s, leaf, carcass_space(19, 819, 980, 2100));
    EXPECT_EQ(messages(s), (std::vector<std::string>{"Tringle à 1000 mm du sol hors de la partie « P » (980 à 2100 "
                                                     "mm) : placez-la entre 1015 et 2040 mm."}));
    EXPECT_TRUE(s.rails.empty());
    EXPECT_TRUE(s.hardware.empty());
}

TEST(LeafInterior, ARailHeightOfAnySizeIsWrittenWholeInItsMessage) {
    Fixture f;
    BuildState s = f.state();
    Leaf leaf;
    leaf.rail = HangingRail{-1e300, false};
    build(s, leaf, carcass_space(19, 819, 980, 2100));
    ASSERT_EQ(messages(s).size(), 1u);
    const std::string text = messages(s)[0];
    // The "-1" belongs to the start, so what lies between the two texts is the other 300 of the
    // 301 digits of 1e300. An exponent, a decimal point or a cut text would show in the length or
    // in the digit check.
    const std::string start = "Tringle à -1";
    const std::string end = " mm du sol hors de la partie « P » (980 à 2100 mm) : placez-la entre 1015 et 2040 mm.";
    ASSERT_GT(text.size(), start.size() + end.size());
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    const std::string digits = text.substr(start.size(), text.size() - start.size() - end.size());
    EXPECT_EQ(digits.size(), 300u);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;
}

// 1.25 is exact in binary, so it is a true tie and shows that the half goes up to 1.3 instead of
// to the even digit, 1.2. A value that rounds to zero loses its minus sign. 1e70 is written with
// the digits the double really holds, not with padded zeros.
TEST(FixedNumber, EveryDoubleIsWrittenWithItsDecimals) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1.25, 1, "1.3"},
        {-0.04, 1, "0.0"},
        {701, 1, "701.0"},
        {1e70, 0, "10000000000000000725314363815292351261583744096465219555182101554790400"},
        {-1e22, 2, "-10000000000000000000000.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(fixed_number(c.value, c.decimals), c.text) << c.value;
    // The largest double has 309 digits before the point; the point and two decimals make 312.
    const std::string largest = fixed_number(std::numeric_limits<double>::max(), 2);
    EXPECT_EQ(largest.size(), 312u);
    EXPECT_EQ(largest.substr(largest.size() - 3), ".00");
}

TEST(LeafInterior, HingedDoors) {
    // Each pair in leaves is the left and right x of one door leaf, from left to right.
    struct Case {
        const char* what;
        double x1;
        BorderKind right;
        bool double_door;
        DoorMount mount;
        std::vector<std::pair<double, double>> leaves;
    };
    // Overlay gap 2 around a zone from x 19 between 19 mm carcass sides.
    const std::vector<Case> cases{
        {"carcass both sides", 581, BorderKind::Carcass, false, DoorMount::Overlay, {{2, 598}}},
        {"shared divider on the right", 581, BorderKind::Divider, false, DoorMount::Overlay, {{2, 588.5}}},
        // 19 − 19 + 2 .. 581.3 + 19 − 2: 596.3 becomes 596, each edge 0.15 in.
        {"half millimetres", 581.3, BorderKind::Carcass, false, DoorMount::Overlay, {{2.15, 598.15}}},
        {"pair", 581, BorderKind::Carcass, true, DoorMount::Overlay, {{2, 298.5}, {301.5, 598}}},
        {"inset", 581, BorderKind::Carcass, false, DoorMount::Inset, {{22, 578}}},
    };
    for (const Case& k : cases) {
        Fixture f;
        // In order: 2 mm around an overlay door, 3 mm around an inset one, 3 mm between the two
        // leaves of a pair.
        f.cabinet.doors = DoorStyle{2, 3, 3};
        BuildState s = f.state();
        ZoneSpace space = carcass_space(19, k.x1, 100, 820);
        space.right = {19, k.right};
        Leaf leaf;
        Door door;
        door.double_door = k.double_door;
        door.mount = k.mount;
        door.hinge_side = HingeSide::Right;
        leaf.front.value = door;
        build(s, leaf, space);
        ASSERT_EQ(s.parts.size(), k.leaves.size()) << k.what;
        for (std::size_t i = 0; i < k.leaves.size(); ++i) {
            EXPECT_NEAR(low(s.parts[i])[0], k.leaves[i].first, 1e-9) << k.what;
            EXPECT_NEAR(high(s.parts[i])[0], k.leaves[i].second, 1e-9) << k.what;
            EXPECT_EQ(s.parts[i].role, PartRole::Door);
        }
        // A pair ignores the hinge side chosen above: the left leaf gets 0 and the right leaf 1.
        if (k.double_door) {
            EXPECT_EQ(s.parts[0].hinge_side, 0);
            EXPECT_EQ(s.parts[1].hinge_side, 1);
        }
        if (k.mount == DoorMount::Inset) {
            // The inset door stands in the carcass front (z 481 .. 500) and warns about the setback.
            EXPECT_EQ(high(s.parts[0])[2], 500);
            // The setback asked for equals the door's own 19 mm thickness. The finding does not
            // stop the door, which is made all the same.
            EXPECT_EQ(messages(s),
                      (std::vector<std::string>{"Porte encastrée : étagères et montants doivent être en retrait "
                                                "d'au moins 19 mm à l'avant (retrait actuel 0 mm)."}));
        } else {
            // An overlay door stands before the carcass front: 500 + 19 = 519, the cabinet's full
            // depth.
            EXPECT_EQ(high(s.parts[0])[2], 519);
        }
    }
}

TEST(LeafInterior, DoorsThatCannotBeMadeAndTheSlopedRoof) {
    struct Case {
        const char* what;
        double x1;
        DoorMount mount;
        bool double_door;
        std::string message;
    };
    // The first door's right edge, 24 − 3 = 21, falls left of its left edge, 19 + 3 = 22. The
    // second runs from 19 − 19 + 2 = 2 to 20 + 19 − 2 = 37, hence its 35 mm.
    const std::vector<Case> cases{
        // Inset, 3 mm gaps in a zone 5 wide: 22 .. 21.
        {"inset door in a sliver", 24, DoorMount::Inset, false,
         "La porte n'a pas de dimension positive (partie trop petite pour les espaces)."},
        // Overlay over 19 .. 20: a door 35 wide, less a 40 mm leaf gap.
        {"pair narrower than its gap", 20, DoorMount::Overlay, true,
         "Porte double trop étroite pour le jeu entre vantaux."},
    };
    for (const Case& k : cases) {
        Fixture f;
        f.cabinet.doors = DoorStyle{2, 3, 40};
        // More than the 19 mm an inset door asks for, which keeps the setback warning out of the
        // single message expected.
        f.cabinet.separators.fixed_front_setback = 30;
        BuildState s = f.state();
        Leaf leaf;
        Door door;
        door.mount = k.mount;
        door.double_door = k.double_door;
        leaf.front.value = door;
        build(s, leaf, carcass_space(19, k.x1, 100, 820));
        EXPECT_EQ(messages(s), (std::vector<std::string>{k.message})) << k.what;
        EXPECT_EQ(s.warnings[0].level, BilanLevel::Error) << k.what;
        EXPECT_EQ(s.warnings[0].zone, 3u) << k.what;
        EXPECT_TRUE(s.parts.empty()) << k.what;
    }

    // Under a roof falling to 2000 on the left (rise 600 over 1200), a zone reaching the carcass top is
    // lowered to the underside at its left edge: 2000 + 600 × 19 / 1200 − 19 √1.25; not when it ends
    // under a divider.
    Fixture f;
    f.cabinet.roof.value = Roof::Slope{RoofLowSide::Left, 2000};
    Leaf leaf;
    // The inner back fills the zone's height, so the top of this one part shows where the zone
    // ends.
    leaf.inner_back = true;
    BuildState s = f.state();
    build(s, leaf, carcass_space(19, 581, 100, 2581));
    // With a slope of 600 / 1200 = 0.5, a 19 mm roof panel measures 19 × √(1 + 0.5²) ≈ 21.24 mm
    // upright, which puts the top near 1988.26.
    EXPECT_NEAR(high(s.parts[0])[1], 2009.5 - 19 * std::sqrt(1.25), 1e-9);
    ZoneSpace below = carcass_space(19, 581, 100, 1500);
    below.top = {19, BorderKind::Divider};
    BuildState t = f.state();
    build(t, leaf, below);
    EXPECT_EQ(high(t.parts[0])[1], 1500);
}

TEST(LeafInterior, EmptyZoneGetsNothing) {
    Fixture f;
    BuildState s = f.state();
    Leaf leaf;
    leaf.mobile_shelves = 2;
    leaf.front.value = Door{};
    // x0 = x1 leaves a width of 0. One message stands for the whole leaf: neither the shelves nor
    // the door raises its own.
    build(s, leaf, carcass_space(19, 19, 100, 820));
    EXPECT_EQ(messages(s), (std::vector<std::string>{"La partie « P » n'a plus d'espace disponible."}));
    EXPECT_TRUE(s.parts.empty());
}

// One length and one side height leave the automatic choice a single candidate, which a case below
// can take away to reach a refusal. The clearance of 12.5 is lost on each side of the box, and the
// name comes back in the messages.
DrawerSystemDef wooden_system() {
    DrawerSystemDef d;
    d.name = "Bois";
    d.side_clearance = 12.5;
    d.lengths = {450};
    d.side_heights = {150};
    return d;
}

TEST(DrawerFronts, HeightsAndFindings) {
    Fixture f;
    f.library.hardware.drawer_systems = {wooden_system()};
    Leaf leaf;
    // Each call replaces the leaf's front and starts a new state, so findings of one stack do not
    // mix with the next. A front's length runs upwards, so it is the height compared here.
    const auto fronts = [&](std::vector<Drawer> drawers, double y1) {
        BuildState s = f.state();
        leaf.front.value = std::move(drawers);
        build(s, leaf, carcass_space(25, 475, 100, y1));
        std::vector<double> heights;
        for (const BuiltPart& p : s.parts) {
            if (p.role == PartRole::DrawerFront) heights.push_back(p.length);
        }
        return std::pair{heights, messages(s)};
    };
    Drawer wooden;
    wooden.system.value = DrawerSystem::Built{16, 10, 0, 0};
    // A = y1 + 19 − 1.5 − (100 − 19 + 1.5): with y1 = 571, A = 506 and gaps 2 × 3: R = 500.
    auto [three, none] = fronts({wooden, wooden, wooden}, 571);
    EXPECT_EQ(three, (std::vector<double>{166.5, 166.5, 167}));
    // Fixed fronts leaving 0.06 mm: the warning.
    Drawer fixed = wooden;
    // 2 × 251.47 + 3 = 505.94 of the 506. This message writes decimals with a comma and drops
    // needless zeros, unlike the "70.0" of the shelf message.
    fixed.front_height = 251.47;
    auto [two, left] = fronts({fixed, fixed}, 571);
    EXPECT_EQ(left, (std::vector<std::string>{"Les façades de tiroir (502,94 mm + jeux 3 mm) laissent 0,06 mm vides "
                                              "sur 506 mm disponibles. Agrandissez une façade de cet écart ou "
                                              "cliquez sur « Répartir le reste »."}));
    // A fixed front taking everything: the overflow error and no front at all.
    fixed.front_height = 600;
    auto [over, error] = fronts({fixed, wooden}, 571);
    EXPECT_TRUE(over.empty());
    ASSERT_EQ(error.size(), 1u);
    EXPECT_EQ(error[0],
              "Les façades de tiroir (600 mm + jeux 3 mm) dépassent la hauteur disponible (506 mm) de 97 mm. "
              "Réduisez une façade de cet écart ou laissez-en une en automatique.");
    // A fixed height that is not a number overflows too, rather than making a front of no size.
    fixed.front_height = std::numeric_limits<double>::quiet_NaN();
    auto [unknown, refused] = fronts({fixed, fixed}, 571);
    EXPECT_TRUE(unknown.empty());
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(refused[0].starts_with("Les façades de tiroir (")) << refused[0];
}

TEST(DrawerFronts, RunnersAndBoxHeights) {
    Fixture f;
    Drawer wooden;
    wooden.system.value = DrawerSystem::Built{16, 10, 0, 0};
    // The edit is a plain function pointer, to which lambdas without captures convert. It changes
    // copies of the system and the drawer, so a case leaves nothing behind for the next.
    struct Case {
        const char* what;
        void (*edit)(DrawerSystemDef&, Drawer&);
        std::string message;
    };
    // Runner depth 500 − 2 − 18 − 5 = 475.
    const std::vector<Case> cases{
        {"no runner length", [](DrawerSystemDef& d, Drawer&) { d.lengths.clear(); },
         "Tiroir 1 : 475 mm de profondeur disponible, la plus courte coulisse « Bois » (0 mm) n'y tient pas. "
         "Approfondissez le meuble ou changez de système."},
        {"forced runner as long as the deduction",
         [](DrawerSystemDef& d, Drawer& w) {
             d.length_deduction = 300;
             w.slide_length = 300;
         },
         "Tiroir 1 : coulisse de 300 mm (coffre de 300 mm) pour 475 mm de profondeur disponible. Choisissez une "
         "coulisse plus courte ou laissez la longueur automatique."},
        {"no side height", [](DrawerSystemDef& d, Drawer&) { d.side_heights.clear(); },
         "1 tiroirs dans 335 mm : 335 mm par façade, minimum 50 mm : 6 tiroirs au maximum. Retirez des tiroirs ou "
         "forcez une hauteur de coffre plus basse."},
    };
    for (const Case& k : cases) {
        DrawerSystemDef system = wooden_system();
        Drawer drawer = wooden;
        k.edit(system, drawer);
        f.library.hardware.drawer_systems = {system};
        BuildState s = f.state();
        Leaf leaf;
        leaf.front.value = std::vector<Drawer>{drawer};
        build(s, leaf, carcass_space(25, 475, 100, 400));
        EXPECT_EQ(messages(s), (std::vector<std::string>{k.message})) << k.what;
        // The front stays, the box does not.
        ASSERT_EQ(s.parts.size(), 1u) << k.what;
        EXPECT_EQ(s.parts[0].id, "4/z1/z3/tiroir1/facade");
    }
}

TEST(DrawerFronts, SecondDrawerLeafIsNumbered) {
    Fixture f;
    f.library.hardware.drawer_systems = {wooden_system()};
    BuildState s = f.state();
    Drawer wooden;
    wooden.system.value = DrawerSystem::Built{16, 10, 0, 0};
    Leaf leaf;
    leaf.front.value = std::vector<Drawer>{wooden};
    build(s, leaf, carcass_space(25, 475, 100, 400));
    // The same zone id, name and path go in twice, so "(partie 2)" and the box number [2] must
    // come from what the state keeps between calls. Front numbers start again at 1 in the second
    // leaf, while box numbers run on.
    build(s, leaf, carcass_space(25, 475, 500, 800));
    std::vector<std::string> labels;
    for (const BuiltPart& p : s.parts) {
        if (p.role == PartRole::DrawerFront || p.role == PartRole::DrawerBack) labels.push_back(p.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Façade tiroir 1", "Dos du Tiroir 450 [1]",
                                                "Façade tiroir 1 (partie 2)", "Dos du Tiroir 450 [2]"}));
}

TEST(WoodenDrawerBox, GroovedBottomOnSideRunners) {
    // Zone x 25 .. 475 (w 450, centre 250), y 100 .. 400; one automatic front 335 high from y 82.5;
    // runner 450 (depth 475), side height 150; sides 16 mm, bottom 10 mm; box front 500 − 2 = 498.
    Fixture f;
    f.library.hardware.drawer_systems = {wooden_system()};
    f.cabinet.materials.drawer_box = "Boîte 16";
    f.cabinet.materials.drawer_bottom = "Fond 10";
    BuildState s = f.state();
    Drawer wooden;
    wooden.system.value = DrawerSystem::Built{16, 10, 0, 0};
    Leaf leaf;
    leaf.front.value = std::vector<Drawer>{wooden};
    build(s, leaf, carcass_space(25, 475, 100, 400));
    EXPECT_TRUE(s.warnings.empty());
    // The indexes below rely on the order of making: the left side is 1, the bottom 3, the back 4
    // and the inner front 5.
    ASSERT_EQ(s.parts.size(), 6u);
    // bw = 450 − 25 = 425, wi = 393; yb = max(82.5 + 15, 100) = 100; rear zr = 498 − 450 = 48.
    const BuiltPart& left = s.parts[1];
    EXPECT_EQ(left.id, "4/z1/z3/tiroir1/cote-g");
    // 250 − 425 / 2 = 37.5, and 16 mm of side end at 53.5. The side is 150 high from y 100 and as
    // long as the runner.
    EXPECT_EQ(low(left), (Vec3{37.5, 100, 48}));
    EXPECT_EQ(high(left), (Vec3{53.5, 250, 498}));
    // Groove from the rear end: 450 − 16 + 8 long, 12 up, 10.5 wide, 8 deep, on the inner face (face 1).
    EXPECT_EQ(std::get<AreaMachining>(left.machining.front()),
              (AreaMachining{"Rainure de fond de tiroir", 0, 12, 442, 10.5, 8, 0, 1}));
    // Bottom 393 + 2 × 7.5 = 408 wide, its front edge at 498 − 16 + 7.5.
    const BuiltPart& bottom = s.parts[3];
    EXPECT_EQ(low(bottom), (Vec3{46, 112, 48}));
    EXPECT_EQ(high(bottom), (Vec3{454, 122, 489.5}));
    // Back on top of the bottom; inner front full height.
    EXPECT_EQ(low(s.parts[4]), (Vec3{53.5, 122, 48}));
    EXPECT_EQ(high(s.parts[4]), (Vec3{446.5, 250, 64}));
    EXPECT_EQ(low(s.parts[5]), (Vec3{53.5, 100, 482}));
    // Dowels: back joints at 142 and 230 (20 from the ends), inner-front joints at 131.5 (moved 5 mm past
    // the groove band 112 .. 122.5) and 230: 8 dowels. Front fixing: columns 50 mm in (103.5, 396.5),
    // rows 130 and 230: 4 holes.
    // In the left side (origin (53.5, 100, 48): u along z from its rear end, v up), on its inner face
    // (normal −X: face 1), Ø8 × min(16 − 5, 12): the back's joint at z 56, the inner front's at z 490.
    const std::string dowel = "Tourillon de coffre de tiroir";
    // The list mixes kinds of machining and starts with the groove, so the drillings are picked
    // out by type.
    std::vector<Drilling> holes;
    for (const Machining& m : left.machining) {
        if (const auto* d = std::get_if<Drilling>(&m)) holes.push_back(*d);
    }
    // From cabinet to panel coordinates: u = 56 − 48 = 8 and 490 − 48 = 442; v = 142 − 100 = 42,
    // 230 − 100 = 130 and 131.5 − 100 = 31.5. The moved Ø8 hole begins at 131.5 − 4 = 127.5, 5 mm
    // clear of the groove band's end at 122.5.
    EXPECT_EQ(holes, (std::vector<Drilling>{{dowel, 8, 42, 0, 8, 11, 1},
                                            {dowel, 8, 130, 0, 8, 11, 1},
                                            {dowel, 442, 31.5, 0, 8, 11, 1},
                                            {dowel, 442, 130, 0, 8, 11, 1}}));
    // Two dowels at each of the box's four corners make 8.
    EXPECT_EQ(s.hardware, (std::vector<HardwareLine>{{"Tourillons de coffre de tiroir Ø8×30", 8},
                                                     {"Vis de fixation de façade de tiroir Ø4×25", 4}}));
}

TEST(PartMaking, FramesSharesAndRoofs) {
    Fixture f;
    BuildState s = f.state();
    // Length +Y, width +X: thickness along −Z, origin at (min x, min y, max z).
    add_box_part(s, "fond", "Fond", PartRole::Back, std::nullopt, "Inconnu", {{1, 2, 3}, {11, 22, 5}}, 1, true, 0, {});
    EXPECT_EQ(s.parts[0].origin, (Vec3{1, 2, 5}));
    EXPECT_EQ(s.parts[0].length, 20);
    EXPECT_EQ(s.parts[0].width, 10);
    EXPECT_EQ(s.parts[0].thickness, 2);
    EXPECT_FALSE(s.parts[0].excluded);
    // An excluded material keeps its flags and drops the cabinet's cut oversize; another takes it.
    f.cabinet.cut_oversize = 3;
    f.library.panels[3].excluded = true;
    f.library.panels[3].grain = true;
    BuildState cut = f.state();
    add_box_part(cut, "fond", "Fond", PartRole::Back, std::nullopt, "Fond 10", {{0, 0, 0}, {10, 10, 10}}, 1, true, 0,
                 {});
    add_box_part(cut, "joue", "Joue", PartRole::LeftSide, std::nullopt, "Corps 19", {{0, 0, 0}, {10, 10, 10}}, 1,
                 true, 2, {});
    EXPECT_EQ(cut.parts[0].id, "4/fond");
    EXPECT_TRUE(cut.parts[0].excluded);
    EXPECT_EQ(cut.parts[0].grain, 1);
    EXPECT_EQ(cut.parts[0].cut_oversize, 0);
    EXPECT_EQ(cut.parts[1].cut_oversize, 3);
    // Weights that add up to 0 give shares of 0 instead of a division by zero, and an empty list
    // gives an empty result.
    EXPECT_EQ(share_by_weights(600, std::vector<double>{2, -2}), (std::vector<double>{0, 0}));
    EXPECT_TRUE(share_by_weights(600, std::vector<double>{}).empty());

    // 333.33 rounds to 333.5 and the last share is the remainder, 1000 − 667 = 333, so it can be
    // smaller than its equals.
    EXPECT_EQ(share_by_weights(1000, std::vector<double>{1, 1, 1}), (std::vector<double>{333.5, 333.5, 333}));
    EXPECT_EQ(share_by_weights(600, std::vector<double>{0, 0}), (std::vector<double>{0, 0}));
    // Weights whose sum or product overflows keep their proportions.
    EXPECT_EQ(share_by_weights(525, std::vector<double>{1e308, 1e308}), (std::vector<double>{262.5, 262.5}));
    // The largest double is about 1.8e308: 1e308 + 1e308 goes past it, and so does 400 × 1e306 =
    // 4e308.
    EXPECT_EQ(share_by_weights(400, std::vector<double>{1e306, 3e306}), (std::vector<double>{100, 300}));

    std::vector<HardwareLine> lines;
    add_hardware_count(lines, "Vis", 2);
    // Names are matched with their case, and a count of 0 still opens a line.
    add_hardware_count(lines, "vis", 0);
    add_hardware_count(lines, "Vis", 3);
    EXPECT_EQ(lines, (std::vector<HardwareLine>{{"Vis", 5}, {"vis", 0}}));
    // Quantities wrap as 32-bit unsigned numbers; names keep the order they first appeared in.
    add_hardware_count(lines, "Vis", 4294967295u);
    add_hardware_count(lines, "Tourillon", 1);
    EXPECT_EQ(lines, (std::vector<HardwareLine>{{"Vis", 4}, {"vis", 0}, {"Tourillon", 1}}));

    Cabinet c;
    c.width = 600;
    c.height = 800;
    c.depth = 500;
    // A flat roof loses just the panel thickness: 800 − 19 = 781.
    EXPECT_EQ(roof_underside(c, 300, 0, 19).height, 781);
    c.roof.value = Roof::Slope{RoofLowSide::Right, 500};
    // Ratio 1 − x / 600 clamped; slope 300 / 600: factor √1.25.
    const RoofHeight beyond = roof_underside(c, -100, 0, 0);
    EXPECT_EQ(beyond.height, 800);
    // The roof's top at x 300 is 500 + 300 × 0.5 = 650; the 10 mm panel takes about 11.18 mm of it
    // upright.
    EXPECT_NEAR(roof_underside(c, 300, 0, 10).height, 650 - 10 * std::sqrt(1.25), 1e-9);
    EXPECT_EQ(roof_underside(c, 900, 0, 0).height, 500);

    // Dimension step 0.5 mm: 432.26 is shown 432.5; 1 mm: 432.
    EXPECT_EQ(snap_to_length_step(432.26, 0), 432.5);
    EXPECT_EQ(snap_to_length_step(432.26, 2), 432);
    // The comparison holds for −0 as well as for 0.
    EXPECT_EQ(snap_to_length_step(-0.2, 0), 0);
}

TEST(PartMaking, FrontsInFrontOfTheCarcass) {
    struct Case {
        const char* what;
        LeafFront front;
        bool reserve;
        double depth;
    };
    Door inset;
    inset.mount = DoorMount::Inset;
    // A front standing before the carcass costs the recess: 580 − 19 = 561. An inset door, sliding
    // doors or an empty drawer list cost nothing, while the reserve flag takes the room without
    // any front.
    const std::vector<Case> cases{
        {"open", LeafFront{}, false, 580},
        {"open, room kept for a door", LeafFront{}, true, 561},
        {"inset door", LeafFront{inset}, false, 580},
        {"sliding doors", LeafFront{Sliding{}}, false, 580},
        {"overlay door", LeafFront{Door{}}, false, 561},
        {"one drawer", LeafFront{std::vector<Drawer>(1)}, false, 561},
        {"no drawer in the list", LeafFront{std::vector<Drawer>{}}, false, 580},
    };
    for (const Case& c : cases) {
        Cabinet cab;
        cab.depth = 580;
        cab.front_recess = 19;
        cab.reserve_front = c.reserve;
        Leaf leaf;
        leaf.front = c.front;
        Split split;
        // This first part is open, so the front in the second is found only if the search goes on
        // through the split.
        split.parts.push_back(Part{PartSize{}, Zone{2, "A", Leaf{}}});
        split.parts.push_back(Part{PartSize{}, Zone{3, "B", leaf}});
        cab.root = Zone{1, "M", split};
        EXPECT_EQ(carcass_depth(cab), c.depth) << c.what;
    }
    // A corner cabinet answers with its doors flag only.
    Cabinet corner;
    // The two drawers would count as fronts in a straight cabinet; here they change nothing, and
    // the answer follows corner->doors.
    corner.root = Zone{1, "M", Leaf{0, std::nullopt, LeafFront{std::vector<Drawer>(2)}, false, std::nullopt}};
    corner.corner = CornerSpec{};
    EXPECT_FALSE(cabinet_has_fronts(corner));
    corner.corner->doors = true;
    EXPECT_TRUE(cabinet_has_fronts(corner));
}

}  // namespace interior_test
}  // namespace vq
