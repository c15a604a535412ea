#include "bilan/checks_doors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "bilan/design_report.h"
#include "checks_fixtures.h"
#include "finishing/overlap.h"

namespace vq::checks_doors_test {

using namespace checks_fixtures;

struct Kitchen {
    Project project;
    std::vector<CabinetBuild> builds;
};

struct Expected {
    std::string rule;
    std::uint32_t object_id = 0;
    std::vector<std::uint32_t> ids;
    bool reversible = false;
};

// The base unit "Bas 1", 600 × 560 in the north-west corner, its door leaf
// across its front (front face at z = 579) with the given hinge side.
Kitchen corner_unit(std::uint8_t hinge_side, Room room) {
    Kitchen k;
    k.project.room = std::move(room);
    const Cabinet c = with_door(cabinet(1, "Bas 1", {0, 0, 0}));
    k.project.cabinets.push_back(c);
    k.builds.push_back(built(c, {door_leaf(0, 600, hinge_side)}));
    return k;
}

// A room deep enough on the right but only 1100 deep for x < 300: the
// leaf hinged at x = 0 sweeps (155.3, 1158.6) at 75° (600·cos 75°,
// 579 + 600·sin 75°), 58 mm into the wall; hinged at x = 600 its points left
// of x = 300 stay below z = 1003.3 (45°), so the reverse is free.
Room notched_room() {
    Room room = rectangle_room(3000, 3000);
    room.outline = {{0, 0}, {3000, 0}, {3000, 3000}, {300, 3000}, {300, 1100}, {0, 1100}};
    return room;
}

struct DoorCase {
    const char* name;
    std::function<Kitchen(bool corrected)> make;
    std::vector<Expected> findings;  // before the correction; none after it
};

const std::vector<DoorCase>& door_cases() {
    static const std::vector<DoorCase> cases = {
        {"wall hit, reversible; corrected by hinging on the other side",
         [](bool corrected) { return corner_unit(corrected ? 1 : 0, notched_room()); },
         {{"porte_mur", 1, {}, true}}},
        // Two leaves 300 wide open square to (0, 879) and (600, 879): past a
        // wall at z = 800, inside one at z = 900. Each leaf gives its finding.
        {"a pair of doors hitting the wall gets no correction; corrected by the deeper room",
         [](bool corrected) {
             Kitchen k = corner_unit(0, rectangle_room(3000, corrected ? 900 : 800));
             k.builds[0].parts = {door_leaf(0, 300, 0), door_leaf(300, 600, 1)};
             return k;
         },
         {{"porte_mur", 1, {}, false}, {"porte_mur", 1, {}, false}}},
        // "Bas 2" turned 180° with its back on the wall z = 1600 and its corner
        // at x = 900: its leaf (front z = 1021) hinged at x = 900 sweeps the
        // quarter disc about (900, 1021); "Bas 1"'s about (0, 579). (450, 800) is
        // 501 from both centres, within both radii of 600. Reversed about
        // (600, 579) it still meets the other swing: no correction. Moved to
        // x = 1500 the centres lie 1564 apart, more than 600 + 600.
        {"two doors meeting; corrected by moving the facing unit along",
         [](bool corrected) {
             Kitchen k = corner_unit(0, rectangle_room(3000, 1600));
             const Cabinet c = with_door(cabinet(2, "Bas 2", {corrected ? 1500.0 : 900.0, 0, 1600}, 600, 560, 870, 180));
             k.project.cabinets.push_back(c);
             k.builds.push_back(built(c, {door_leaf(0, 600, 0)}));
             return k;
         },
         {{"portes_heurtees", 1, {2}, false}}},
        // Room door on the west wall (from (0, 2000) to (0, 0)), 800 wide at
        // offset 200, hinged at z = 1800: its swing reaches (0, 1000). (50, 1100)
        // is 523 from the leaf's hinge (0, 579) and 702 from (0, 1800). The
        // reversed leaf about (600, 579) reaches (335, 1118), 760 from (0, 1800).
        {"room door; corrected by a room door opening outwards",
         [](bool corrected) {
             Room room = rectangle_room(3000, 2000);
             Opening door;
             door.kind = OpeningKind::Door;
             door.wall = 3;
             door.offset = 200;
             door.width = 800;
             door.height = 2040;
             door.swing_in = !corrected;
             room.openings.push_back(door);
             return corner_unit(0, room);
         },
         {{"porte_piece", 1, {}, false}}},
        // A fridge turned 180° at (1000, 2000) stands from x = 400 to 1000; its
        // 600 front clearance covers z 800 to 1400. The leaf hinged at x = 600
        // sweeps (500, 900), 336 from its hinge. Appliances do not hold back
        // the reverse, which is free.
        {"open appliance; corrected by no front clearance",
         [](bool corrected) {
             Kitchen k = corner_unit(1, rectangle_room(3000, 2000));
             Appliance fridge =
                 appliance(5, ApplianceKind::Fridge, "Frigo", {1000, 0, 2000}, 600, 600, 1800, 180);
             fridge.clearance.front = corrected ? 0 : 600;
             k.project.appliances.push_back(fridge);
             return k;
         },
         {{"porte_appareil", 1, {3'000'005}, true}}},
    };
    return cases;
}

TEST(ChecksDoorSwings, EachFaultAndItsCorrection) {
    for (const DoorCase& c : door_cases()) {
        SCOPED_TRACE(c.name);
        const Kitchen faulty = c.make(false);
        const std::vector<BilanFinding> found = door_swing_findings(faulty.project, faulty.builds);
        ASSERT_EQ(found.size(), c.findings.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].rule, c.findings[i].rule);
            EXPECT_EQ(found[i].object_id, c.findings[i].object_id);
            EXPECT_EQ(found[i].zone, std::optional<std::uint32_t>(1));
            EXPECT_EQ(found[i].ids, c.findings[i].ids);
            EXPECT_EQ(found[i].level, BilanLevel::Warning);
            EXPECT_EQ(found[i].fix.has_value(), c.findings[i].reversible);
            if (found[i].fix) {
                EXPECT_EQ(found[i].fix->kind, FixAction::ReverseOpening);
            }
        }
        const Kitchen corrected = c.make(true);
        EXPECT_TRUE(door_swing_findings(corrected.project, corrected.builds).empty());
    }
}

TEST(ChecksDoorSwings, MessagesNameTheCabinetsAndTheWall) {
    const Kitchen room_door = door_cases()[3].make(false);
    EXPECT_EQ(door_swing_findings(room_door.project, room_door.builds)[0].message,
              "La porte de « Bas 1 » heurte la porte de la pièce (mur ouest) en s'ouvrant.");
    const Kitchen wall = door_cases()[0].make(false);
    EXPECT_EQ(door_swing_findings(wall.project, wall.builds)[0].message,
              "La porte de « Bas 1 » heurte le mur en s'ouvrant. Inversez son sens d'ouverture ou décalez le meuble.");
    const Kitchen fridge = door_cases()[4].make(false);
    EXPECT_EQ(door_swing_findings(fridge.project, fridge.builds)[0].message,
              "La porte de « Bas 1 » heurte « Frigo » ouvert.");
    const Kitchen two = door_cases()[2].make(false);
    EXPECT_EQ(door_swing_findings(two.project, two.builds)[0].message,
              "Les portes de « Bas 1 » et de « Bas 2 » se heurtent en s'ouvrant. Inversez le sens d'une des deux ou "
              "ajoutez une fileuse dans l'angle.");
}

// A hundred base units stacked in one place, as a damaged file may hold
// them: each door is told to meet a few of those after it at most, not
// every one, or the findings grow with the square of their number.
TEST(ChecksDoorSwings, StackedDoorsAreEachToldAFewMeetings) {
    Kitchen k;
    for (std::uint32_t id = 1; id <= 100; ++id) {
        const Cabinet c = with_door(cabinet(id, "Bas " + std::to_string(id), {0, 0, 0}));
        k.project.cabinets.push_back(c);
        k.builds.push_back(built(c, {door_leaf(0, 600, 0)}));
    }
    const std::vector<BilanFinding> found = door_swing_findings(k.project, k.builds);
    std::vector<std::size_t> per_door(101);
    for (const BilanFinding& f : found) ++per_door[f.object_id.value_or(0)];
    EXPECT_LE(found.size(), k.project.cabinets.size() * most_meetings_told);
    EXPECT_EQ(per_door[1], most_meetings_told);
    EXPECT_EQ(per_door[99], 1u);
}

TEST(ChecksDoorSwings, LeavesThatDoNotSwingAreNeverChecked) {
    Kitchen k = corner_unit(0, notched_room());
    BuiltPart sideways = box_part(PartRole::Door, {0, 100, 0}, {19, 870, 560});
    sideways.hinge_side = 0;
    BuiltPart drawer = door_leaf(0, 600, 0);
    drawer.role = PartRole::DrawerFront;
    BuiltPart excluded = door_leaf(0, 600, 0);
    excluded.excluded = true;
    k.builds[0].parts = {door_leaf(0, 600, 2), sideways, drawer, excluded};
    EXPECT_TRUE(door_swing_findings(k.project, k.builds).empty());
}

// Blocked fronts: "Îlot" 600 deep stands 400 in front of "Bas 1" (z from 960):
// the front zone reaches z = 560 + 450. At 460 in front it clears the zone.
TEST(ChecksBlockedFronts, CabinetStandingInFront) {
    for (const double gap : {400.0, 460.0}) {
        Project p;
        p.cabinets.push_back(with_door(cabinet(1, "Bas 1", {0, 0, 0})));
        p.cabinets.push_back(cabinet(2, "Îlot", {0, 0, 560 + gap}, 600, 600, 900));
        const std::vector<BilanFinding> found = blocked_front_findings(p);
        if (gap > 450) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].message, "Les portes ou tiroirs de « Bas 1 » sont bloqués par « Îlot » placé devant.");
        EXPECT_EQ(found[0].object_id, std::optional<std::uint32_t>(1));
        EXPECT_TRUE(found[0].rule.empty());
        EXPECT_FALSE(found[0].fix);
    }
}

TEST(ChecksBlockedFronts, HeightsSidesAndCornersDecide) {
    struct Case {
        const char* name;
        Cabinet front;
        std::size_t expected;
    };
    Cabinet corner = cabinet(1, "Angle", {0, 0, 0}, 1000, 1000);
    corner.corner = CornerSpec{.depth_a = 560, .depth_b = 560};
    const Case cases[] = {
        // Side by side: the zone starts 1 mm inside each end.
        {"neighbour", cabinet(2, "Voisin", {600, 0, 0}), 0},
        // A wall unit from 869.5 (top 870 − 0.5) does not block; from 869 it does.
        {"wall unit at the top", cabinet(2, "Haut", {0, 869.5, 700}, 600, 350, 700), 0},
        {"wall unit just under", cabinet(2, "Haut", {0, 869, 700}, 600, 350, 700), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        p.cabinets = {with_door(cabinet(1, "Bas 1", {0, 0, 0})), c.front};
        EXPECT_EQ(blocked_front_findings(p).size(), c.expected);
    }
    // The L-shaped corner unit: its second zone alone (x 561 to 1010, z 561 to
    // 999) reaches a cabinet from x = 1000; the first stops at x = 999.
    Project p;
    p.cabinets = {corner, cabinet(2, "Devant", {1000, 0, 600}, 400, 300)};
    EXPECT_EQ(blocked_front_findings(p).size(), 1u);
    // An ordinary cabinet without fronts has no zone.
    p.cabinets = {cabinet(1, "Ouvert", {0, 0, 0}), cabinet(2, "Îlot", {0, 0, 700})};
    EXPECT_TRUE(blocked_front_findings(p).empty());
}

// Two units facing each other 300 apart block each other: one finding for each.
TEST(ChecksBlockedFronts, FacingCabinetsBlockEachOther) {
    Project p;
    p.cabinets = {with_door(cabinet(1, "Bas 1", {0, 0, 0})),
                  with_door(cabinet(2, "Bas 2", {600, 0, 560 + 300 + 560}, 600, 560, 870, 180))};
    const std::vector<BilanFinding> found = blocked_front_findings(p);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].object_id, std::optional<std::uint32_t>(1));
    EXPECT_EQ(found[1].object_id, std::optional<std::uint32_t>(2));
}

TEST(ChecksDoorSwings, UnusableSizesAndPlacesDoNotStopTheChecks) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {nan, inf, -inf, 0.0, -600.0}) {
        Kitchen k = corner_unit(0, notched_room());
        Cabinet odd = with_door(cabinet(2, "Bizarre", {bad, bad, bad}, bad, bad, bad, bad));
        k.project.cabinets.push_back(odd);
        k.builds.push_back(built(odd, {door_leaf(0, bad, 1, bad), door_leaf(bad, 600, 0)}));
        k.project.appliances.push_back(appliance(3, ApplianceKind::Fridge, "Frigo", {bad, 0, bad}, bad, bad, bad, bad));
        (void)blocked_front_findings(k.project);
        const std::vector<BilanFinding> found = door_swing_findings(k.project, k.builds);
        // The sound unit still finds its wall.
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const BilanFinding& f) {
            return f.rule == "porte_mur" && f.object_id == std::optional<std::uint32_t>(1);
        }));
    }
    Project empty;
    EXPECT_TRUE(blocked_front_findings(empty).empty());
    EXPECT_TRUE(door_swing_findings(empty, {}).empty());
}

TEST(ChecksDoorSwings, ReportPlacesBlockedFrontsBeforeDoorSwings) {
    Kitchen k = corner_unit(0, notched_room());
    k.project.cabinets.push_back(cabinet(2, "Îlot", {300, 0, 960}, 600, 600, 900));
    const std::vector<BilanFinding> report = collect_bilan_findings(k.project, k.builds);
    const auto position = [&](std::string_view rule) {
        return std::find_if(report.begin(), report.end(), [&](const BilanFinding& f) { return f.rule == rule; }) -
               report.begin();
    };
    ASSERT_LT(position("porte_mur"), static_cast<std::ptrdiff_t>(report.size()));
    EXPECT_LT(position("conception"), position("porte_mur"));
}

}  // namespace vq::checks_doors_test
