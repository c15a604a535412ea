/*
 * Runs the worktop, opening and fixing checks over small projects built in memory and compares the
 * findings they return. The project holds the free panels, openings, cabinets, appliances and
 * hinge library, while the builds carry hardware lines whose names lead back to that library. One
 * kitchen gathers several faults and has a corrected twin that must give nothing; the other tests
 * vary thresholds, names or sizes around the same rules. Where findings are read by position, the
 * order in which the check lists them is part of what is tested.
 */
#include "bilan/checks_worktops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "bilan/design_report.h"
#include "checks_fixtures.h"

namespace vq::checks_worktops_test {

using namespace checks_fixtures;

// Both halves go to the check together. The builds are stored in the order of the project's
// cabinets, so index 1 is the corner unit and index 2 the fridge column when hardware lines are
// added.
struct Kitchen {
    Project project;
    std::vector<CabinetBuild> builds;
};

// The name is the key: a hardware line counts only if its text leads to a hinge of this name, and
// the angle is then read from here, not from the digits in the text.
HingeDef hinge(std::string name, double angle) {
    HingeDef h;
    h.name = std::move(name);
    h.opening_angle = angle;
    return h;
}

// Sheet 3050 × 2060 less twice the 10 mm trim: 3030 × 2040 usable.
// "Plan A" (x 0 to 1000) and "Plan B" (from x 900, 30 higher, both 38 thick)
// share 100 × 600 = 60 000 mm², 0.06 m²; moved to x = 1000 they only touch.
// "Joue libre" 3100 long, a rectangle: too long, with the correction;
// "Fronton" with a cut corner, standing: too long, no correction; 3000 and
// 2000 long once corrected. Windows from 500 to 1500 and from 1498.5 share
// 1.5 mm (shown 2); from 1499, 1 mm. "Haut 1" hung at 1400, 720 tall: the
// reminder; once corrected a 2200 column on 300 mm feet. The base corner unit
// "Angle" with 110° hinges is advised 155° (one 155° line, inset, corrects
// it); "Colonne frigo" holds a built-in fridge (centre (2290, 280) inside
// x 2000..2600, z 0..560): with 110° hinges 95° is advised, 95.5° passes.
Kitchen worktop_kitchen(bool corrected) {
    Kitchen k;
    Project& p = k.project;
    PanelMaterial oak;
    oak.name = "Chêne";
    oak.sheet = {3050, 2060};
    // The panels below are given no material by hand, yet the expected message for "Joue libre"
    // measures it against this sheet, so its name and size must stay in step with that text.
    p.library.panels.push_back(oak);
    p.nesting.trim = 10;
    p.panels.push_back(free_item(1, "Plan A", Orientation::HorizontalX, {0, 870, 0}, 1000, 600, 38));
    // The rise of 30 is below the 38 thickness, so the two pieces count as one level in both
    // kitchens. Only x changes once corrected: what clears the finding is the lost overlap, not
    // the height.
    p.panels.push_back(free_item(2, "Plan B", Orientation::HorizontalX, {corrected ? 1000.0 : 900.0, 900, 0}, 1000, 600, 38));
    p.panels.push_back(free_item(3, "Joue libre", Orientation::FrontY, {0, 0, 0}, corrected ? 3000 : 3100, 600, 19));
    // It stands in the same place as "Joue libre", with the same thickness, yet no plan_double is
    // expected for the pair: standing pieces are not compared as worktops.
    SimplePanel pediment = free_item(4, "Fronton", Orientation::FrontY, {0, 0, 0}, corrected ? 2000 : 3100, 300, 19);
    pediment.shape.value = PanelShape::CornerCut{.corner = 0, .a = 50, .b = 50};
    p.panels.push_back(pediment);

    Room room = rectangle_room(4000, 3000);
    Opening window{.kind = OpeningKind::Window, .wall = 0, .offset = 500, .width = 1000, .height = 1200, .sill = 900, .color = {}};
    room.openings.push_back(window);
    // The list already holds its own copy of the first window, so changing this variable leaves
    // that one ending at 500 + 1000 = 1500. The second then overlaps it by 1500 − 1498.5 = 1.5 mm,
    // or by 1 mm once corrected, which is let through.
    window.offset = corrected ? 1499 : 1498.5;
    window.width = 800;
    room.openings.push_back(window);
    p.room = room;

    p.library.hardware.hinges = {hinge("Charnière 110°", 110), hinge("Charnière 155°", 155), hinge("Charnière frigo", 95.5)};
    // The corrected cabinet still sits at 300, which is high enough to count as hung. It is its
    // height of 2200, not below 1500, that keeps the reminder away.
    const Cabinet wall = corrected ? cabinet(1, "Haut 1", {0, 300, 0}, 600, 350, 2200)
                                   : cabinet(1, "Haut 1", {0, 1400, 0}, 600, 350, 720);
    Cabinet corner = cabinet(2, "Angle", {1000, 0, 0}, 1000, 1000);
    corner.corner = CornerSpec{.depth_a = 560, .depth_b = 560, .doors = true};
    const Cabinet column = cabinet(3, "Colonne frigo", {2000, 0, 0}, 600, 560, 2100);
    p.cabinets = {wall, corner, column};
    p.appliances.push_back(appliance(7, ApplianceKind::FridgeBuiltIn, "Frigo", {2010, 0, 10}, 560, 540, 1770));
    k.builds = {built(wall, {}), built(corner, {}), built(column, {})};
    k.builds[1].hardware = {{"Charnière 110°", 4}};
    // The 110° line stays in the corrected build, so this shows that one line at the advised angle
    // is enough, and that the text after the comma does not hide the hinge's name.
    if (corrected) k.builds[1].hardware.push_back({"Charnière 155°, porte encloisonnée", 2});
    k.builds[2].hardware = {{corrected ? "Charnière frigo" : "Charnière 110°", 4}};
    return k;
}

// Each rule is checked for its place in the list, its target, level and flags. Free panels are
// reported as 2'000'000 plus their id, so panel 1 becomes 2'000'001 and cannot be mistaken for
// cabinet 1.
TEST(ChecksWorktops, KitchenFindingsAndCorrected) {
    const Kitchen faulty = worktop_kitchen(false);
    const std::vector<BilanFinding> found = worktop_and_fixing_findings(faulty.project, faulty.builds);
    struct Expected {
        const char* rule;
        std::optional<std::uint32_t> object_id;
        std::vector<std::uint32_t> ids;
        BilanLevel level;
        bool advisory;
        bool fix;
        const char* message;
    };
    // The overlapping openings have no object_id: their ids are places in the room's list, counted
    // from 0, while the message counts from 1. The wall reminder carries 0 rather than the id of
    // "Haut 1", and is expected once for the kitchen.
    const std::vector<Expected> expected = {
        {"plan_double", 2'000'001, {2'000'002}, BilanLevel::Warning, false, false,
         "« Plan A » et « Plan B » se recouvrent sur 0,06 m² au même niveau : le plan est compté deux fois au débit et "
         "au devis. Supprimer l'un des deux, ou régénérer le plan de travail (le plan saisi à la main recouvert est alors "
         "remplacé)."},
        {"plan_hors_format", 2'000'003, {}, BilanLevel::Error, true, true,
         "« Joue libre » mesure 3\u00a0100 × 600 mm : plus grand que son panneau « Chêne » (3\u00a0030 × 2\u00a0040 mm "
         "utiles, délignage déduit). La pièce ne peut pas être débitée d'un seul tenant. Couper en plusieurs panneaux "
         "assemblés, ou choisir un panneau plus grand."},
        {"plan_hors_format", 2'000'004, {}, BilanLevel::Error, true, false, nullptr},
        {"ouvertures_chevauchantes", std::nullopt, {0, 1}, BilanLevel::Warning, false, false,
         "Ouvertures n° 1 (Fenêtre) et n° 2 (Fenêtre) : elles se chevauchent sur 2 mm, Mur nord (fond). Décaler l'une "
         "des deux ou en supprimer une."},
        {"tenue_murale", 0, {}, BilanLevel::Warning, true, false,
         "Meubles suspendus : leur tenue dépend du mur et des chevilles. Vérifiez la nature du mur et choisissez des "
         "chevilles adaptées au poids chargé."},
        {"charniere_conseillee", 2, {}, BilanLevel::Warning, true, false,
         "Angle : charnière d'ouverture 155° conseillée pour ce meuble d'angle."},
        {"charniere_conseillee", 3, {}, BilanLevel::Warning, true, false,
         "Colonne frigo : charnière d'ouverture 95° conseillée pour ce réfrigérateur intégré."},
    };
    // Stops the test on a different count, because the loop indexes the expected rows with the
    // positions of the findings.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].rule, expected[i].rule);
        EXPECT_EQ(found[i].object_id, expected[i].object_id);
        EXPECT_EQ(found[i].ids, expected[i].ids);
        EXPECT_EQ(found[i].level, expected[i].level);
        EXPECT_EQ(found[i].advisory, expected[i].advisory);
        EXPECT_EQ(found[i].fix.has_value(), expected[i].fix);
        // The expectation above does not stop the test when it fails, so the fix is tested again
        // before it is read.
        if (found[i].fix) {
            EXPECT_EQ(found[i].fix->kind, FixAction::SplitPanel);
        }
        // A null message marks a row whose text is not compared, here "Fronton"; building a string
        // from the null pointer would be undefined.
        if (expected[i].message) {
            EXPECT_EQ(found[i].message, expected[i].message);
        }
    }
    const Kitchen corrected = worktop_kitchen(true);
    EXPECT_TRUE(worktop_and_fixing_findings(corrected.project, corrected.builds).empty());
}

TEST(ChecksWorktops, SameLevelAndAreaThresholds) {
    struct Case {
        double thickness;
        double rise;     // of the second piece
        double overlap;  // along x, over a 100 mm width
        std::size_t expected;
    };
    const Case cases[] = {
        {38, 37, 200, 1},    // 37 < 38: one level
        {38, 38, 200, 0},    // 38 is not below 38
        {0.5, 0.9, 200, 1},  // the 1 mm floor
        {38, 0, 100, 0},     // exactly 10 000 mm²
        {38, 0, 100.5, 1},   // 10 050 mm²
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rise);
        Project p;
        p.panels.push_back(free_item(1, "A", Orientation::HorizontalX, {0, 900, 0}, 1000, 100, c.thickness));
        // Turned a quarter, this piece has its 1000 along x and its 100 along z. With an overlap
        // of 200 it runs from x = 800 to 1800 and shares 200 × 100 = 20 000 mm², so both flat
        // orientations are compared with each other.
        p.panels.push_back(free_item(2, "B", Orientation::HorizontalZ, {1000 - c.overlap, 900 + c.rise, 0}, 100, 1000, c.thickness));
        const std::vector<BilanFinding> found = worktop_and_fixing_findings(p, {});
        EXPECT_EQ(found.size(), c.expected);
        // 10 050 mm² is 1.005 dm², shown rounded to 1 dm².
        if (c.overlap == 100.5 && !found.empty()) {
            EXPECT_NE(found[0].message.find(" sur 0,01 m² au même niveau"), std::string::npos);
        }
    }
    // Three pieces over each other: (A, B), (A, C), (B, C).
    Project p;
    for (std::uint32_t id : {1u, 2u, 3u}) p.panels.push_back(free_item(id, "P", Orientation::HorizontalX, {0, 900, 0}, 1000, 600, 38));
    const std::vector<BilanFinding> found = worktop_and_fixing_findings(p, {});
    ASSERT_EQ(found.size(), 3u);
    // Each pair is reported once, the earlier piece as the object and the later one in ids, with
    // the first piece's pairs before the second's.
    EXPECT_EQ(found[1].object_id, std::optional<std::uint32_t>(2'000'001));
    EXPECT_EQ(found[1].ids, std::vector<std::uint32_t>{2'000'003});
    EXPECT_EQ(found[2].object_id, std::optional<std::uint32_t>(2'000'002));
}

// The overlap is measured by clipping one outline against the other's
// triangles; where the shared strip lies across a triangle's long side, the
// clipped corners come out a hair off, and an exact 10 000 mm² must still give
// nothing.
TEST(ChecksWorktops, ExactlyTheThresholdGivesNothingWhereverTheOverlapLies) {
    struct Case {
        double length, width;
        V3 second;
        std::size_t expected;
    };
    // The last row bounds the allowance made for rounding: 600 − 589.95 = 10.05, times 1000 gives
    // 10 050 mm², and those 50 mm² above the limit must still be reported.
    const Case cases[] = {
        {1000, 600, {0, 862, 590}, 0},     // 1000 × 10 across the depth
        {2000, 600, {0, 862, 595}, 0},     // 2000 × 5
        {1000, 600, {100, 862, 590}, 0},   // shifted along x too: 900 × 10 is under
        {1000, 600, {990, 862, 0}, 0},     // 10 × 600 along the length
        {500, 500, {0, 862, 480}, 0},      // 500 × 20
        {1000, 600, {0, 862, 589.95}, 1},  // 10 050 mm²
    };
    for (const Case& c : cases) {
        // The sum only labels the row in a failure; it differs for each one: 590, 595, 690, 990,
        // 480 and 589.95.
        SCOPED_TRACE(c.second.x + c.second.z);
        Project p;
        p.panels.push_back(free_item(1, "A", Orientation::HorizontalX, {0, 862, 0}, c.length, c.width, 38));
        p.panels.push_back(free_item(2, "B", Orientation::HorizontalX, c.second, c.length, c.width, 38));
        EXPECT_EQ(worktop_and_fixing_findings(p, {}).size(), c.expected);
    }
}

// A corner unit is advised 155° on the floor and 45° on the wall, and this comes before the 95° of
// a built-in fridge. Half a degree off the advice passes, a full degree does not.
TEST(ChecksWorktops, HingeAdviceCases) {
    struct Case {
        const char* name;
        bool corner;
        double y;
        // The centre must lie strictly inside the cabinet: from 320 it falls at 320 + 280 = 600,
        // right on the edge of the 600 wide box, and the fridge is ignored.
        double fridge_x;  // the fridge's corner; its centre lies 280 further
        std::vector<std::string> lines;
        const char* message;  // none: no advice
    };
    // In the last row neither "Vis" nor the unknown ending ", porte" leads to a hinge. With no
    // angle known there is nothing to compare with 155°, so the unit gets no advice.
    const Case cases[] = {
        {"wall corner unit: 45° even over a fridge", true, 1400, 10, {"Charnière 110°"},
         "Meuble : charnière d'ouverture 45° conseillée pour ce meuble d'angle."},
        {"fridge hinge at 95.5° passes", false, 0, 10, {"Charnière 95,5"}, nullptr},
        {"fridge hinge at 96° does not", false, 0, 10, {"Charnière 96"},
         "Meuble : charnière d'ouverture 95° conseillée pour ce réfrigérateur intégré."},
        {"fridge centre on the box edge does not count", false, 0, 320, {"Charnière 96"}, nullptr},
        {"a partial-overlay line counts with its hinge", true, 0, 10, {"Charnière 96, recouvrement partiel"},
         "Meuble : charnière d'ouverture 155° conseillée pour ce meuble d'angle."},
        {"an inset-door line counts with its hinge", false, 0, 10, {"Charnière 96, porte encloisonnée"},
         "Meuble : charnière d'ouverture 95° conseillée pour ce réfrigérateur intégré."},
        {"one hinge at the advised angle is enough", true, 0, 10, {"Charnière 110°", "Charnière 155°"}, nullptr},
        {"lines naming no hinge give no advice", true, 0, 10, {"Vis", "Charnière 96, porte"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        p.library.hardware.hinges = {hinge("Charnière 110°", 110), hinge("Charnière 95,5", 95.5), hinge("Charnière 96", 96),
                                     hinge("Charnière 155°", 155)};
        Cabinet cab = cabinet(5, "Meuble", {0, c.y, 0}, 600, 560, 720);
        if (c.corner) cab.corner = CornerSpec{.depth_a = 300, .depth_b = 300};
        p.cabinets = {cab};
        p.appliances.push_back(appliance(1, ApplianceKind::FridgeBuiltIn, "Frigo", {c.fridge_x, 0, 0}, 560, 540, 1770));
        std::vector<CabinetBuild> builds = {built(cab, {})};
        for (const std::string& line : c.lines) builds[0].hardware.push_back({line, 2});
        std::vector<BilanFinding> found = worktop_and_fixing_findings(p, builds);
        // The case at 1400 is 720 tall and so counts as hung, which adds the wall reminder.
        // Dropping it leaves the hinge advice alone to be counted.
        std::erase_if(found, [](const BilanFinding& f) { return f.rule == "tenue_murale"; });
        if (!c.message) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].message, c.message);
    }
}

// The advised angle takes the message's own marker, never a "{}" written in
// the cabinet's name.
TEST(ChecksWorktops, HingeAdviceKeepsTheBracesOfAName) {
    Project p;
    p.library.hardware.hinges = {hinge("Charnière 110°", 110)};
    Cabinet cab = cabinet(5, "Angle {} bis", {0, 0, 0}, 900, 900, 720);
    cab.corner = CornerSpec{.depth_a = 300, .depth_b = 300};
    p.cabinets = {cab};
    std::vector<CabinetBuild> builds = {built(cab, {})};
    builds[0].hardware.push_back({"Charnière 110°", 2});
    const std::vector<BilanFinding> found = worktop_and_fixing_findings(p, builds);
    ASSERT_EQ(found.size(), 1u);
    // If the angle were put in after the name, the first "{}" would take it and the text would
    // begin "Angle 155 bis".
    EXPECT_EQ(found[0].message, "Angle {} bis : charnière d'ouverture 155° conseillée pour ce meuble d'angle.");
}

// Hung means 300 or more from the floor and less than 1500 tall. The first row sits at the edge of
// both limits; each of the others breaks just one, by 0.1 mm below or by reaching 1500.
TEST(ChecksWorktops, WallHungForMountingThresholds) {
    struct Case {
        double y;
        double height;
        bool hung;
    };
    for (const Case& c : {Case{300, 1499, true}, Case{299.9, 720, false}, Case{1400, 1500, false}}) {
        EXPECT_EQ(is_wall_hung_for_mounting(cabinet(1, "C", {0, c.y, 0}, 600, 350, c.height)), c.hung);
    }
}

TEST(ChecksWorktops, UnusableSizesDoNotStopTheChecks) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The same bad value goes into panels, cabinet, fridge and hinge angle at once, so each pass
    // reaches the overlap, hung and hinge rules with it.
    for (const double bad : {nan, inf, -inf, 0.0, -100.0}) {
        Project p;
        p.panels.push_back(free_item(1, "A", Orientation::HorizontalX, {bad, bad, 0}, bad, 600, bad));
        p.panels.push_back(free_item(2, "B", Orientation::HorizontalZ, {0, 900, bad}, 1000, bad, 38));
        // This piece and the next are sound and lie exactly over each other, so their overlap must
        // be found even with unusable pieces listed before them.
        p.panels.push_back(free_item(3, "C", Orientation::HorizontalX, {0, 900, 0}, 1000, 600, 38));
        p.panels.push_back(free_item(4, "D", Orientation::HorizontalX, {0, 900, 0}, 1000, 600, 38));
        Cabinet cab = cabinet(5, "Meuble", {bad, bad, bad}, bad, bad, bad, bad);
        cab.corner = CornerSpec{};
        p.cabinets = {cab};
        p.appliances.push_back(appliance(1, ApplianceKind::FridgeBuiltIn, "Frigo", {bad, 0, bad}, bad, bad, bad, bad));
        p.library.hardware.hinges = {hinge("Charnière", bad)};
        std::vector<CabinetBuild> builds = {built(cab, {})};
        builds[0].hardware.push_back({"Charnière", 2});
        // The total is left open, since what the unusable pieces add may depend on the value; only
        // the finding for the sound pair is required.
        const std::vector<BilanFinding> found = worktop_and_fixing_findings(p, builds);
        // C and D still overlap on 0.6 m².
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const BilanFinding& f) {
            return f.rule == "plan_double" && f.object_id == std::optional<std::uint32_t>(2'000'003);
        }));
    }
}

}  // namespace vq::checks_worktops_test
