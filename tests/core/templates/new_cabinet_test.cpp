/*
 * Pins the starting values that new_cabinet gives a cabinet, and the two fitting styles a cabinet
 * can be given. The tests compare whole structs where they can: they first level the fields that
 * are meant to differ, then require equality, so a difference in some other compared field fails
 * them too.
 */
#include "templates/new_cabinet.h"

#include <gtest/gtest.h>

#include "format/language.h"

namespace vq {
namespace new_cabinet_test {

TEST(NewCabinet, DefaultsOfANewCabinet) {
    const Cabinet c = new_cabinet("Bas 60", 600, 720, 560);
    EXPECT_EQ(c.id, 1u);
    EXPECT_EQ(c.name, "Bas 60");
    EXPECT_EQ(c.width, 600);
    EXPECT_EQ(c.height, 720);
    EXPECT_EQ(c.depth, 560);
    EXPECT_EQ(c.front_recess, 19);
    EXPECT_EQ(c.back.value, (decltype(c.back.value){BackStyle::Grooved{10, 0.5, 10, true}}));
    EXPECT_EQ(c.materials.body, "Mélaminé blanc 19mm");
    EXPECT_EQ(c.materials.back, "Mélaminé blanc 8mm");
    EXPECT_EQ(c.materials.faces, "Mélaminé gris clair 19mm");
    EXPECT_EQ(c.materials.plinth, "Mélaminé gris clair 19mm");
    EXPECT_EQ(c.edges.body_front, "Chant ABS blanc 1mm");
    EXPECT_EQ(c.edges.faces, "Chant ABS gris clair 2mm");
    EXPECT_TRUE(c.edges.band_rear_of_top_bottom);
    EXPECT_TRUE(c.edges.sides_all_round);
    EXPECT_EQ(c.drawer_fronts.outer_gap, 1.5);
    EXPECT_EQ(c.root.id, 1u);
    EXPECT_EQ(c.root.label, "Meuble");
    ASSERT_TRUE(std::holds_alternative<Leaf>(c.root.content));
    EXPECT_TRUE(std::holds_alternative<LeafFront::Open>(std::get<Leaf>(c.root.content).front.value));
    EXPECT_EQ(c.fittings, default_fitting_style());
    EXPECT_EQ(c.placement, Placement{});
    // A width of -5 comes back unchanged, so a caller that needs positive sizes has to check them
    // itself.
    EXPECT_EQ(new_cabinet("x", -5, 0, 0).width, -5);  // sizes are not checked
}

TEST(NewCabinet, OnlyTheRootLabelFollowsTheLanguage) {
    // No language is set here or in the test above, so both rely on the starting language giving
    // the French label.
    const Cabinet french = new_cabinet("A", 600, 720, 560);
    Cabinet english;
    {
        // The override is confined to this block, so only the second cabinet is built in English.
        const LanguageOverride language(Language::English);
        english = new_cabinet("A", 600, 720, 560);
    }
    EXPECT_EQ(english.root.label, "Cabinet");
    // With the one expected difference levelled, the equality below covers the names, materials
    // and edges, which must stay the same in both languages.
    english.root.label = french.root.label;
    EXPECT_EQ(english, french);
}

TEST(NewCabinet, ScrewFittingStyleChangesThreeFields) {
    FittingStyle screws = screw_fitting_style();
    EXPECT_EQ(screws.fastener, "Vis d'assemblage Ø7×50");
    EXPECT_TRUE(screws.alignment_dowel);
    EXPECT_EQ(screws.shelf_pin_row, 5u);
    const FittingStyle defaults = default_fitting_style();
    // These three fields are overwritten with the defaults, so the final comparison fails if the
    // screw style departs from the default style anywhere else.
    screws.fastener = defaults.fastener;
    screws.alignment_dowel = defaults.alignment_dowel;
    screws.shelf_pin_row = defaults.shelf_pin_row;
    EXPECT_EQ(screws, defaults);
}

}  // namespace new_cabinet_test
}  // namespace vq
