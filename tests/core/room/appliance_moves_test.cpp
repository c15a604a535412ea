#include "room/appliance_moves.h"

#include <gtest/gtest.h>

#include "placement_fixtures.h"

namespace vq {
namespace appliance_moves_test {

using namespace placement_fixtures;

struct Scene {
    Project project;
    std::vector<CabinetBuild> elements;
};

Scene scene(std::vector<Cabinet> cabinets, std::vector<Appliance> appliances, bool with_room) {
    Scene s;
    s.project.library = kitchen_library();
    s.project.cabinets = std::move(cabinets);
    s.project.appliances = std::move(appliances);
    if (with_room) s.project.room = rectangular_room(3600, 3000);
    s.elements = build_elements(s.project, {});
    return s;
}

void expect_at(const std::optional<V3>& moved, V3 expected, const char* what) {
    ASSERT_TRUE(moved.has_value()) << what;
    EXPECT_NEAR(moved->x, expected.x, 1e-6) << what;
    EXPECT_NEAR(moved->y, expected.y, 1e-9) << what;
    EXPECT_NEAR(moved->z, expected.z, 1e-6) << what;
}

TEST(MoveAppliance, GridOnlyWithSnapOff) {
    const Scene s = scene({base_unit(1, "B1", 1200)},
                          {appliance(1, ApplianceKind::Dishwasher, "LV", 598, 550, 815, {0, 10, 1000})}, true);
    EXPECT_FALSE(move_appliance(s.project, s.elements, 2, 0, 0, false).has_value());
    // 1232.4 → 1230; 617.5 → 620 (the half goes away from zero); even inside B1.
    expect_at(move_appliance(s.project, s.elements, 1, 1232.4, 617.5, false), {1230, 10, 620}, "grid");
}

TEST(MoveAppliance, OvenJumpsIntoTheColumnNicheWhenTurnedLikeIt) {
    // The column's niche place for this oven is (2.5, 19, 18.5) (assistant's own tests).
    Scene s = scene({column_unit(1, "C1", 0, 273)},
                    {appliance(1, ApplianceKind::Oven, "Four", 595, 548, 595, {2000, 850, 1500})}, true);
    expect_at(move_appliance(s.project, s.elements, 1, 0, 0, true), {2.5, 19, 18.5}, "dropped into the niche");
    // Turned a quarter from the column: not dropped, it moves as any appliance and keeps its height.
    s.project.appliances[0].rotation_y_deg = 90;
    const auto moved = move_appliance(s.project, s.elements, 1, 0, 571.5, true);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->y, 850);
}

TEST(MoveAppliance, BackClearanceKeptAgainstTheWall) {
    // A fridge with 50 mm behind it: asked 100 mm off the north wall, the
    // lengthened footprint's back (at 50) is within 60 and goes to the wall.
    Appliance fridge = appliance(1, ApplianceKind::Fridge, "Frigo", 600, 650, 1850, {1500, 0, 1000});
    fridge.clearance.back = 50;
    const Scene s = scene({}, {fridge}, true);
    expect_at(move_appliance(s.project, s.elements, 1, 1500, 100, true), {1500, 0, 50}, "north wall");
}

TEST(MoveAppliance, WhoMeetsWhom) {
    // No room: no wall snap, no room obstacle. Items at x 2000–2800.
    struct Case {
        const char* what;
        Appliance moved;
        std::vector<Cabinet> cabinets;
        std::vector<Appliance> others;
        double x;
        double expected_x;
    };
    const Appliance hob = appliance(1, ApplianceKind::Hob, "Plaque", 590, 520, 50, {0, 864, 40});
    const Appliance sink = appliance(2, ApplianceKind::Sink, "Évier", 800, 500, 200, {2000, 712, 40});
    const Appliance fridge = appliance(2, ApplianceKind::Fridge, "Frigo", 800, 650, 1850, {2000, 0, 40});
    const Appliance dishwasher = appliance(1, ApplianceKind::Dishwasher, "LV", 598, 550, 815, {0, 10, 40});
    Cabinet base = carcass(5, "B", 2000, 40, 800, 870, 560);
    Cabinet wall_unit = carcass(6, "H", 2000, 40, 800, 700, 350, 1400);
    const Case cases[] = {
        // Its right edge 10 past the sink's left edge: aligned back onto it.
        {"hob meets a sink", hob, {}, {sink}, 1420, 1410},
        {"hob ignores a fridge", hob, {}, {fridge}, 1420, 1420},
        {"hob ignores the cabinets", hob, {base}, {}, 1420, 1420},
        // 48 mm into the base unit (x 1450–2048): flush against its outline.
        {"dishwasher meets a base unit", dishwasher, {base}, {}, 1450, 1402},
        // The wall unit's bottom (1400) is above the dishwasher's top (825) − 1.
        {"dishwasher under a wall unit", dishwasher, {wall_unit}, {}, 1450, 1450},
    };
    for (const Case& c : cases) {
        std::vector<Appliance> appliances{c.moved};
        appliances.insert(appliances.end(), c.others.begin(), c.others.end());
        const Scene s = scene(c.cabinets, appliances, false);
        expect_at(move_appliance(s.project, s.elements, 1, c.x, 40, true), {c.expected_x, c.moved.position.y, 40},
                  c.what);
    }
}

TEST(MoveAppliance, BuiltInKindsMeetOnlyRealPanels) {
    // An oven 595 wide at 600–1195 high, asked at x 1420 (no cabinet, so no
    // drop). A worktop lying flat at its height does not stop it; a standing
    // panel at x 2000–2019 (0–900 high), which the oven overlaps by 15 mm,
    // pushes it back to x 1405.
    BuiltPart standing;
    standing.label = "Joue";
    standing.material = "Mélaminé blanc 19mm";
    standing.role = PartRole::FreePanelPart;
    standing.origin = {2000, 0, 0};
    standing.length_axis = {0, 1, 0};
    standing.width_axis = {0, 0, 1};
    standing.length = 900;
    standing.width = 560;
    standing.thickness = 19;
    CabinetBuild panel;
    panel.name = "Panneau";
    panel.cabinet_id = kFreeItemIdBase + 2;
    panel.parts.push_back(standing);

    Scene s = scene({}, {appliance(1, ApplianceKind::Oven, "Four", 595, 548, 595, {0, 600, 40})}, false);
    s.elements = {worktop_element(1, 1500, 0, 3000, 600, 908)};
    expect_at(move_appliance(s.project, s.elements, 1, 1420, 40, true), {1420, 600, 40}, "over the worktop");
    s.elements.push_back(panel);
    expect_at(move_appliance(s.project, s.elements, 1, 1420, 40, true), {1405, 600, 40}, "against the panel");
}

}  // namespace appliance_moves_test
}  // namespace vq
