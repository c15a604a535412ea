/*
 * Builds kitchens from standard cabinets and checks where each piece lands. A row of slots is laid
 * along a wall and returns the fixtures: where the dishwasher gap starts, and the ids of the sink
 * and hob cabinets. Furnishing then reads those fixtures to add appliances and the plinth, so a
 * row has to be laid before it is furnished. Further tests cover drawer heights, id numbering, the
 * panel library and decor.
 */
#include "examples/kitchen_assembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "examples/demo_kitchens.h"
#include "examples/example_scaffolding.h"
#include "room/room_model.h"

namespace vq {
namespace kitchen_assembly_test {

Project empty_project() { return new_named_project("Essai"); }

TEST(StandardCabinets, BaseRowOnEachWall) {
    using Kind = BaseRowSlot::Kind;
    // The gap's width of 0 is not used: a dishwasher gap takes 600 mm. From 1650 the row therefore
    // runs 2250 (sink, 800), 3050 (drawers, 900), 3950 (hob, 600) and 4550 (drawers, 450), ending
    // at 5000.
    const BaseRowSlot slots[] = {{Kind::DishwasherGap, 0}, {Kind::SinkBase, 800}, {Kind::DrawerBase, 900},
                                 {Kind::HobBase, 600}, {Kind::DrawerBase, 450}};
    Project p = empty_project();
    // Three columns take ids 1 to 3, so the row must continue from 4: sink 4, drawers 5, hob 6,
    // drawers 7. The gap uses up no id, which is why the fixtures hold 4 and 6.
    for (std::uint32_t id = 1; id <= 3; ++id) p.cabinets.push_back(make_fridge_column(id, "A"));
    const RowFixtures fixtures = add_base_row(p, RowWall::Back, 1650, slots, "A");
    EXPECT_EQ(fixtures, (RowFixtures{1650, 4, 6}));
    ASSERT_EQ(p.cabinets.size(), 7u);
    const double xs[] = {2250, 3050, 3950, 4550};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(p.cabinets[3 + i].placement.position.x, xs[i]);
    EXPECT_EQ(p.cabinets[3].name, "Bas sous évier");
    EXPECT_EQ(p.cabinets[3].materials.body, "Mélaminé blanc 19mm");
    EXPECT_EQ(p.cabinets[3].materials.faces, "A");

    // Turned cabinets are anchored at the far end of their slot. The sink covers 2250 to 3050
    // along the wall, so its origin is at 3050, on z for the left wall and on x for the opposite
    // one.
    for (const auto& [wall, position, rotation] :
         {std::tuple{RowWall::Left, V3{0, 0, 3050}, 90.0}, std::tuple{RowWall::Opposite, V3{3050, 0, 2420}, 180.0}}) {
        Project q = empty_project();
        add_base_row(q, wall, 1650, slots, "A");
        EXPECT_EQ(q.cabinets[0].placement.position, position);
        EXPECT_EQ(q.cabinets[0].placement.rotation_y_deg, rotation);
    }

    Project gaps = empty_project();
    // With two gaps in one row the later one is reported, at 0 + 600 = 600. The 100 given as width
    // has no effect, or the result would be 100.
    const BaseRowSlot only_gaps[] = {{Kind::DishwasherGap, 100}, {Kind::DishwasherGap, 100}};
    EXPECT_EQ(add_base_row(gaps, RowWall::Back, 0, only_gaps, "A"), (RowFixtures{600, {}, {}}));
    // A row without slots returns default fixtures and must not report the start of the row as a
    // gap.
    EXPECT_EQ(add_base_row(gaps, RowWall::Back, 0, {}, "A"), RowFixtures{});
    EXPECT_TRUE(gaps.cabinets.empty());
}

TEST(StandardCabinets, DrawerPassAndZones) {
    // Wraps the given heights in a part with a drawer front, runs the pass on it and returns the
    // drawers, so each case below is just a list of heights from the bottom up.
    const auto stack = [](std::vector<std::optional<double>> heights) {
        std::vector<Drawer> drawers;
        for (const auto h : heights) {
            Drawer drawer;
            drawer.front_height = h;
            drawers.push_back(drawer);
        }
        Leaf leaf;
        leaf.front.value = drawers;
        Part part{PartSize{}, Zone{1, "Z", leaf}};
        auto_first_drawer_height(part);
        return std::get<std::vector<Drawer>>(std::get<Leaf>(part.zone.content).front.value);
    };
    // When every height is set, the first one is cleared and the others stay. If one is already
    // automatic, the fixed heights are left alone.
    const auto all_set = stack({140, 140, 200});
    EXPECT_FALSE(all_set[0].front_height.has_value());
    EXPECT_EQ(all_set[1].front_height, 140);
    EXPECT_EQ(stack({std::nullopt, 140})[1].front_height, 140);
    // An empty stack has no first drawer to clear; the pass must cope with it and leave it empty.
    EXPECT_TRUE(stack({}).empty());

    // The limit is inclusive: a 600 mm zone keeps a single door, and 601 mm already gets a pair.
    EXPECT_FALSE(std::get<Door>(std::get<Leaf>(door_leaf_zone(600, 2, "Bas", 1).content).front.value).double_door);
    EXPECT_TRUE(std::get<Door>(std::get<Leaf>(door_leaf_zone(601, 2, "Bas", 1).content).front.value).double_door);

    // The oven column's two drawers both had heights: the bottom one becomes automatic.
    const Cabinet oven = make_oven_column(1, "A");
    const auto& oven_drawers = std::get<std::vector<Drawer>>(
        std::get<Leaf>(std::get<Split>(oven.root.content).parts[0].zone.content).front.value);
    ASSERT_EQ(oven_drawers.size(), 2u);
    EXPECT_FALSE(oven_drawers[0].front_height.has_value());
    EXPECT_TRUE(oven_drawers[1].front_height.has_value());

    Project ids = empty_project();
    ids.cabinets.push_back(make_oven_column(2, "A"));
    ids.cabinets.push_back(make_oven_column(9, "A"));
    // The next id is the highest one plus 1, not the count plus 1: with ids 2 and 9 it is 10, and
    // the free numbers between are not reused.
    EXPECT_EQ(next_cabinet_id(ids), 10u);
}

TEST(KitchenAssembly, StraightKitchen) {
    Room room = room_from_template(RoomTemplate::Kitchen);
    room.width = 5050;
    room.depth = 3400;
    Project p = make_example_project("Cuisine", room, "Mélaminé gris anthracite 19mm", "Mélaminé chêne clair 19mm");
    build_straight_kitchen(p, {"Mélaminé gris anthracite 19mm", "Mélaminé chêne clair 19mm"});
    struct Expected {
        std::uint32_t id;
        std::string name;
        double x, y;
    };
    const std::vector<Expected> expected{
        {1, "Colonne four", 0, 0},      {2, "Colonne rangement", 600, 0}, {3, "Colonne réfrigérateur", 1050, 0},
        {4, "Bas sous évier", 2250, 0}, {5, "Bas à tiroirs", 3050, 0},    {6, "Bas sous plaque", 3950, 0},
        {7, "Bas à tiroirs", 4550, 0},  {8, "Meuble haut", 1650, 1450},   {9, "Meuble haut", 2450, 1450},
        {10, "Meuble haut", 3200, 1450}, {11, "Meuble haut", 4550, 1450},
    };
    // Several cabinets share a name, so they are matched by index. The order of creation is thus
    // part of the result: columns, then the low row, then the wall cabinets.
    ASSERT_EQ(p.cabinets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(p.cabinets[i].id, expected[i].id);
        EXPECT_EQ(p.cabinets[i].name, expected[i].name);
        EXPECT_EQ(p.cabinets[i].placement.position.x, expected[i].x) << i;
        EXPECT_EQ(p.cabinets[i].placement.position.y, expected[i].y) << i;
    }
    // The storage column fills 600 to 1050. With the fridge column after it, the low row starts at
    // 1650.
    EXPECT_EQ(p.cabinets[1].width, 450);
    // 19 mm fronts: the dishwasher stands 30 − 19 = 11 mm off the wall.
    ASSERT_FALSE(p.appliances.empty());
    EXPECT_EQ(p.appliances[0].kind, ApplianceKind::Dishwasher);
    // The x is the gap's start plus 1 mm of play: 1650 + 1 = 1651.
    EXPECT_EQ(p.appliances[0].position, (V3{1651, 45, 11}));
    // The plinth runs on in front of the dishwasher (x 1651 to 2249), where
    // no cabinet stands.
    ASSERT_EQ(p.plinths.size(), 1u);
    // A segment may run in either direction, hence min and max. Near-equal z values select the
    // ones parallel to the back wall, and one single segment must span the whole dishwasher.
    EXPECT_TRUE(std::ranges::any_of(p.plinths[0].segments, [](const PlinthSegment& s) {
        return std::fabs(s.z0 - s.z1) < 0.5 && std::min(s.x0, s.x1) <= 1651 && std::max(s.x0, s.x1) >= 2249;
    }));
    EXPECT_TRUE(p.finitions.actif);
    EXPECT_FALSE(p.finitions.corniche);
    for (const ApplianceKind kind : {ApplianceKind::Sink, ApplianceKind::Hob, ApplianceKind::FridgeBuiltIn,
                                     ApplianceKind::Oven}) {
        EXPECT_TRUE(std::ranges::any_of(p.appliances, [&](const Appliance& a) { return a.kind == kind; }))
            << static_cast<int>(kind);
    }

    // Furnishing again keeps one plinth but adds a second dishwasher.
    const RowFixtures row{1650, std::nullopt, std::nullopt};
    // Captures the project by reference, so each call counts the appliances present at that
    // moment, including those added after the lambda was made.
    const auto dishwashers = [&] {
        return std::ranges::count_if(p.appliances, [](const Appliance& a) { return a.kind == ApplianceKind::Dishwasher; });
    };
    furnish_example_kitchen(p, std::span(&row, 1), 3, RowWall::Back, "Mélaminé gris anthracite 19mm");
    EXPECT_EQ(p.plinths.size(), 1u);
    EXPECT_EQ(dishwashers(), 2);
}

// Only a cabinet named exactly "Colonne four" receives an oven; two rows
// with a dishwasher gap each give two dishwashers with consecutive ids.
TEST(KitchenAssembly, OvensByExactNameAndOneDishwasherPerRow) {
    Room room = room_from_template(RoomTemplate::Kitchen);
    room.width = 5000;
    Project p = make_example_project("Fours", room, "Mélaminé blanc 19mm", "Mélaminé blanc 19mm");
    // The second name differs by its capital and the third by a trailing space, so a comparison
    // that ignored case or trimmed would give more than one oven.
    const std::string names[] = {"Colonne four", "colonne four", "Colonne four "};
    for (std::uint32_t i = 0; i < 3; ++i) {
        Cabinet column = make_oven_column(i + 1, "Mélaminé blanc 19mm");
        column.name = names[i];
        // Columns stand 700 mm apart, at 0, 700 and 1400, so an oven put in the wrong one would
        // fall outside the 0 to 600 range checked at the end.
        column.placement.position.x = 700.0 * i;
        p.cabinets.push_back(std::move(column));
    }
    const RowFixtures rows[] = {{2500, std::nullopt, std::nullopt}, {3200, std::nullopt, std::nullopt}};
    furnish_example_kitchen(p, rows, 99, RowWall::Back, "Mélaminé blanc 19mm");
    ASSERT_GE(p.appliances.size(), 2u);
    // The dishwashers of all rows come first in the list, in row order, before any oven. The
    // indexed checks below rely on that.
    EXPECT_EQ(p.appliances[0].kind, ApplianceKind::Dishwasher);
    EXPECT_EQ(p.appliances[0].id, 1u);
    EXPECT_EQ(p.appliances[0].position.x, 2501);
    EXPECT_EQ(p.appliances[1].kind, ApplianceKind::Dishwasher);
    EXPECT_EQ(p.appliances[1].id, 2u);
    EXPECT_EQ(p.appliances[1].position.x, 3201);
    // These pointers refer to elements of the project's vector and hold only as long as no
    // appliance is added or removed.
    std::vector<const Appliance*> ovens;
    for (const Appliance& a : p.appliances) {
        if (a.kind == ApplianceKind::Oven) ovens.push_back(&a);
    }
    ASSERT_EQ(ovens.size(), 1u);
    EXPECT_GE(ovens[0]->position.x, 0);  // in the first column, x 0 to 600
    EXPECT_LE(ovens[0]->position.x + ovens[0]->width, 600);
}

TEST(KitchenAssembly, DishwasherSetBackAndWalls) {
    // No low cabinet: "Mélaminé blanc 19mm" (19 mm) gives 11; on the left wall
    // a gap at 1050 gives z 1649 turned 90°, on the opposite wall x 599 turned 180°.
    struct Case {
        RowWall wall;
        double gap;
        V3 position;
        double rotation;
    };
    // The far end of the 600 mm gap less 1 mm of play gives 1050 + 600 − 1 = 1649 and 0 + 600 − 1
    // = 599. On the opposite wall the 11 mm is taken off the row's z: 2420 − 11 = 2409.
    for (const Case& c : {Case{RowWall::Left, 1050, {11, 45, 1649}, 90}, Case{RowWall::Opposite, 0, {599, 45, 2409}, 180}}) {
        Project p = empty_project();
        const RowFixtures row{c.gap, std::nullopt, std::nullopt};
        furnish_example_kitchen(p, std::span(&row, 1), 99, c.wall, "Mélaminé blanc 19mm");
        // With neither sink nor hob in the fixtures and no oven column in the project, the
        // dishwasher is the only appliance added.
        ASSERT_EQ(p.appliances.size(), 1u);
        EXPECT_EQ(p.appliances[0].position, c.position);
        EXPECT_EQ(p.appliances[0].rotation_y_deg, c.rotation);
    }
    // An 18 mm front material sets it 12 mm off; 30 mm or more, 0.
    for (const auto& [thickness, setback] : {std::pair{18.0, 12.0}, std::pair{32.0, 0.0}}) {
        Project p = empty_project();
        PanelMaterial panel;
        panel.name = "Front";
        panel.thickness = thickness;
        // The panel must be in the library under the name passed on below, since its thickness is
        // looked up by name.
        p.library.panels.insert(p.library.panels.begin(), panel);
        const BaseRowSlot drawer[] = {{BaseRowSlot::Kind::DrawerBase, 600}};
        add_base_row(p, RowWall::Back, 600, drawer, "Front");
        const RowFixtures row{0, std::nullopt, std::nullopt};
        furnish_example_kitchen(p, std::span(&row, 1), 99, RowWall::Back, "Front");
        EXPECT_EQ(p.appliances[0].position.z, setback);
    }
}

TEST(ExampleScaffolding, LibraryPanelsAndDecor) {
    const Project base = new_named_project("X");
    const Project same = make_example_project("X", Room{}, "Mélaminé blanc 19mm", "Nom inconnu");
    EXPECT_EQ(same.library, base.library);  // already there, or absent from the catalogue
    // The same material is asked for twice, yet the library grows by one panel, added at the end.
    const Project twice = make_example_project("X", Room{}, "Mélaminé greige 16mm", "Mélaminé greige 16mm");
    EXPECT_EQ(twice.library.panels.size(), base.library.panels.size() + 1);
    EXPECT_EQ(twice.library.panels.back().name, "Mélaminé greige 16mm");
    EXPECT_TRUE(twice.room.has_value());

    Project decor = new_named_project("X");
    // An unknown word adds neither a model nor a placed object, and raises no error.
    place_example_decor(decor, "mot inconnu", 0, 0, 0);
    EXPECT_TRUE(decor.decor_models.empty());
    EXPECT_TRUE(decor.decor.empty());
    place_example_decor(decor, "vase", 1, 2, 3);
    place_example_decor(decor, "vase", 4, 5, 6);
    // Placing the same word twice shares one model: the second call adds only another placed
    // object with its own position.
    EXPECT_EQ(decor.decor_models.size(), 1u);
    ASSERT_EQ(decor.decor.size(), 2u);
    EXPECT_EQ(decor.decor[1].position, (V3{4, 5, 6}));
}

}  // namespace kitchen_assembly_test
}  // namespace vq
