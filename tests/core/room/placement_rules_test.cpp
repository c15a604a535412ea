// The placement rules, collisions and clearances of appliances, the scans of
// built cabinets they rely on, and the choice among candidates.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "bilan/design_report.h"
#include "construction/free_part_helpers.h"
#include "finishing/panel_parts.h"
#include "format/language.h"
#include "placement_fixtures.h"
#include "room/placement_choice.h"
#include "room/placement_rules.h"
#include "room/placement_scans.h"

namespace vq {
namespace placement_rules_test {

using namespace placement_fixtures;

std::vector<std::string> messages(const std::vector<ApplianceFinding>& findings) {
    std::vector<std::string> out;
    for (const ApplianceFinding& f : findings) out.push_back(f.message);
    return out;
}

std::vector<ApplianceFinding> findings_of(const Project& p, const Appliance& a) {
    const std::vector<CabinetBuild> elements = build_elements(p, {});
    return collect_appliance_findings(p, a, elements, collect_part_footprints(elements));
}

TEST(PlacementRulesCollisions, OnePerElementEvenWhenNamesShareABeginning) {
    Project p;
    p.library = kitchen_library();
    p.cabinets = {base_unit(1, "Bas 600", 0), base_unit(2, "Bas 60", 600)};
    // 300–1100: the right side, bottom, top and back of "Bas 600", then the left side of "Bas 60":
    // one note for each cabinet, named by its own name.
    const Appliance a = appliance(1, ApplianceKind::Other, "Appareil", 800, 600, 900, {300, 0, 0});
    EXPECT_EQ(messages(findings_of(p, a)),
              (std::vector<std::string>{"« Appareil » entre en collision avec « Bas 600 ».",
                                        "« Appareil » entre en collision avec « Bas 60 »."}));
}

// Every free panel stands under the same element name: each is told by the
// whole label of the part in the way, or the two would read as one.
TEST(PlacementRulesCollisions, FreePanelsAreToldApartByTheirOwnNames) {
    Project p;
    p.library = kitchen_library();
    for (const auto& [id, name, y] : {std::tuple{1u, "Étagère A", 400.0}, std::tuple{2u, "Étagère B", 600.0}}) {
        SimplePanel panel = new_simple_panel(id, name, "Mélaminé blanc 19mm", 800, 300, 19, Orientation::HorizontalX);
        panel.position = {0, y, 0};
        p.panels.push_back(panel);
    }
    const Appliance a = appliance(1, ApplianceKind::Other, "Box", 300, 300, 500, {100, 300, 0});
    std::vector<CabinetBuild> panels;
    for (const SimplePanel& panel : p.panels) panels.push_back(build_structure(panel, p.library));
    const std::vector<CabinetBuild> elements = build_elements(p, panels);
    const std::vector<std::string> found =
        messages(collect_appliance_findings(p, a, elements, collect_part_footprints(elements)));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0], found[1]);
    EXPECT_NE(found[0].find("Étagère A"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("Étagère B"), std::string::npos) << found[1];
}

TEST(PlacementRulesCollisions, AppliancePairsOnceInTheReport) {
    Project p;
    p.appliances = {appliance(2, ApplianceKind::Fridge, "B", 600, 600, 1800, {0, 0, 0}),
                    appliance(1, ApplianceKind::Fridge, "A", 600, 600, 1800, {598, 0, 0})};
    // 2 mm of overlap: each sees the other; the report names the pair on the smaller id.
    EXPECT_EQ(messages(findings_of(p, p.appliances[0])),
              std::vector<std::string>{"« B » entre en collision avec « A »."});
    std::vector<BilanFinding> report;
    appliance_collision_findings(p, {}, report);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].message, "« A » entre en collision avec « B ».");
    EXPECT_EQ(report[0].object_id, 3'000'001u);
    EXPECT_EQ(report[0].rule, appliance_group_code);
    // Touching within 1 mm is no collision.
    p.appliances[1].position.x = 599;
    report.clear();
    appliance_collision_findings(p, {}, report);
    EXPECT_TRUE(report.empty());
}

// Appliances stacked by the hundred in one place, as a damaged file may hold
// them: each is told to meet a few others at most, not every other, or the
// findings grow with the square of their number; each one that meets
// another is still told.
TEST(PlacementRulesCollisions, StackedAppliancesAreEachToldAFewMeetings) {
    Project p;
    for (std::uint32_t id = 1; id <= 100; ++id) {
        p.appliances.push_back(
            appliance(id, ApplianceKind::Oven, "Four " + std::to_string(id), 600, 560, 600, {0, 900, 0}));
    }
    std::vector<BilanFinding> report;
    appliance_collision_findings(p, {}, report);
    std::set<std::uint32_t> told;
    for (const BilanFinding& f : report) told.insert(f.object_id.value_or(0));
    EXPECT_LE(report.size(), p.appliances.size() * most_meetings_told);
    EXPECT_EQ(told.size(), p.appliances.size() - 1);  // the pair is told on the smaller id
    EXPECT_EQ(messages(findings_of(p, p.appliances[0])).size(), most_meetings_told);
}

TEST(PlacementRulesRoom, ClearancesWallsAndObstacles) {
    Project p;
    Room room = rectangular_room(3000, 3000);
    Obstacle radiator;
    radiator.kind = ObstacleKind::Radiator;
    radiator.offset = 1000;
    radiator.width = 600;
    radiator.depth = 100;
    radiator.height = 600;
    radiator.elevation = 100;
    Obstacle socket = radiator;
    socket.kind = ObstacleKind::Socket;
    room.obstacles = {socket, radiator};
    p.room = room;
    // Against the north wall over the radiator, 50 mm asked behind.
    Appliance a = appliance(1, ApplianceKind::WashingMachine, "LL", 600, 600, 850, {1000, 0, 0});
    a.clearance.back = 50;
    EXPECT_EQ(messages(findings_of(p, a)),
              (std::vector<std::string>{"Dégagement arrière de « LL » (50 mm) non respecté : mur ou plafond.",
                                        "« LL » empiète sur : Radiateur."}));
    {
        // In English the side comes after the sentence's capital.
        const LanguageOverride english(Language::English);
        EXPECT_EQ(messages(findings_of(p, a)).front(),
                  "The rear clearance of “LL” (50 mm) is not respected: wall or ceiling.");
    }
    // Without a room, neither.
    p.room.reset();
    EXPECT_TRUE(findings_of(p, a).empty());
    // Half out of the room.
    p.room = rectangular_room(3000, 3000);
    a.position = {2700, 0, 1000};
    a.clearance.back = 0;
    EXPECT_EQ(messages(findings_of(p, a)), std::vector<std::string>{"« LL » sort de la pièce."});
}

TEST(PlacementRulesHob, SideProbesAgainstColumnsAndCollisionsFirst) {
    Project p;
    p.library = kitchen_library();
    p.cabinets = {carcass(1, "Colonne", 0, 0, 600, 2100, 560)};
    p.room = rectangular_room(4000, 3000);
    struct Case {
        double gap;
        const char* problem;
    };
    // Any probe (10, 100, 200, 300 mm) in the column gives the one message, with 300.
    for (const Case c : {Case{250, "la plaque serait à moins de 300 mm d'une colonne."},
                         Case{5, "la plaque serait à moins de 300 mm d'une colonne."}, Case{301, nullptr}}) {
        const Appliance hob = appliance(1, ApplianceKind::Hob, "Plaque", 590, 520, 50, {600 + c.gap, 864, 40});
        const std::vector<CabinetBuild> elements = build_elements(p, {});
        const auto problem = first_placement_problem(p, hob, elements, collect_part_footprints(elements));
        EXPECT_EQ(problem, c.problem ? std::optional<std::string>(c.problem) : std::nullopt) << c.gap;
    }
    // A hob in the column collides first.
    const Appliance inside = appliance(1, ApplianceKind::Hob, "Plaque", 590, 520, 50, {5, 864, 40});
    const std::vector<CabinetBuild> elements = build_elements(p, {});
    EXPECT_EQ(first_placement_problem(p, inside, elements, collect_part_footprints(elements)),
              "« Plaque » entre en collision avec « Colonne ».");
}

TEST(PlacementRulesHob, NeverUnderAWindowTheCheckWouldFlag) {
    // Window from 1000 to 2000 on the north wall, top at 2100.
    Project p;
    Room room = rectangular_room(4000, 3000);
    room.openings.push_back(north_window(1000, 1000, 900, 1200));
    p.room = room;
    for (const ApplianceKind kind : {ApplianceKind::Hob, ApplianceKind::Range}) {
        const Appliance a = appliance(1, kind, "Cuisson", 600, 600, 850, {1500, 0, 0});
        EXPECT_EQ(first_placement_problem(p, a, {}, {}), "la plaque serait sous une fenêtre.");
        // Beside the window, 2000 onwards, it is fine (the hob's side probes find the room).
        const Appliance beside = appliance(1, kind, "Cuisson", 600, 600, 850, {2000, 0, 0});
        EXPECT_EQ(first_placement_problem(p, beside, {}, {}), std::nullopt);
    }
}

// A box part: x from x0 along its length, y from y0 along its width, 19 deep in z.
BuiltPart box(PartRole role, double x0, double x1, double y0, double y1, bool excluded = false) {
    BuiltPart part;
    part.role = role;
    part.origin = {x0, y0, 0};
    part.length_axis = {1, 0, 0};
    part.width_axis = {0, 1, 0};
    part.length = x1 - x0;
    part.width = y1 - y0;
    part.thickness = 19;
    part.excluded = excluded;
    return part;
}

TEST(PlacementScansNiches, BetweenHorizontalPartsAndInnerFaces) {
    const std::vector<BuiltPart> column = {
        box(PartRole::LeftSide, 0, 19, 0, 2100),      box(PartRole::RightSide, 581, 600, 0, 2100),
        box(PartRole::Bottom, 19, 581, 0, 19),        box(PartRole::Top, 19, 581, 2081, 2100),
        box(PartRole::FixedShelf, 19, 581, 881, 900), box(PartRole::MobileShelf, 19, 581, 1500, 1519)};
    EXPECT_EQ(cabinet_niches(column, true), (std::vector<Niche>{{19, 581, 19, 881}, {19, 581, 900, 2081}}));
    EXPECT_EQ(cabinet_niches(column, false),
              (std::vector<Niche>{{19, 581, 19, 881}, {19, 581, 900, 1500}, {19, 581, 1519, 2081}}));

    struct Case {
        const char* what;
        BuiltPart extra;
        std::size_t niches;  // with the mobile shelf left out
    };
    const Case cases[] = {
        {"a shelf 1 mm above the fixed one", box(PartRole::FixedShelf, 19, 581, 901, 920), 2},
        {"a shelf 1.5 mm above it", box(PartRole::FixedShelf, 19, 581, 901.5, 920), 3},
        {"a shelf short of the middle", box(PartRole::FixedShelf, 19, 250, 1200, 1219), 2},
        {"an upright", box(PartRole::Upright, 290, 309, 19, 881), 0},
        {"an excluded left side first", box(PartRole::LeftSide, 0, 19, 0, 2100, true), 2},
    };
    for (const Case& c : cases) {
        std::vector<BuiltPart> parts = column;
        parts.insert(parts.begin(), c.extra);
        EXPECT_EQ(cabinet_niches(parts, true).size(), c.niches) << c.what;
    }
    std::vector<BuiltPart> no_left(column.begin() + 1, column.end());
    EXPECT_TRUE(cabinet_niches(no_left, false).empty());
}

// A flat part lying from (x0, z0) to (x1, z1), its top face at `top`, 19 thick.
BuiltPart flat(PartRole role, std::string label, double x0, double z0, double x1, double z1, double top) {
    BuiltPart part;
    part.role = role;
    part.label = std::move(label);
    part.origin = {x0, top, z0};
    part.length_axis = {1, 0, 0};
    part.width_axis = {0, 0, 1};  // the thickness runs downwards
    part.length = x1 - x0;
    part.width = z1 - z0;
    part.thickness = 19;
    return part;
}

TEST(PlacementRulesParts, DoorsShelvesAndTopsAreAdvice) {
    // A column around an oven 600 × 550 × 600 at the origin (body x 20–580, z 0–550, up to 585):
    // a door 10 mm in front of the body and a mobile shelf across it at 300–319.
    BuiltPart door = box(PartRole::Door, 0, 600, 0, 600);
    door.origin[2] = 560;
    door.label = "Porte";
    CabinetBuild column;
    column.name = "Colonne";
    column.cabinet_id = 1;
    column.parts = {door, flat(PartRole::MobileShelf, "Étagère mobile", 19, 0, 581, 540, 319)};
    const std::vector<CabinetBuild> elements = {column};
    const std::vector<PartFootprint> footprints = collect_part_footprints(elements);
    const Project p;

    const Appliance oven = appliance(1, ApplianceKind::Oven, "Four", 600, 550, 600, {});
    EXPECT_EQ(collect_appliance_findings(p, oven, elements, footprints),
              (std::vector<ApplianceFinding>{
                  {"« Four » est derrière « Colonne — Porte » : retirez cette porte, la façade de l'appareil la "
                   "remplace.",
                   1, true},
                  {"« Four » occupe la place de « Colonne — Étagère mobile » : retirez cette étagère mobile.", 1,
                   true}}));
    EXPECT_EQ(first_placement_problem(p, oven, elements, footprints), std::nullopt);

    // Thirty columns stacked there, as a damaged file may hold them: the
    // first few doors are told, and none is taken for a collision.
    std::vector<CabinetBuild> stacked;
    for (std::uint32_t id = 1; id <= 30; ++id) {
        CabinetBuild copy = column;
        copy.cabinet_id = id;
        copy.name = "Colonne " + std::to_string(id);
        copy.parts = {door};
        copy.parts[0].origin[2] = 540;  // within the body: a collision, were it not a door
        stacked.push_back(copy);
    }
    const std::vector<std::string> told =
        messages(collect_appliance_findings(p, oven, stacked, collect_part_footprints(stacked)));
    EXPECT_EQ(told.size(), most_meetings_told);
    EXPECT_TRUE(
        std::ranges::none_of(told, [](const std::string& m) { return m.find("collision") != std::string::npos; }));

    // A free-standing fridge in the same place collides with the shelf.
    const Appliance fridge = appliance(2, ApplianceKind::Fridge, "Frigo", 600, 550, 600, {});
    EXPECT_EQ(messages(collect_appliance_findings(p, fridge, elements, footprints)),
              (std::vector<std::string>{"« Frigo » entre en collision avec « Colonne »."}));

    // A hob cut into a worktop over a base unit's top: advice about the top, nothing about the worktop.
    CabinetBuild base;
    base.name = "Bas";
    base.cabinet_id = 2;
    base.parts = {flat(PartRole::Top, "Dessus", 0, 0, 600, 560, 870)};
    const std::vector<CabinetBuild> kitchen = {base, worktop_element(1, 0, 0, 600, 600, 908)};
    Appliance hob = appliance(3, ApplianceKind::Hob, "Plaque", 590, 520, 50, {5, 864, 20});
    hob.cutout = {{560, 490}};
    EXPECT_EQ(messages(collect_appliance_findings(p, hob, kitchen, collect_part_footprints(kitchen))),
              (std::vector<std::string>{
                  "« Plaque » traverse « Bas — Dessus » : découper ce dessus ou le remplacer par des traverses."}));
}

TEST(PlacementScansTallUnits, FloorAndHeightLimits) {
    Project p;
    p.cabinets = {carcass(1, "A", 0, 0, 600, 1500, 560, 299), carcass(2, "B", 0, 0, 600, 1500, 560, 300),
                  carcass(3, "C", 0, 0, 600, 1499, 560, 0)};
    p.appliances = {appliance(1, ApplianceKind::Fridge, "F", 600, 600, 1500, {1000, 0, 0})};
    const auto tall = tall_unit_footprints(p);
    ASSERT_EQ(tall.size(), 2u);
    EXPECT_EQ(tall[0][2], (PlanPoint{600, 560}));
    EXPECT_EQ(tall[1][0], (PlanPoint{1000, 0}));
}

// Candidates of an appliance "App" in a 3000 × 3000 room with three hosts.
struct ChoiceFixture {
    Project project;
    PlacementError fallback{"Rien.", "Faites autrement."};

    ChoiceFixture() {
        project.room = rectangular_room(3000, 3000);
        project.cabinets = {carcass(1, "H1", 0, 0, 100, 100, 100, 1000), carcass(2, "H2", 0, 0, 100, 100, 100, 1000),
                            carcass(3, "H3", 0, 0, 100, 100, 100, 1000)};
    }

    static PlacementCandidate at(double x, std::optional<std::uint32_t> host, double score = 0) {
        PlacementCandidate c;
        c.appliance = appliance(50, ApplianceKind::Other, "App", 600, 600, 850, {x, 0, 1000});
        c.host = host;
        c.score = score;
        return c;
    }
};

TEST(PlacementChoice, ReasonsMostSharedFirstAtMostEight) {
    ChoiceFixture f;
    f.project.appliances = {appliance(1, ApplianceKind::Other, "Z1", 100, 100, 100, {200, 0, 1200})};
    // A collision with Z1 (no host), then three hosts out of the room with the same problem.
    const std::vector<PlacementCandidate> mixed = {ChoiceFixture::at(0, std::nullopt), ChoiceFixture::at(2700, 1),
                                                   ChoiceFixture::at(2800, 2), ChoiceFixture::at(2900, 3)};
    const PlacementResult result = choose_appliance_placement(f.project, mixed, f.fallback, {}, std::nullopt, false);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().hint, "Faites autrement.");
    EXPECT_EQ(result.error().message,
              "Rien. Aucun emplacement libre : « H1 » : « App » sort de la pièce. ; « H2 » : « App » sort de la pièce. "
              "; « H3 » : « App » sort de la pièce. ; « App » entre en collision avec « Z1 ».");

    // Ten candidates without a room, each over its own Z (Z i at 1000 i, the candidate from
    // 1000 i − 550 to 1000 i + 50): only the first eight reasons are listed.
    f.project.room.reset();
    f.project.appliances.clear();
    std::vector<PlacementCandidate> ten;
    for (int i = 1; i <= 10; ++i) {
        f.project.appliances.push_back(appliance(static_cast<std::uint32_t>(i), ApplianceKind::Other,
                                                 "Z" + std::to_string(i), 100, 100, 100, {1000.0 * i, 0, 1200}));
        ten.push_back(ChoiceFixture::at(1000.0 * i - 550, std::nullopt));
    }
    const PlacementResult capped = choose_appliance_placement(f.project, ten, f.fallback, {}, std::nullopt, false);
    ASSERT_FALSE(capped.has_value());
    EXPECT_NE(capped.error().message.find("« Z8 »."), std::string::npos);
    EXPECT_EQ(capped.error().message.find("« Z9 »."), std::string::npos);

    EXPECT_EQ(choose_appliance_placement(f.project, {}, f.fallback, {}, std::nullopt, false).error(), f.fallback);
}

TEST(PlacementChoice, LowestScoreThenNearestTarget) {
    ChoiceFixture f;
    const std::vector<PlacementCandidate> two = {ChoiceFixture::at(100, 1, 5), ChoiceFixture::at(1500, 2, 5)};
    // Equal scores: the first; with a target, the nearer centre (1800, 1300).
    EXPECT_EQ(choose_appliance_placement(f.project, two, f.fallback, {}, std::nullopt, false)->host, 1u);
    EXPECT_EQ(choose_appliance_placement(f.project, two, f.fallback, {}, PlanPoint{2000, 1300}, false)->host, 2u);
}

// A new appliance never takes the clearance an appliance already there asks
// for: the place in front of the fridge's door is refused, the next one taken.
TEST(PlacementChoice, KeepsOutOfTheClearanceOfAnApplianceAlreadyThere) {
    ChoiceFixture f;
    Appliance fridge = appliance(1, ApplianceKind::Fridge, "Frigo", 600, 600, 1800, {1000, 0, 0});
    fridge.clearance.front = 600;  // z 600 to 1200 in front of it
    f.project.appliances = {fridge};
    const std::vector<PlacementCandidate> two = {ChoiceFixture::at(1000, std::nullopt, 0),
                                                 ChoiceFixture::at(2300, std::nullopt, 5)};
    EXPECT_EQ(first_placement_problem(f.project, two[0].appliance, {}, {}),
              "Dégagement devant (ouverture) de « Frigo » (600 mm) non respecté : App.");
    EXPECT_EQ(first_placement_problem(f.project, two[1].appliance, {}, {}), std::nullopt);
    const PlacementResult placed = choose_appliance_placement(f.project, two, f.fallback, {}, std::nullopt, false);
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(placed->position, (V3{2300, 0, 1000}));
}

// Places the kitchen check would flag rank after those it would not; when
// every place is flagged the best is taken and its note names the rule.
TEST(PlacementChoice, PlacesTheKitchenCheckFlagsComeLast) {
    ChoiceFixture f;
    Obstacle water;
    water.kind = ObstacleKind::Water;
    water.offset = 2800;
    water.width = 100;
    water.depth = 50;
    f.project.room->obstacles = {water};  // its point (2850, 25)
    const auto sink_at = [](double x, double score) {
        PlacementCandidate c = ChoiceFixture::at(x, std::nullopt, score);
        c.appliance.kind = ApplianceKind::Sink;
        c.appliance.name = "Évier";
        c.appliance.position.z = 0;
        return c;
    };
    // The better score lies 2 565 mm from the water, the other 1 182 mm.
    const PlacementResult near = choose_appliance_placement(f.project, {sink_at(0, 0), sink_at(1400, 5)}, f.fallback,
                                                            {}, std::nullopt, false);
    ASSERT_TRUE(near.has_value());
    EXPECT_EQ(near->position.x, 1400);
    EXPECT_EQ(near->note, std::nullopt);
    // Both far: the better score is placed, with the rule it breaks.
    const PlacementResult far = choose_appliance_placement(f.project, {sink_at(100, 1), sink_at(0, 0)}, f.fallback,
                                                           {}, std::nullopt, false);
    ASSERT_TRUE(far.has_value());
    EXPECT_EQ(far->position.x, 0);
    ASSERT_TRUE(far->note.has_value());
    EXPECT_TRUE(far->note->starts_with(
        "Attention : « Évier » à 2\u00a0565 mm de l'arrivée d'eau (au-delà de 1\u00a0500 mm) : prévoir une rallonge"))
        << *far->note;
}

}  // namespace placement_rules_test
}  // namespace vq
