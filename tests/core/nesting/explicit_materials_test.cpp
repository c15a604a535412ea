/*
 * Checks which material names are collected from a cabinet's settings: the exact keywords "auto"
 * and "body" are dropped, and other texts are kept as written, repeats included.
 */
#include "nesting/explicit_materials.h"

#include <gtest/gtest.h>

namespace vq {
namespace explicit_materials_test {

TEST(ExplicitMaterialNames, KeywordsAreLeftOutNamesKept) {
    EXPECT_TRUE(explicit_material_names({}).empty());

    CabinetArgs keywords;
    keywords.body_material = "auto";
    keywords.faces_material = "body";
    keywords.back_material = "auto";
    keywords.drawer_bottom_material = "body";
    keywords.drawer_box_material = "auto";
    keywords.shelf_material = "body";
    EXPECT_TRUE(explicit_material_names(keywords).empty());

    CabinetArgs named;
    named.body_material = "Auto";
    named.faces_material = " auto";
    named.back_material = "bodywork";
    named.drawer_box_material = "Chêne 19";
    named.shelf_material = "Chêne 19";
    // An empty name is kept too. It comes fourth in the result although it is set last here, so
    // the order does not follow the assignments.
    named.drawer_bottom_material = "";
    EXPECT_EQ(explicit_material_names(named),
              (std::vector<std::string>{"Auto", " auto", "bodywork", "", "Chêne 19", "Chêne 19"}));
}

}  // namespace explicit_materials_test
}  // namespace vq
