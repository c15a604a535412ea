#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "construction/fittings.h"
#include "construction/interior_tree.h"
#include "construction/part_making.h"
#include "model/default_catalogue.h"

#include "construction_test_support.h"

namespace vq {
namespace supports_test {

using construction_test_support::drillings;
using construction_test_support::no_mounting;

constexpr const char* kPin = "Taquet d'étagère Ø5";

struct Fixture {
    Cabinet cabinet;
    MaterialLibrary library;
    Fixture() {
        cabinet.id = 6;
        cabinet.width = 1000;
        cabinet.height = 1000;
        cabinet.depth = 500;
        cabinet.fittings.fastener.reset();
        cabinet.fittings.hinge.reset();
        library.hardware = default_hardware_library();
        // Only the step under test: no feet, hanging or anti-tip hardware.
        cabinet.fittings.mounting = no_mounting();
    }
};

// Two sides x 0..19 and 981..1000, y 0..1000, z 0..500, and a partition x 490.5..509.5.
BuildState carcass(Fixture& f, bool partition) {
    BuildState s(f.cabinet, f.library, BuildSettings{});
    add_box_part(s, "g", "G", PartRole::LeftSide, std::nullopt, "", {{0, 0, 0}, {19, 1000, 500}}, 1, true, 2, {});
    add_box_part(s, "d", "D", PartRole::RightSide, std::nullopt, "", {{981, 0, 0}, {1000, 1000, 500}}, 1, true, 2, {});
    if (partition) {
        add_box_part(s, "m", "M", PartRole::Upright, 1, "", {{490.5, 0, 0}, {509.5, 1000, 500}}, 1, true, 2, {});
    }
    return s;
}

TEST(SystemRows, RowsOnBothFacesOfAPartition) {
    // Pitch 32, first hole 40 mm above the bay bottom, rows 37 mm from the front and the back.
    Fixture f;
    f.cabinet.fittings.system32 = System32{32, 37, 37, 40, 5, 13};
    BuildState s = carcass(f, true);
    s.shelf_bays = {{19, 490.5, 19, 300}, {509.5, 981, 19, 300}};
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    // Grid from y 0: first line at or above 19 + 40 is 64; up to 300 − 40: 64, 96, ..., 256 (7 heights).
    const std::vector<Drilling> left = drillings(s.parts[0]);
    ASSERT_EQ(left.size(), 14u);
    EXPECT_EQ(left[0], (Drilling{"Système 32", 64, 463, 19, 5, 13, 0}));
    EXPECT_EQ(left[1], (Drilling{"Système 32", 64, 37, 19, 5, 13, 0}));
    EXPECT_EQ(left.back().u, 256);
    // The partition is drilled from both faces: every row hole cut to (19 − 1) / 2 = 9.
    const std::vector<Drilling> partition = drillings(s.parts[2]);
    ASSERT_EQ(partition.size(), 28u);
    for (const Drilling& d : partition) EXPECT_EQ(d.depth, 9);
    EXPECT_TRUE(tally.empty());
}

TEST(SystemRows, PitchesNoWorkshopDrills) {
    // A row ends where its next hole would fall within the 0.01 mm at which holes are merged
    // into one (a pitch finer than any drill; one too fine for the numbers puts every hole on
    // the first): one hole a row. A pitch just above it gives a row as long as rows go (10,000
    // holes a row), merged as quickly.
    for (const double pitch : {0.001, 1e-7, 1e-300}) {
        Fixture f;
        f.cabinet.fittings.system32 = System32{pitch, 37, 37, 40, 5, 13};
        BuildState s = carcass(f, false);
        s.shelf_bays = {{19, 981, 19, 300}};
        std::vector<HardwareLine> tally;
        const auto started = std::chrono::steady_clock::now();
        apply_fittings(s, tally);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 5.0) << pitch;
        const std::vector<Drilling> left = drillings(s.parts[0]);
        ASSERT_EQ(left.size(), 2u) << pitch;
        EXPECT_NEAR(left[0].u, 59, 1e-9) << pitch;
        EXPECT_EQ(left[0].v, 463) << pitch;
        EXPECT_EQ(left[1].v, 37) << pitch;
    }
    Fixture f;
    f.cabinet.fittings.system32 = System32{0.02, 37, 37, 40, 5, 13};
    BuildState s = carcass(f, false);
    s.shelf_bays = {{19, 981, 19, 300}};
    std::vector<HardwareLine> tally;
    const auto started = std::chrono::steady_clock::now();
    apply_fittings(s, tally);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 5.0);
    EXPECT_EQ(drillings(s.parts[0]).size(), 20000u);
}

TEST(SystemRows, PitchZeroStillCountsFourPinsPerShelf) {
    Fixture f;
    f.cabinet.fittings.system32 = System32{0, 37, 37, 40, 5, 13};
    BuildState s = carcass(f, false);
    s.shelf_bays = {{19, 981, 19, 300}};
    add_box_part(s, "e", "E", PartRole::MobileShelf, 1, "", {{20, 150, 18}, {980, 169, 480}}, 0, true, 2, {});
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    EXPECT_TRUE(s.parts[0].machining.empty());
    EXPECT_EQ(tally, (std::vector<HardwareLine>{{kPin, 4}}));
}

TEST(ShelfPins, RowsOfHolesAndTheSearchLimit) {
    struct Case {
        const char* what;
        double shelf_x0;
        std::uint32_t row;
        double y;  // shelf bottom
        std::vector<double> left_heights;
    };
    // Pin 4 mm under the shelf; row holes 32 mm apart, ordered 0, −1, +1; none within 5 mm of the panel's ends.
    const std::vector<Case> cases{
        {"one hole", 20, 1, 504, {500}},
        {"row of three", 20, 3, 504, {500, 468, 532}},
        {"row of three near the top", 20, 3, 1000 - 31 + 4, {969, 937}},
        {"panel 24.9 mm away", 43.9, 1, 504, {500}},
        {"panel 25 mm away", 44, 1, 504, {}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.cabinet.fittings.shelf_pin_row = c.row;
        BuildState s = carcass(f, false);
        add_box_part(s, "e", "E", PartRole::MobileShelf, 1, "", {{c.shelf_x0, c.y, 18}, {980, c.y + 19, 480}}, 0, true,
                     2, {});
        std::vector<HardwareLine> tally;
        apply_fittings(s, tally);
        std::vector<double> heights;
        for (const Drilling& d : drillings(s.parts[0])) {
            if (d.v == 443) heights.push_back(d.u);  // the front row: 480 − 37
        }
        EXPECT_EQ(heights, c.left_heights) << c.what;
        // One pin per side and row where a panel was found.
        EXPECT_EQ(tally, (std::vector<HardwareLine>{{kPin, c.left_heights.empty() ? 2u : 4u}})) << c.what;
    }
}

TEST(ShelfPins, AnyRowCountStopsAtThePanel) {
    // A row of 101 holes already reaches past both ends of the 1000 mm sides; the largest count drills
    // the same holes, and quickly.
    std::vector<std::vector<Drilling>> sides;
    for (std::uint32_t row : {101u, 4294967295u}) {
        Fixture f;
        f.cabinet.fittings.shelf_pin_row = row;
        BuildState s = carcass(f, false);
        add_box_part(s, "e", "E", PartRole::MobileShelf, 1, "", {{20, 504, 18}, {980, 523, 480}}, 0, true, 2, {});
        std::vector<HardwareLine> tally;
        apply_fittings(s, tally);
        sides.push_back(drillings(s.parts[0]));
    }
    // Per row: 500 ± 32 k from 20 up to 980 (5 mm from the panel's ends): 31 heights, two rows.
    EXPECT_EQ(sides[0].size(), 62u);
    EXPECT_EQ(sides[1], sides[0]);
}

TEST(DrawerRunners, HolePositionsAndNominalLength) {
    EXPECT_EQ(runner_hole_positions(250), (std::vector<double>{37, 197}));
    EXPECT_EQ(runner_hole_positions(450), (std::vector<double>{37, 229, 389}));
    EXPECT_EQ(runner_hole_positions(500), (std::vector<double>{37, 261, 453}));
    EXPECT_EQ(runner_hole_positions(650), (std::vector<double>{37, 229, 421, 613}));
    EXPECT_EQ(runner_hole_positions(60), (std::vector<double>{37}));
}

// One wooden drawer in the leaf of zone 2: front, two box sides, bottom and back.
BuildState wooden_drawer(Fixture& f, double box_length) {
    Leaf leaf;
    Drawer drawer;
    drawer.system.value = DrawerSystem::Built{16, 10, 0, 0};
    leaf.front.value = std::vector<Drawer>{drawer};
    f.cabinet.root = Zone{2, "T", leaf};
    f.cabinet.front_recess = 0;
    BuildState s = carcass(f, false);
    const double zf = 498;
    add_box_part(s, "z2/tiroir1/facade", "F", PartRole::DrawerFront, 2, "", {{1.5, 101.5, 500}, {998.5, 301.5, 519}}, 1,
                 true, 0, {});
    add_box_part(s, "z2/tiroir1/cote-g", "S", PartRole::DrawerSide, 2, "", {{32, 117, zf - box_length}, {48, 267, zf}},
                 2, true, 1, {});
    add_box_part(s, "z2/tiroir1/cote-d", "S", PartRole::DrawerSide, 2, "",
                 {{952, 117, zf - box_length}, {968, 267, zf}}, 2, true, 1, {});
    return s;
}

TEST(DrawerRunners, WoodenBoxOnSideRunners) {
    // Box 460 long: the 450 runner (37, 229, 389 behind the carcass front at 500); runners at mid-height
    // of the box side (192); the ball runner of the wooden system; no front hole for a wooden box.
    Fixture f;
    BuildState s = wooden_drawer(f, 460);
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    const std::string runner = "Coulisses à billes (paire)";
    EXPECT_EQ(drillings(s.parts[0]), (std::vector<Drilling>{{runner, 192, 463, 19, 5, 10, 0},
                                                            {runner, 192, 271, 19, 5, 10, 0},
                                                            {runner, 192, 111, 19, 5, 10, 0}}));
    EXPECT_TRUE(s.parts[2].machining.empty());
    // Pilot holes in the outer face of each box side, more than 5 mm inside its ends (z 38 .. 498).
    const std::vector<Drilling> pilots = drillings(s.parts[3]);
    ASSERT_EQ(pilots.size(), 3u);
    EXPECT_EQ(pilots[0].label, "Avant-trou de coulisse sur le côté du coffre");
    EXPECT_EQ(pilots[0].diameter, 3);
    EXPECT_EQ(tally, (std::vector<HardwareLine>{{"Vis système Ø6,3", 6}, {runner, 1}}));

    // 475 long lies as far from 450 as from 500: the shorter one.
    Fixture g;
    BuildState t = wooden_drawer(g, 475);
    tally.clear();
    apply_fittings(t, tally);
    EXPECT_EQ(drillings(t.parts[0]).size(), 3u);
}

TEST(DrawerRunners, MetalBoxFrontHolesFollowItsBack) {
    // A prefabricated metal box in zone 2: front x 1.5 .. 998.5, y 101.5 .. 301.5; box bottom from y 120.
    // The metal system names no runner: the cabinet's. Runners 24 above the bottom's underside (144), at
    // the stored 37 and 261 behind the carcass front (500). Front holes 15.5 in from the carcass faces:
    // v = 19 + 15.5 − 1.5 = 33 and 981 − 15.5 − 1.5 = 964; up, from the front's lower edge, the bottom
    // + 32.5 under a back below 80 high (51, 83), + 47.5 from 80 up (66, 98).
    const std::string runner = "Coulisses de tiroir (paire)";
    for (const auto& [back_height, low] : std::vector<std::pair<double, double>>{{70, 51}, {80, 66}}) {
        Fixture f;
        Leaf leaf;
        Drawer drawer;
        drawer.system.value = DrawerSystem::Prefab{};
        leaf.front.value = std::vector<Drawer>{drawer};
        f.cabinet.root = Zone{2, "T", leaf};
        f.cabinet.front_recess = 0;
        BuildState s = carcass(f, false);
        add_box_part(s, "z2/tiroir1/facade", "F", PartRole::DrawerFront, 2, "",
                     {{1.5, 101.5, 500}, {998.5, 301.5, 519}}, 1, true, 0, {});
        add_box_part(s, "z2/tiroir1/fond", "B", PartRole::DrawerBottom, 2, "", {{40, 120, 50}, {960, 136, 490}}, 0,
                     true, 2, {});
        add_box_part(s, "z2/tiroir1/dos", "D", PartRole::DrawerBack, 2, "",
                     {{40, 136, 50}, {960, 136 + back_height, 66}}, 0, true, 1, {});
        std::vector<HardwareLine> tally;
        apply_fittings(s, tally);
        EXPECT_EQ(drillings(s.parts[0]), (std::vector<Drilling>{{runner, 144, 463, 19, 5, 10, 0},
                                                                {runner, 144, 239, 19, 5, 10, 0}}));
        EXPECT_EQ(drillings(s.parts[2]), (std::vector<Drilling>{{runner, low, 33, 19, 10, 12, 0},
                                                                {runner, low + 32, 33, 19, 10, 12, 0},
                                                                {runner, low, 964, 19, 10, 12, 0},
                                                                {runner, low + 32, 964, 19, 10, 12, 0}}))
            << back_height;
        EXPECT_EQ(tally, (std::vector<HardwareLine>{{"Vis système Ø6,3", 4}, {runner, 1}}));
    }
}

TEST(DrawerRunners, UnknownFrontAndUndermountSystem) {
    // A front whose identifier names no drawer: the cabinet runner at the front's bottom + 32, the stored
    // positions, one front hole each side at mid-height (100), 15.5 in from the carcass faces.
    const std::string runner = "Coulisses de tiroir (paire)";
    Fixture f;
    f.cabinet.front_recess = 0;
    BuildState s = carcass(f, false);
    add_box_part(s, "z2/facade", "F", PartRole::DrawerFront, 2, "", {{1.5, 101.5, 500}, {998.5, 301.5, 519}}, 1,
                 true, 0, {});
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    EXPECT_EQ(drillings(s.parts[0]), (std::vector<Drilling>{{runner, 133.5, 463, 19, 5, 10, 0},
                                                            {runner, 133.5, 239, 19, 5, 10, 0}}));
    EXPECT_EQ(drillings(s.parts[2]),
              (std::vector<Drilling>{{runner, 100, 33, 19, 10, 12, 0}, {runner, 100, 964, 19, 10, 12, 0}}));

    // An undermount system: a locking pair, its own runner 9.5 above the bottom's underside, no front hole.
    Fixture u;
    Leaf leaf;
    Drawer drawer;
    drawer.system.value = DrawerSystem::Built{16, 10, 0, 0};
    drawer.slide_system = "Coulisse invisible sous tiroir";
    leaf.front.value = std::vector<Drawer>{drawer};
    u.cabinet.root = Zone{2, "T", leaf};
    u.cabinet.front_recess = 0;
    BuildState t = carcass(u, false);
    add_box_part(t, "z2/tiroir1/facade", "F", PartRole::DrawerFront, 2, "", {{1.5, 101.5, 500}, {998.5, 301.5, 519}},
                 1, true, 0, {});
    add_box_part(t, "z2/tiroir1/fond", "B", PartRole::DrawerBottom, 2, "", {{40, 120, 50}, {960, 136, 490}}, 0, true,
                 2, {});
    tally.clear();
    apply_fittings(t, tally);
    const std::string hidden = "Coulisses invisibles à amortisseur (paire)";
    EXPECT_EQ(drillings(t.parts[0]).front(), (Drilling{hidden, 129.5, 463, 19, 5, 10, 0}));
    EXPECT_TRUE(t.parts[2].machining.empty());
    EXPECT_EQ(tally, (std::vector<HardwareLine>{{"Dispositifs de verrouillage de coulisse invisible (paire)", 1},
                                                {"Vis système Ø6,3", 4},
                                                {hidden, 1}}));
    // A leaf with a door has no drawer.
    EXPECT_TRUE(collect_drawers(Zone{1, "P", Leaf{0, std::nullopt, LeafFront{Door{}}, false, std::nullopt}}).empty());
}

TEST(DrawerRunners, MissingCabinetRunnerSkipsTheStep) {
    Fixture f;
    f.cabinet.fittings.runner = "Coulisses inconnues";
    BuildState s = wooden_drawer(f, 460);
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    EXPECT_TRUE(tally.empty());
    EXPECT_TRUE(s.parts[0].machining.empty());
}

}  // namespace supports_test
}  // namespace vq
