/*
 * Checks the ready-made example projects by building each one and comparing it with figures
 * written out by hand. The builders take no input file, so a failure means that the example data
 * or the placement rules behind it changed. The room variant is held against the plain kitchen,
 * which ties the two together. Names depend on the language in force when a project is built, so
 * the order of building and switching language matters.
 */
#include "examples/demo_kitchens.h"

#include <gtest/gtest.h>

#include "examples/shapes_example.h"
#include "format/language.h"

namespace vq {
namespace demo_kitchens_test {

TEST(DemoKitchens, CabinetsIdsAndPositions) {
    const Project p = demo_kitchen();
    EXPECT_EQ(p.name, "Cuisine de démonstration");
    struct Expected {
        std::uint32_t id;
        std::string name;
        V3 position;
        double front_recess;
    };
    const std::vector<Expected> expected{
        {1, "Colonne four et micro onde", {0, 0, 0}, 20},
        {2, "Garde-manger 2 portes", {600, 0, 0}, 19},
        {3, "Meuble 3 portes", {1300, 0, 0}, 19},
        {4, "Meuble 3 tiroirs", {2650, 0, 0}, 21.5},
        {5, "Meuble haut", {1300, 1400, 0}, 19},
        {6, "Meuble haut 2 portes", {1850, 1400, 0}, 19},
    };
    // The sizes must match before the loop, because it indexes the cabinets by the length of the
    // expected table. ASSERT leaves the test here, where EXPECT would go on and read past the end.
    ASSERT_EQ(p.cabinets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(p.cabinets[i].id, expected[i].id);
        EXPECT_EQ(p.cabinets[i].name, expected[i].name);
        EXPECT_EQ(p.cabinets[i].placement.position, expected[i].position) << i;
        EXPECT_EQ(p.cabinets[i].front_recess, expected[i].front_recess) << i;
    }
    ASSERT_EQ(p.plinths.size(), 1u);
    // Ids are not unique across kinds of object: this plinth has id 1 and the panel below id 2,
    // numbers that two cabinets also carry.
    EXPECT_EQ(p.plinths[0].id, 1u);
    ASSERT_EQ(p.panels.size(), 1u);
    EXPECT_EQ(p.panels[0].id, 2u);
    EXPECT_EQ(p.panels[0].position, (V3{1300, 820, 0}));
    EXPECT_EQ(p.panels[0].width, 2100);

    // The drawer fronts 180 + 292 + 239 = 711, the oven column's parts 2024.
    const auto& drawers = std::get<std::vector<Drawer>>(std::get<Leaf>(p.cabinets[3].root.content).front.value);
    // Each std::get throws std::bad_variant_access if the zone holds another alternative, so
    // reaching this line already shows that the fourth cabinet is a single leaf with drawers.
    ASSERT_EQ(drawers.size(), 3u);
    EXPECT_EQ(drawers[1].front_height, 292);
    const Split& oven = std::get<Split>(p.cabinets[0].root.content);
    EXPECT_EQ(std::get<Door>(std::get<Leaf>(oven.parts[1].zone.content).front.value).material, "zz-Four encastré");
    EXPECT_TRUE(std::get<Leaf>(oven.parts[2].zone.content).inner_back);
}

TEST(DemoKitchens, InRoomAndInEnglish) {
    // Both projects are built before the English override further down, so this one still gets its
    // French name.
    const Project in_room = demo_kitchen_in_room();
    const Project plain = demo_kitchen();
    EXPECT_EQ(in_room.name, "Cuisine dans sa pièce");
    // Compares whole cabinets, not just ids: adding a room and appliances must leave the furniture
    // exactly as in the plain kitchen.
    EXPECT_EQ(in_room.cabinets, plain.cabinets);
    EXPECT_EQ(in_room.plinths, plain.plinths);
    ASSERT_TRUE(in_room.room.has_value());
    EXPECT_EQ(in_room.room->obstacles[2].kind, ObstacleKind::Radiator);
    ASSERT_EQ(in_room.appliances.size(), 3u);
    EXPECT_EQ(in_room.appliances[1].clearance.top, 650);
    // The fridge, put at (0, 0, 1800), is pushed against the west wall: that
    // wall runs from (0, 3000) to (0, 0), direction (0, −1), inward normal
    // (1, 0). Along it (1800 − 3000) × −1 = 1200 (within 0 and 3000 − 600),
    // then the back clearance 50 along the normal: (50, 0, 1800), facing
    // atan2(1, 0) = 90°. The sink and the hob stay where they were put.
    EXPECT_EQ(in_room.appliances[2].position, (V3{50, 0, 1800}));
    EXPECT_EQ(in_room.appliances[2].rotation_y_deg, 90);
    EXPECT_EQ(in_room.appliances[0].position, (V3{1400, 662, 50}));
    EXPECT_EQ(in_room.appliances[1].position, (V3{2730, 814, 35}));

    const LanguageOverride english(Language::English);
    EXPECT_EQ(demo_kitchen().name, "Demo kitchen");
    // An empty name is kept as it is, with no default title put in its place, even under the
    // override.
    EXPECT_TRUE(new_named_project("").name.empty());
}

TEST(DemoKitchens, WallCabinetDoors) {
    EXPECT_FALSE(std::get<Door>(std::get<Leaf>(example_wall_cabinet(5, "H", false).root.content).front.value).double_door);
    const Door pair = std::get<Door>(std::get<Leaf>(example_wall_cabinet(5, "H", true).root.content).front.value);
    EXPECT_TRUE(pair.double_door);
    // A double door still carries a hinge side, and Right is the value expected for the pair.
    EXPECT_EQ(pair.hinge_side, HingeSide::Right);
}

TEST(ShapesExample, CabinetsAndPanels) {
    const Project p = example_cabinet_shapes();
    ASSERT_EQ(p.cabinets.size(), 6u);
    const double xs[] = {0, 1000, 2000, 3000, 4000, 5900};
    for (std::size_t i = 0; i < 6; ++i) {
        // Ids start at 1 while the index starts at 0, so cabinet i has id i + 1; the panels below
        // restart at 1 with the same rule.
        EXPECT_EQ(p.cabinets[i].id, i + 1);
        EXPECT_EQ(p.cabinets[i].placement.position.x, xs[i]);
    }
    ASSERT_TRUE(p.cabinets[1].corner.has_value());
    EXPECT_TRUE(p.cabinets[1].corner->diagonal);
    EXPECT_EQ(p.cabinets[1].corner->depth_a, 450);
    EXPECT_FALSE(p.cabinets[0].corner->diagonal);
    // The slope is one alternative of the roof variant, so a cabinet with another kind of roof
    // would throw here rather than fail a comparison.
    EXPECT_EQ(std::get<Roof::Slope>(p.cabinets[2].roof.value).low, RoofLowSide::Left);
    EXPECT_EQ(std::get<Roof::Slope>(p.cabinets[3].roof.value).low, RoofLowSide::Front);
    const Cabinet& mitred = p.cabinets[5];
    EXPECT_EQ(mitred.priority, CarcassPriority::Mitre);
    EXPECT_EQ(mitred.plinth_elevation, 0);
    EXPECT_EQ(std::get<Leaf>(mitred.root.content).mobile_shelves, 2u);
    EXPECT_TRUE(mitred.fittings.system32.has_value());

    ASSERT_EQ(p.panels.size(), 4u);
    const double panel_xs[] = {6800, 7300, 7800, 8400};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p.panels[i].id, i + 1);
        EXPECT_EQ(p.panels[i].position.x, panel_xs[i]);
    }
    // The edge is optional: the comparison holds only if a value is present and equal, whereas the
    // first panel must have none at all.
    EXPECT_EQ(p.panels[3].edges.haut, "Chant ABS blanc 1mm");
    EXPECT_FALSE(p.panels[0].edges.haut.has_value());
    EXPECT_TRUE(std::holds_alternative<ShapeSpec>(p.panels[3].shape.value));
}

}  // namespace demo_kitchens_test
}  // namespace vq
