/*
 * Checks how set_drawer_fronts fits a list of drawers to a list of optional front heights, editing
 * the vector in place. The tests take it through an empty list, a list that grows and a list that
 * shrinks. Heights run in the opposite order to the drawers, so the last height lands on drawer 0.
 */
#include "templates/drawer_fronts.h"

#include <gtest/gtest.h>

namespace vq {
namespace drawer_fronts_test {

using Heights = std::vector<std::optional<double>>;

Drawer drawer_with_handle(std::optional<std::string> handle, double front) {
    Drawer d = default_drawer();
    d.handle = std::move(handle);
    d.front_height = front;
    return d;
}

TEST(SetDrawerFronts, EmptyLeafGetsDefaultPrefabDrawers) {
    std::vector<Drawer> drawers;
    set_drawer_fronts(drawers, Heights{std::nullopt, std::nullopt, std::nullopt});
    ASSERT_EQ(drawers.size(), 3u);
    for (const Drawer& d : drawers) {
        EXPECT_EQ(d.front_height, std::nullopt);
        EXPECT_EQ(d.system.value, (DrawerSystem{DrawerSystem::Prefab{450, 79, 60}}.value));
        EXPECT_FALSE(d.slide_system || d.box_height || d.slide_length || d.handle);
    }
}

TEST(SetDrawerFronts, GrowsWithCopiesOfTheLastAndAppliesHeightsReversed) {
    Drawer first = drawer_with_handle(std::nullopt, 140);
    // A system unlike the default Prefab one shows at the end that resizing and writing the
    // heights left drawer 0's other settings alone.
    first.system.value = DrawerSystem::Built{16, 8, 120, 10};
    const Drawer second = drawer_with_handle("Bouton laiton", 180);
    std::vector<Drawer> drawers = {first, second};
    // Two drawers become four: the new drawers 2 and 3 copy the second one, handle included, and
    // the heights go in back to front, 400 to drawer 0 and 100 to drawer 3.
    set_drawer_fronts(drawers, Heights{100, 200, std::nullopt, 400});
    ASSERT_EQ(drawers.size(), 4u);
    const Heights expected = {400, std::nullopt, 200, 100};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(drawers[i].front_height, expected[i]) << i;
    EXPECT_EQ(drawers[0].system, first.system);  // settings kept
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(drawers[i].handle, "Bouton laiton") << i;
}

TEST(SetDrawerFronts, ShrinksFromTheEndAndIgnoresNoHeights) {
    std::vector<Drawer> drawers = {drawer_with_handle("A", 1), drawer_with_handle("B", 2), drawer_with_handle("C", 3),
                                   drawer_with_handle("D", 4)};
    std::vector<Drawer> untouched = drawers;
    // No heights means no change, not a resize to zero drawers.
    set_drawer_fronts(untouched, Heights{});
    EXPECT_EQ(untouched, drawers);

    // C and D are dropped from the end, then 150 and 250 are written reversed, so A gets 250 and B
    // gets 150.
    set_drawer_fronts(drawers, Heights{150, 250});
    ASSERT_EQ(drawers.size(), 2u);
    EXPECT_EQ(drawers[0].handle, "A");
    EXPECT_EQ(drawers[0].front_height, 250);
    EXPECT_EQ(drawers[1].handle, "B");
    EXPECT_EQ(drawers[1].front_height, 150);
}

}  // namespace drawer_fronts_test
}  // namespace vq
