// The kitchen layout checks, their proposed corrections, and the correction
// loop of the design report run to its end.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "bilan/corrections.h"
#include "bilan/design_report.h"
#include "finishing/worktops.h"
#include "placement_fixtures.h"
#include "room/kitchen_checks.h"
#include "room/project_build.h"

namespace vq {
namespace kitchen_checks_test {

using namespace placement_fixtures;

// A water supply 100 wide and 100 high on the north wall.
Obstacle water_supply(double offset, double depth) {
    Obstacle water;
    water.kind = ObstacleKind::Water;
    water.offset = offset;
    water.width = 100;
    water.depth = depth;
    water.height = 100;
    return water;
}

// Room 4800 × 3000. North wall (z = 0): a window from 1700 to 2600 (sill
// 1000, 1200 high) and a water supply at offset 3850, 100 wide, 50 deep: its
// point (3900, 25). Base units 600 wide, 560 deep, 870 high: B1 0–600, B2
// 600–1200, a gap 1200–1800, B3 1800–2400, B4 … B6 up to 4200; one worktop
// 0–4200 deep 600, top 908. Sink on B1, hob on B3 under the window, the
// dishwasher in the corner past B6, a fridge 20 mm from an oven.
Project problem_kitchen() {
    Project p;
    p.library = kitchen_library();
    p.cabinets = {base_unit(1, "B1", 0),    base_unit(2, "B2", 600),  base_unit(3, "B3", 1800),
                  base_unit(4, "B4", 2400), base_unit(5, "B5", 3000), base_unit(6, "B6", 3600)};
    Room room = rectangular_room(4800, 3000);
    room.openings.push_back(north_window(1700, 900, 1000, 1200));
    room.obstacles.push_back(water_supply(3850, 50));
    p.room = room;

    Appliance sink = appliance(1, ApplianceKind::Sink, "Évier", 580, 500, 200, {10, 712, 50});
    sink.cutout = {{560, 480}};
    Appliance hob = appliance(2, ApplianceKind::Hob, "Plaque", 590, 520, 50, {1805, 864, 40});
    hob.cutout = {{560, 490}};
    hob.clearance.top = 650;
    p.appliances = {sink, hob, appliance(3, ApplianceKind::Dishwasher, "LV", 598, 550, 815, {4200, 55, 10}),
                    appliance(4, ApplianceKind::Fridge, "Frigo", 600, 650, 1850, {0, 0, 2000}),
                    appliance(5, ApplianceKind::Oven, "Four", 595, 548, 595, {620, 0, 2000})};
    return p;
}

std::vector<CabinetBuild> elements_of(const Project& p) {
    return build_elements(p, {worktop_element(1, 0, 0, 4200, 600, 908)});
}

// The correction loop of "Tout corriger": each pass takes the first correctable finding
// not tried yet and applies it; the number of passes made.
// The kitchen rules' findings; the finishing check also offers to generate
// the end panels of the runs, which these kitchens leave aside.
bool kitchen_rule(const BilanFinding& f) { return f.rule != "bout_sans_joue"; }

int correct_everything(Project& p, const std::function<std::vector<CabinetBuild>(const Project&)>& build) {
    std::set<std::string> tried;
    for (int passes = 0; passes < 64; ++passes) {
        const auto pairs = build_bilan(p, build(p));
        const auto next = std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) {
            return kitchen_rule(pair.first) && !tried.contains(finding_key(pair.first));
        });
        if (next == pairs.end()) return passes;
        tried.insert(finding_key(next->first));
        apply_bilan_fix(p, next->first.object_id, next->first.zone, next->second);
    }
    return 64;
}

TEST(KitchenChecksProblemKitchen, FindingsAndProposals) {
    const Project p = problem_kitchen();
    const std::vector<BilanFinding> found = check_kitchen_layout(p, elements_of(p));
    ASSERT_EQ(found.size(), 5u);

    // Sink centre (300, 300) to (3900, 25): √(3600² + 275²) = 3 610.49. The nearest bay to the
    // water is B6's, where the cut-out would end 20 mm from the worktop's end; then B5's, 3 000
    // further along; the depth is the same.
    EXPECT_EQ(found[0].rule, "evier_eau");
    EXPECT_EQ(found[0].object_id, 3'000'001u);
    EXPECT_EQ(found[0].message,
              "« Évier » à 3\u00a0610 mm de l'arrivée d'eau (au-delà de 1\u00a0500 mm) : prévoir une rallonge "
              "d'évacuation avec une pente de 1 à 3 %, ou rapprocher l'évier.");
    EXPECT_EQ(found[0].fix, (BilanFix{.kind = FixAction::MoveAppliance, .value1 = 3000, .value2 = 0}));

    // Hob 1805–2395 under the window 1700–2600. B1 holds the sink, so the first free bay is B2's:
    // hob at 605, 1 200 to the left; 605 and 3 005 mm of worktop on its sides.
    EXPECT_EQ(found[1].rule, "plaque_fenetre");
    EXPECT_EQ(found[1].message,
              "« Plaque » sous la fenêtre du mur nord : risque pour les rideaux, courant d'air qui gêne la cuisson et "
              "la hotte. Décalez la plaque hors de la fenêtre.");
    EXPECT_EQ(found[1].fix, (BilanFix{.kind = FixAction::MoveAppliance, .value1 = -1200, .value2 = 0}));

    EXPECT_EQ(found[2].rule, "plaque_sans_hotte");
    EXPECT_EQ(found[2].fix, BilanFix{.kind = FixAction::AddHood});

    // Dishwasher 4200–4798 to the sink 10–590: 3 610. The niche beside B2 (1200, closed by B3) is
    // 1 199.09 − 290 − 299 = 610.09 from the sink, nearer than the one beside B3 (1202).
    EXPECT_EQ(found[3].rule, "lave_vaisselle_evier");
    EXPECT_EQ(found[3].ids, std::vector<std::uint32_t>{3'000'001u});
    EXPECT_EQ(found[3].message,
              "« LV » à 3\u00a0610 mm de « Évier » (au-delà de 1\u00a0200 mm) : tuyau d'évacuation trop long, risque "
              "de refoulement. Rapprochez-le de l'évier.");
    EXPECT_EQ(found[3].fix, (BilanFix{.kind = FixAction::MoveAppliance, .value1 = -3000, .value2 = 0}));

    // Fridge 0–600, oven from 620: 20 mm apart at the same height. No correction.
    EXPECT_EQ(found[4].rule, "froid_four");
    EXPECT_EQ(found[4].object_id, 3'000'004u);
    EXPECT_EQ(found[4].ids, std::vector<std::uint32_t>{3'000'005u});
    EXPECT_EQ(found[4].message,
              "« Frigo » à 20 mm de « Four » (moins de 50 mm) : la chaleur du four fait travailler le froid. Ajoutez "
              "un panneau isolant entre les deux ou éloignez-les.");
    EXPECT_FALSE(found[4].fix);
}

TEST(KitchenChecksProblemKitchen, CorrectingEverythingEndsWithNothingToCorrect) {
    Project p = problem_kitchen();
    const Project before = p;
    const std::vector<BilanFinding> first = collect_bilan_findings(p, elements_of(p));
    std::set<std::string> claimed;
    for (const BilanFinding& f : first) {
        if (f.fix && kitchen_rule(f)) claimed.insert(f.rule);
    }
    EXPECT_EQ(claimed,
              (std::set<std::string>{"evier_eau", "plaque_fenetre", "plaque_sans_hotte", "lave_vaisselle_evier"}));

    const int passes = correct_everything(p, elements_of);
    // The sink moves, the hob moves, a hood is added; the dishwasher is then beside the sink.
    EXPECT_EQ(passes, 3);
    EXPECT_NEAR(p.appliances[0].position.x, 3010, 1e-9);
    EXPECT_NEAR(p.appliances[1].position.x, 605, 1e-9);
    ASSERT_EQ(p.appliances.size(), 6u);
    EXPECT_EQ(p.appliances[5].kind, ApplianceKind::Hood);
    EXPECT_NEAR(p.appliances[5].position.y, 914 + 650, 1e-9);

    for (const BilanFinding& f : collect_bilan_findings(p, elements_of(p))) {
        EXPECT_FALSE(claimed.contains(f.rule)) << f.message;
        EXPECT_NE(f.rule, "hauteur_hotte") << f.message;
    }
    for (const auto& pair : build_bilan(p, elements_of(p))) EXPECT_FALSE(kitchen_rule(pair.first)) << pair.first.message;
    EXPECT_NE(p, before);
}

TEST(KitchenChecksProblemKitchen, CorrectingEverythingWithGeneratedWorktops) {
    // The same kitchen with its worktops generated (20 mm front overhang: pieces over 0–1200
    // and 1800–4800, the last over the dishwasher) and the whole project built.
    Project p = problem_kitchen();
    ASSERT_GT(generate_worktops(p, "Plan 38", 20, 0).pieces, 0u);
    const auto build = [](const Project& project) { return build_item_parts(project); };
    std::set<std::string> claimed;
    for (const BilanFinding& f : collect_bilan_findings(p, build(p))) {
        if (f.fix && kitchen_rule(f)) claimed.insert(f.rule);
    }
    EXPECT_TRUE(claimed.contains("evier_eau"));
    EXPECT_TRUE(claimed.contains("plaque_fenetre"));
    EXPECT_TRUE(claimed.contains("lave_vaisselle_evier"));
    EXPECT_LT(correct_everything(p, build), 64);
    for (const BilanFinding& f : collect_bilan_findings(p, build(p)))
        EXPECT_FALSE(claimed.contains(f.rule)) << f.message;
    for (const auto& pair : build_bilan(p, build(p))) EXPECT_FALSE(kitchen_rule(pair.first)) << pair.first.message;
}

// A hob on B2 of a 1200 mm run alone in the project, with a hood above.
Project hob_and_hood(double hood_gap) {
    Project p;
    p.library = kitchen_library();
    p.cabinets = {base_unit(1, "B1", 0), base_unit(2, "B2", 600)};
    Appliance hob = appliance(1, ApplianceKind::Hob, "Plaque", 590, 520, 50, {605, 864, 40});
    hob.cutout = {{560, 490}};
    p.appliances = {hob, appliance(2, ApplianceKind::Hood, "Hotte", 600, 500, 700, {600, 914 + hood_gap, 40})};
    return p;
}

TEST(KitchenChecksHob, HoodHeightAgainstTheRange) {
    struct Case {
        double gap;
        std::optional<std::int32_t> proposed;
    };
    // 650–750 by default, half a millimetre of tolerance each way.
    for (const Case c : {Case{650, {}}, Case{649.6, {}}, Case{649.4, 650}, Case{750.5, {}}, Case{750.6, 750}}) {
        Project p = hob_and_hood(c.gap);
        std::vector<BilanFinding> found = check_kitchen_layout(p, build_elements(p, {}));
        std::erase_if(found, [](const BilanFinding& f) { return f.rule != "hauteur_hotte"; });
        if (!c.proposed) {
            EXPECT_TRUE(found.empty()) << c.gap;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.gap;
        EXPECT_EQ(found[0].object_id, 3'000'002u);
        EXPECT_EQ(found[0].ids, std::vector<std::uint32_t>{3'000'001u});
        EXPECT_EQ(found[0].fix, (BilanFix{.kind = FixAction::HoodHeight, .value1 = *c.proposed}));
        ASSERT_TRUE(apply_bilan_fix(p, found[0].object_id, found[0].zone, *found[0].fix));
        EXPECT_NEAR(p.appliances[1].position.y, 914 + *c.proposed, 1e-9);
    }
}

TEST(KitchenChecksHob, ShortWorktopSideIsReportedAndMoved) {
    // Worktop 355–2100 under a hob at 605: 250 mm on the left, 905 on the right; the run (1745)
    // holds 2 × 300 + 590, so the hob moves 300 − 250 = 50 to the right.
    Project p = hob_and_hood(650);
    p.cabinets.push_back(base_unit(3, "B3", 1200));
    const std::vector<CabinetBuild> elements = build_elements(p, {worktop_element(1, 355, 0, 2100, 600, 908)});
    std::vector<BilanFinding> found = check_kitchen_layout(p, elements);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rule, "plan_cote_plaque");
    EXPECT_EQ(found[0].message,
              "« Plaque » : 250 mm de plan de travail à gauche (au moins 300 mm de chaque côté pour poser une "
              "casserole et tourner les queues de poêle).");
    EXPECT_EQ(found[0].fix, (BilanFix{.kind = FixAction::MoveAppliance, .value1 = 50, .value2 = 0}));
}

// A cabinet holding one drawer side under the hob: x 100–500, z 100–115, its
// top `top` high in the room.
CabinetBuild drawer_cabinet(std::uint32_t id, std::string name, double top) {
    BuiltPart side;
    side.role = PartRole::DrawerSide;
    side.origin = {100, 600, 100};
    side.length_axis = {1, 0, 0};
    side.width_axis = {0, 1, 0};  // the thickness runs along +z
    side.length = 400;
    side.width = top - 600;
    side.thickness = 15;
    CabinetBuild element;
    element.name = std::move(name);
    element.cabinet_id = id;
    element.parts.push_back(side);
    return element;
}

TEST(KitchenChecksHob, DrawerBoxUnderTheHob) {
    // A hob 600 × 500 at y 800 (top 850), no cut-out: its body is its whole footprint.
    Project p;
    p.appliances = {appliance(1, ApplianceKind::Hob, "Plaque", 600, 500, 50, {0, 800, 0})};
    const std::string tail =
        " mm d'espace sous la plaque (au moins 20 mm pour sa ventilation). Abaissez le premier tiroir, prenez une "
        "façade haute fixe ou une plaque moins épaisse.";
    struct Case {
        double top;
        std::string gap;  // empty: no finding
    };
    // 20 mm by default, half a millimetre of tolerance; a box reaching above the hob's bottom shows 0.
    for (const Case& c : {Case{780.6, "19"}, Case{780.4, ""}, Case{820, "0"}}) {
        const std::vector<CabinetBuild> elements = {drawer_cabinet(7, "T1", c.top)};
        std::vector<BilanFinding> found = check_kitchen_layout(p, elements);
        std::erase_if(found, [](const BilanFinding& f) { return f.rule != "plaque_tiroir"; });
        if (c.gap.empty()) {
            EXPECT_TRUE(found.empty()) << c.top;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.top;
        EXPECT_EQ(found[0].message, "« Plaque » au-dessus d'un tiroir de « T1 » : " + c.gap + tail);
        EXPECT_EQ(found[0].object_id, 3'000'001u);
        EXPECT_EQ(found[0].ids, std::vector<std::uint32_t>{7});
        EXPECT_FALSE(found[0].fix);
    }
    // Over two drawer cabinets: one finding for each; a range gets none.
    const std::vector<CabinetBuild> two = {drawer_cabinet(7, "T1", 790), drawer_cabinet(8, "T2", 790)};
    std::vector<BilanFinding> found = check_kitchen_layout(p, two);
    std::erase_if(found, [](const BilanFinding& f) { return f.rule != "plaque_tiroir"; });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].ids, std::vector<std::uint32_t>{8});
    p.appliances[0].kind = ApplianceKind::Range;
    found = check_kitchen_layout(p, two);
    EXPECT_TRUE(
        std::none_of(found.begin(), found.end(), [](const BilanFinding& f) { return f.rule == "plaque_tiroir"; }));
}

TEST(KitchenChecksWater, DistanceToAShallowSupplyPoint) {
    // A water supply of depth 0 on the north wall, 1000–1100 along it: taken 5 mm deep,
    // its point is (1050, 2.5). A 600 × 500 sink centred 1500 mm in front of it is not
    // reported; 1 mm further it is.
    for (const double extra : {0.0, 1.0}) {
        Project p;
        Room room = rectangular_room(4000, 3000);
        room.obstacles.push_back(water_supply(1000, 0));
        p.room = room;
        p.appliances = {appliance(1, ApplianceKind::Sink, "Évier", 600, 500, 200, {750, 0, 1252.5 + extra})};
        std::vector<BilanFinding> found = check_kitchen_layout(p, {});
        std::erase_if(found, [](const BilanFinding& f) { return f.rule != "evier_eau"; });
        if (extra == 0) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].message,
                  "« Évier » à 1\u00a0501 mm de l'arrivée d'eau (au-delà de 1\u00a0500 mm) : prévoir une rallonge "
                  "d'évacuation avec une pente de 1 à 3 %, ou rapprocher l'évier.");
        p.room->obstacles.clear();  // no water supply: no finding
        EXPECT_TRUE(check_kitchen_layout(p, {}).empty());
    }
}

TEST(KitchenChecksDishwasher, EqualGapsNameTheFirstSink) {
    // Sinks at 4000–4600 (listed first) and 0–600, the dishwasher at 2000–2600: 1 400 mm from each.
    Project p;
    p.appliances = {appliance(1, ApplianceKind::Sink, "Évier droit", 600, 500, 200, {4000, 0, 0}),
                    appliance(2, ApplianceKind::Sink, "Évier gauche", 600, 500, 200, {0, 0, 0}),
                    appliance(3, ApplianceKind::Dishwasher, "LV", 600, 550, 815, {2000, 0, 0})};
    std::vector<BilanFinding> found = check_kitchen_layout(p, {});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rule, "lave_vaisselle_evier");
    EXPECT_EQ(found[0].object_id, 3'000'003u);
    EXPECT_EQ(found[0].ids, std::vector<std::uint32_t>{3'000'001u});
    EXPECT_EQ(found[0].message,
              "« LV » à 1\u00a0400 mm de « Évier droit » (au-delà de 1\u00a0200 mm) : tuyau d'évacuation trop "
              "long, risque de refoulement. Rapprochez-le de l'évier.");
    // Against a sink (boxes touching) the gap is 0.
    p.appliances[2].position.x = 600;
    EXPECT_TRUE(check_kitchen_layout(p, {}).empty());
}

TEST(KitchenChecksColdAndHot, GapAndHeights) {
    struct Case {
        double oven_x;
        double oven_y;
        bool reported;
    };
    // Fridge 0–600 from the floor to 1850; default minimum 50 mm (reported below 49.5).
    for (const Case c : {Case{649, 0, true}, Case{649.5, 0, false}, Case{600, 1850, false}}) {
        Project p;
        p.appliances = {appliance(1, ApplianceKind::Fridge, "Frigo", 600, 650, 1850, {}),
                        appliance(2, ApplianceKind::Oven, "Four", 595, 548, 595, {c.oven_x, c.oven_y, 0})};
        const std::vector<BilanFinding> found = check_kitchen_layout(p, {});
        EXPECT_EQ(found.size(), c.reported ? 1u : 0u) << c.oven_x << " " << c.oven_y;
    }
}

TEST(KitchenChecksThresholds, OneInvalidValueBringsBackAllDefaults) {
    Project p;
    p.appliances = {appliance(1, ApplianceKind::Fridge, "Frigo", 600, 650, 1850, {}),
                    appliance(2, ApplianceKind::Oven, "Four", 595, 548, 595, {670, 0, 0})};
    // A 70 mm gap: reported with a minimum of 100, not with the default 50.
    p.library.hardware.seuils_implantation.isolation_froid_four = 100;
    EXPECT_EQ(check_kitchen_layout(p, {}).size(), 1u);
    p.library.hardware.seuils_implantation.hotte_min = 800;  // above hotte_max
    EXPECT_TRUE(check_kitchen_layout(p, {}).empty());
}

TEST(KitchenChecksTriangle, VerdictAndLevel) {
    // Centres (0, 0), (1333, 0), (0, 0) + … : a right triangle 1000 × 1333.33 has a perimeter
    // of 1000 + 1333.33 + 1666.67 = 4000; 3999 mm is reported, shown as "4 m".
    Project p;
    const auto at = [](double cx, double cz) { return V3{cx - 300, 0, cz - 300}; };
    p.appliances = {appliance(1, ApplianceKind::Sink, "Évier", 600, 600, 200, at(0, 0)),
                    appliance(2, ApplianceKind::Range, "Cuisinière", 600, 600, 850, at(1333.333333, 0)),
                    appliance(3, ApplianceKind::Fridge, "Frigo", 600, 600, 1800, at(0, 999.75))};
    std::vector<BilanFinding> found = check_kitchen_layout(p, {});
    std::erase_if(found, [](const BilanFinding& f) { return f.rule != "triangle"; });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].level, BilanLevel::Info);
    EXPECT_EQ(found[0].ids, (std::vector<std::uint32_t>{3'000'002u, 3'000'003u}));
    EXPECT_EQ(found[0].message,
              "Triangle d'activité évier–plaque–froid de 4 m (conseillé : 4 à 7 m) : les postes se gênent : "
              "écartez-les.");
}

}  // namespace kitchen_checks_test
}  // namespace vq

namespace vq {
namespace kitchen_checks_test {

TEST(KitchenChecksWindow, WhenAHobCountsAsUnderTheWindow) {
    // Window on the north wall from 1000 to 2000, sill 900, top 2100; hob 600 × 600 × 50, its
    // centre 300 in from its corner; the wall line is z = 0, the setback 700 by default.
    struct Case {
        double x;
        double y;
        double z;
        bool under;
    };
    const Case cases[] = {
        {1200, 864, 0, true},    {1200, 2050, 0, true},      {1200, 2050.5, 0, false},  // top level with the window's
        {1200, 864, -301, true}, {1200, 864, -301.5, false},                            // centre behind the wall
        {1200, 864, 400, true},  {1200, 864, 400.5, false},                             // 700 in front
        {2000, 864, 0, false},   {1999, 864, 0, true},       {400, 864, 0, false},      // along the wall
    };
    for (const Case& c : cases) {
        Project p;
        Room room = placement_fixtures::rectangular_room(4000, 3000);
        room.openings.push_back(placement_fixtures::north_window(1000, 1000, 900, 1200));
        p.room = room;
        p.appliances = {
            placement_fixtures::appliance(1, ApplianceKind::Hob, "Plaque", 600, 600, 50, {c.x, c.y, c.z}),
            placement_fixtures::appliance(2, ApplianceKind::Hood, "Hotte", 600, 600, 500, {c.x, c.y + 700, c.z})};
        const std::vector<BilanFinding> found = check_kitchen_layout(p, {});
        const bool under =
            std::any_of(found.begin(), found.end(), [](const BilanFinding& f) { return f.rule == "plaque_fenetre"; });
        EXPECT_EQ(under, c.under) << c.x << " " << c.y << " " << c.z;
    }
}

}  // namespace kitchen_checks_test
}  // namespace vq
