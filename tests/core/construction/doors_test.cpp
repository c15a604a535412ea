#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "construction/fittings.h"
#include "construction/part_making.h"
#include "model/default_catalogue.h"

#include "construction_test_support.h"

namespace vq {
namespace doors_test {

using construction_test_support::drillings;
using construction_test_support::no_mounting;

constexpr const char* kHinge = "Charnière à cuvette Ø35";

const HingeDef& standard_hinge(const HardwareLibrary& hw) {
    for (const HingeDef& h : hw.hinges) {
        if (h.name == kHinge) return h;
    }
    throw std::logic_error("no standard hinge");
}

TEST(HingePositions, ChartThresholds) {
    // The built-in hinge: rule 80 / 80 / 750, plates 16 mm below and above (reach 25), cup Ø35.
    const HardwareLibrary hw = default_hardware_library();
    const HingeDef& hinge = standard_hinge(hw);
    const HingeChart& chart = hw.hinge_chart;
    struct Case {
        const char* what;
        double length, width, weight;
        std::size_t count;
    };
    const std::vector<Case> cases{
        {"900 high", 900, 400, 3, 2},
        {"just above 900", 900.001, 400, 3, 3},
        {"2400 high", 2400, 400, 3, 5},
        {"2800 high: 5 + ceil(400 / 400)", 2800, 400, 3, 6},
        {"6 kg", 700, 400, 6, 2},
        {"just above 6 kg", 700, 400, 6.001, 3},
        {"600 wide", 700, 600, 4, 2},
        {"just wider than 600: one more by weight", 700, 600.001, 4, 3},
        {"above 22 kg: 5 + ceil(1 / 5)", 700, 400, 23, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hinge_positions(hinge, chart, c.length, c.width, c.weight, {}).size(), c.count) << c.what;
    }
    // Three hinges on 901 mm: 80, 821 and the middle 450.5 put on the 32 mm grid from 80: 80 + 12 × 32.
    EXPECT_EQ(hinge_positions(hinge, chart, 901, 400, 3, {}), (std::vector<double>{80, 464, 821}));
    // A shelf within the plate reach (25 mm each way) of 464 moves the hinge one grid step up, or
    // down when up is blocked too.
    EXPECT_EQ(hinge_positions(hinge, chart, 901, 400, 3, {{420, 450}}), (std::vector<double>{80, 496, 821}));
    EXPECT_EQ(hinge_positions(hinge, chart, 901, 400, 3, {{470, 489}}), (std::vector<double>{80, 432, 821}));
    // Too short for the rule: two hinges at max(L / 4, 16 + 19) from the ends, down to
    // max(2 × 16 + 18, 35) + 2 × 16 + 38 = 120 mm.
    EXPECT_EQ(hinge_positions(hinge, chart, 120, 400, 1, {}), (std::vector<double>{35, 85}));
    EXPECT_TRUE(hinge_positions(hinge, chart, 119.99, 400, 1, {}).empty());
    EXPECT_TRUE(hinge_positions(hinge, chart, std::numeric_limits<double>::quiet_NaN(), 400, 1, {}).empty());
}

TEST(HingePositions, NoMoreThanTheDoorHolds) {
    // The built-in hinge reaches 25 mm each way: a 700 mm door holds 700 / 50 + 1 = 15 hinges.
    const HardwareLibrary hw = default_hardware_library();
    const HingeDef& hinge = standard_hinge(hw);
    struct Case {
        const char* what;
        double weight_step, weight;
        std::size_t count;
    };
    const std::vector<Case> cases{
        {"a step of 0.1 kg: 5 + 9, within what it holds", 0.1, 22.9, 14},
        {"a step of a gram: 5 + 1000 asked", 0.001, 23, 15},
        {"a handle of 65 t", 5, 65535.2, 15},
    };
    for (const Case& c : cases) {
        HingeChart chart = hw.hinge_chart;
        chart.weight_step = c.weight_step;
        const std::vector<double> positions = hinge_positions(hinge, chart, 700, 400, c.weight, {});
        ASSERT_EQ(positions.size(), c.count) << c.what;
        EXPECT_EQ(positions.front(), 80) << c.what;
        EXPECT_EQ(positions.back(), 620) << c.what;
    }
}

struct Fixture {
    Cabinet cabinet;
    MaterialLibrary library;
    Fixture() {
        cabinet.id = 9;
        cabinet.width = 1200;
        cabinet.height = 3000;
        cabinet.depth = 519;
        cabinet.front_recess = 19;
        cabinet.reserve_front = true;  // carcass front plane at 500
        cabinet.fittings.fastener.reset();
        library.hardware = default_hardware_library();
        // Only the step under test: no feet, hanging or anti-tip hardware.
        cabinet.fittings.mounting = no_mounting();
    }
};

std::size_t add_door(BuildState& s, double x0, double x1, double height, std::uint8_t hinge_side) {
    const std::size_t i = add_box_part(s, "porte" + std::to_string(s.parts.size()), "Porte", PartRole::Door, 1,
                                       "Façade", {{x0, 0, 500}, {x1, height, 519}}, 1, true, 0, {});
    s.parts[i].hinge_side = hinge_side;
    return i;
}

TEST(DoorStep, WideTallAndHeavyDoors) {
    struct Case {
        const char* what;
        double width, height;
        std::string code;
    };
    const std::vector<Case> cases{
        {"600 wide passes", 600, 700, ""},
        {"600.001 wide", 600.001, 700, "porte_large"},
        {"2000 high passes", 400, 2000, ""},
    };
    for (const Case& c : cases) {
        Fixture f;
        BuildState s(f.cabinet, f.library, BuildSettings{});
        add_door(s, 0, c.width, c.height, 0);
        std::vector<HardwareLine> tally;
        apply_fittings(s, tally);
        ASSERT_EQ(s.warnings.size(), c.code.empty() ? 0u : 1u) << c.what;
        if (!c.code.empty()) {
            EXPECT_EQ(s.warnings[0].rule, c.code);
            EXPECT_EQ(s.warnings[0].fix, (BilanFix{.kind = FixAction::SplitDoor}));
        }
    }
    // Two identical 2400 mm doors: one warning, two straighteners, the warning handled. 2400 × 500 × 19 mm
    // at 650 kg/m³ weighs 14.8 kg + 0.2: not heavy.
    Fixture f;
    BuildState s(f.cabinet, f.library, BuildSettings{});
    add_door(s, 0, 500, 2400, 0);
    add_door(s, 600, 1100, 2400, 1);
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_EQ(s.warnings[0].message,
              "Porte de 2\u00a0400 mm de haut (au-delà de 2\u00a0000 mm) : redresseur de porte "
              "ajouté au devis contre le voilement.");
    EXPECT_TRUE(s.warnings[0].handled);
    EXPECT_FALSE(s.warnings[0].fix);
    const auto straighteners =
        std::find_if(tally.begin(), tally.end(), [](const HardwareLine& l) { return l.name == "Redresseur de porte"; });
    EXPECT_EQ(straighteners->quantity, 2u);

    // Without the accessory in the catalogue the warning advises one.
    f.library.hardware.accessories.clear();
    BuildState advice(f.cabinet, f.library, BuildSettings{});
    add_door(advice, 0, 500, 2400, 0);
    tally.clear();
    apply_fittings(advice, tally);
    ASSERT_EQ(advice.warnings.size(), 1u);
    EXPECT_FALSE(advice.warnings[0].handled);
    EXPECT_EQ(advice.warnings[0].rule, "porte_haute");
}

TEST(DoorStep, MessagesOfWideAndHeavyDoors) {
    // 700 × 700 × 19 at 650 kg/m³: 6.05 kg + 0.2, not heavy; too wide, with the fix of a single door.
    Fixture f;
    BuildState s(f.cabinet, f.library, BuildSettings{});
    add_door(s, 0, 700, 700, 0);
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_EQ(s.warnings[0].message,
              "Porte battante de 700 mm de large (au-delà de 600 mm) : voilement et charge sur les charnières. "
              "Préférez deux portes.");
    EXPECT_EQ(s.warnings[0].fix, (BilanFix{.kind = FixAction::SplitDoor}));
    EXPECT_EQ(s.warnings[0].zone, 1u);
    EXPECT_EQ(s.warnings[0].level, BilanLevel::Warning);

    // The same leaf of a double door: no fix.
    Door pair;
    pair.double_door = true;
    f.cabinet.root = Zone{1, "M", Leaf{0, std::nullopt, LeafFront{pair}, false, std::nullopt}};
    BuildState leaf(f.cabinet, f.library, BuildSettings{});
    add_door(leaf, 0, 700, 700, 0);
    tally.clear();
    apply_fittings(leaf, tally);
    ASSERT_EQ(leaf.warnings.size(), 1u);
    EXPECT_EQ(leaf.warnings[0].rule, "porte_large");
    EXPECT_FALSE(leaf.warnings[0].fix);

    // 600 × 2000 × 19 at 1300 kg/m³: 29.64 kg + 0.2 for the handle, shown 29.8.
    Fixture heavy;
    heavy.library.panels = {construction_test_support::panel("Façade", 19)};
    heavy.library.panels[0].density = 1300;
    BuildState h(heavy.cabinet, heavy.library, BuildSettings{});
    add_door(h, 0, 600, 2000, 0);
    tally.clear();
    apply_fittings(h, tally);
    ASSERT_EQ(h.warnings.size(), 1u);
    EXPECT_EQ(h.warnings[0].message,
              "Porte de 29,8 kg (au-delà de 25 kg) : trop lourde pour des charnières standard. Divisez-la en deux "
              "portes ou choisissez des charnières renforcées.");
    EXPECT_EQ(h.warnings[0].rule, "porte_lourde");
    EXPECT_EQ(h.warnings[0].fix, (BilanFix{.kind = FixAction::SplitDoor}));

    // An excluded door and a leaf without hinges are passed over.
    Fixture over;
    BuildState o(over.cabinet, over.library, BuildSettings{});
    add_door(o, 0, 700, 700, 2);
    add_door(o, 0, 700, 700, 0);
    o.parts[1].excluded = true;
    tally.clear();
    apply_fittings(o, tally);
    EXPECT_TRUE(o.warnings.empty());
    EXPECT_TRUE(tally.empty());
}

TEST(DoorStep, TooLowDoorGetsNoHinge) {
    Fixture f;
    BuildState s(f.cabinet, f.library, BuildSettings{});
    add_door(s, 0, 400, 119.5, 0);
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_EQ(s.warnings[0].message,
              "Porte de 119,5 mm de haut : trop basse pour deux charnières (minimum 120 mm). "
              "Passez à un abattant ou agrandissez-la.");
    EXPECT_EQ(s.warnings[0].level, BilanLevel::Error);
    EXPECT_EQ(s.warnings[0].rule, "porte_trop_basse");
    EXPECT_TRUE(tally.empty());
    EXPECT_TRUE(s.parts[0].machining.empty());
}

TEST(DoorStep, PlatesMoveOffHolesAndNameTheOverlay) {
    struct Case {
        const char* what;
        double door_x0;
        std::string label;
    };
    // A left side x 0..19; the door's left edge sets how far it covers the side.
    const std::vector<Case> cases{
        {"full overlay", 3, kHinge},
        {"partial overlay", 11, std::string(kHinge) + ", recouvrement partiel"},
        {"inset", 19, std::string(kHinge) + ", porte encloisonnée"},
    };
    for (const Case& c : cases) {
        Fixture f;
        BuildState s(f.cabinet, f.library, BuildSettings{});
        add_box_part(s, "joue", "Joue", PartRole::LeftSide, std::nullopt, "", {{0, 0, 0}, {19, 1000, 500}}, 1, true, 2,
                     {});
        // A wider hole where the lower plate hole of the first hinge would go (u = 80 − 16, v = 500 − 37).
        s.parts[0].machining.push_back(Drilling{"Autre", 64, 463, 19, 8, 10, 0});
        add_door(s, c.door_x0, 400, 700, 0);
        std::vector<HardwareLine> tally;
        apply_fittings(s, tally);
        // Hinges at 80 and 620; the first moves one plate step (32) up: 112.
        std::vector<double> cups;
        for (const Drilling& d : drillings(s.parts[1])) cups.push_back(d.u);
        EXPECT_EQ(cups, (std::vector<double>{112, 620})) << c.what;
        const std::vector<Drilling> plates = drillings(s.parts[0]);
        ASSERT_EQ(plates.size(), 5u) << c.what;
        EXPECT_EQ(plates[1], (Drilling{c.label, 96, 463, 19, 5, 10, 0})) << c.what;
        EXPECT_EQ(tally, (std::vector<HardwareLine>{{c.label, 2}, {"Vis système Ø6,3", 4}})) << c.what;
    }
}

TEST(DoorStep, PilotHolesAndHingesWithoutPlateHoles) {
    // A door 400 wide hinged on the right, no side near it: cups at 80 and 620, 400 − 22.5 across;
    // pilot holes 45 apart around each cup, 9.5 nearer the hinge edge than the cup.
    Fixture f;
    f.cabinet.fittings.hinge_door_pilots = true;
    BuildState s(f.cabinet, f.library, BuildSettings{});
    add_door(s, 0, 400, 700, 1);
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    const std::string pilot = "Avant-trou de vis de charnière";
    std::vector<Drilling> door;
    for (double p : {80, 620}) {
        door.push_back({kHinge, p, 377.5, 19, 35, 13, 0});
        door.push_back({pilot, p - 22.5, 368, 19, 3, 8, 0});
        door.push_back({pilot, p + 22.5, 368, 19, 3, 8, 0});
    }
    EXPECT_EQ(drillings(s.parts[0]), door);
    EXPECT_EQ(tally, (std::vector<HardwareLine>{{kHinge, 2}, {"Vis système Ø6,3", 4}}));

    // A hinge without plate holes still adds the plate screw line, at 0.
    Fixture bare;
    for (HingeDef& h : bare.library.hardware.hinges) h.plate_holes.clear();
    BuildState b(bare.cabinet, bare.library, BuildSettings{});
    add_door(b, 0, 400, 700, 0);
    tally.clear();
    apply_fittings(b, tally);
    EXPECT_EQ(tally, (std::vector<HardwareLine>{{kHinge, 2}, {"Vis système Ø6,3", 0}}));
    EXPECT_EQ(drillings(b.parts[0]).size(), 2u);
}

TEST(DoorStep, NoCabinetHingeNoDoorStep) {
    Fixture f;
    f.cabinet.fittings.hinge = "Charnière inconnue";
    BuildState s(f.cabinet, f.library, BuildSettings{});
    add_door(s, 0, 700, 700, 0);
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    EXPECT_TRUE(s.warnings.empty());
    EXPECT_TRUE(tally.empty());
    EXPECT_TRUE(s.parts[0].machining.empty());
}

}  // namespace doors_test
}  // namespace vq
