// The shared point and colour, and the worktop joint kind, read from the tree.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "model/common_json.h"
#include "model/project_settings_json.h"
#include "model_fixtures.h"

namespace vq {
namespace common_json_test {

using test::error_of;
using test::tree_of;
using Case = test::ErrorCase;

// A point reads from an object, where the unknown key `w` is skipped, or from a sequence of
// exactly three numbers.
TEST(V3Json, Forms) {
    EXPECT_EQ(v3_from_value(tree_of(R"({"x": 1, "y": 2, "z": 3, "w": 4})")), (V3{1, 2, 3}));
    EXPECT_EQ(v3_from_value(tree_of("[1, 2, 3]")), (V3{1, 2, 3}));
    // 18446744073709551615 is the largest unsigned 64-bit integer. It has no exact double, so the
    // expected literal is rounded the same way as the value read.
    EXPECT_EQ(v3_from_value(tree_of("[18446744073709551615, -2.5, 0]")), (V3{18446744073709551615.0, -2.5, 0}));

    // Keys match by exact case, so `X` leaves `x` missing. With both `x` and `z` of the wrong
    // type, the error names the value of `x`, although `z` is written first. A sequence that is
    // too short and one that is too long are worded differently.
    const Case cases[] = {
        {R"({"X": 1, "y": 2, "z": 3})", "missing field `x`"},
        {R"({"y": 2})", "missing field `x`"},
        {R"({"x": "1", "y": 2, "z": 3})", "invalid type: string \"1\", expected f64"},
        {R"({"x": 1, "y": null, "z": 3})", "invalid type: null, expected f64"},
        {R"({"z": true, "x": "a"})", "invalid type: string \"a\", expected f64"},
        {"[1, 2]", "invalid length 2, expected struct V3 with 3 elements"},
        {"[]", "invalid length 0, expected struct V3 with 3 elements"},
        {"[1, 2, 3, 4]", "invalid length 4, expected fewer elements in array"},
        {R"([1, "2", 3])", "invalid type: string \"2\", expected f64"},
        {"5", "invalid type: integer `5`, expected struct V3"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(v3_from_value, c.text), c.message) << c.text;
}

TEST(ColorJson, ThreeSinglePrecisionNumbers) {
    EXPECT_EQ(color_from_value(tree_of("[0.8, 1, 0]")), (Rgb{0.8f, 1, 0}));
    // 0.1 is compared with 0.1f because the components are narrowed to float.
    EXPECT_EQ(color_from_value(tree_of("[2, -1, 0.1]")), (Rgb{2, -1, 0.1f}));  // no range check here
    EXPECT_EQ(error_of(color_from_value, "[1, 1]"), "invalid length 2, expected an array of length 3");
    EXPECT_EQ(error_of(color_from_value, "[1, 1, 1, 1]"), "invalid length 4, expected fewer elements in array");
    EXPECT_EQ(error_of(color_from_value, "[1, true, 1]"), "invalid type: boolean `true`, expected f32");
    // Unlike a point, a colour has no form with named keys.
    EXPECT_EQ(error_of(color_from_value, R"({"r": 1})"), "invalid type: map, expected an array of length 3");
    // Beyond the range of a float a component would be infinite, and could not be written back.
    EXPECT_EQ(error_of(color_from_value, "[1e39, 0, 0]"), "invalid value: floating point `1e+39`, expected f32");
    // The largest finite float still passes, while 1e39 above does not. A number too small for a
    // float, such as -1e-50, becomes zero instead of being refused.
    EXPECT_EQ(color_from_value(tree_of("[3.4028235e38, -1e-50, 0]")), (Rgb{3.4028235e38f, -0.0f, 0}));
}

TEST(JonctionPlanJson, UnitVariants) {
    // A variant is written either as its bare name or as a map with that name as its single key
    // and null as its value. Both give the same result.
    EXPECT_EQ(jonction_plan_from_value(tree_of(R"("Onglet")")), JonctionPlan::Onglet);
    EXPECT_EQ(jonction_plan_from_value(tree_of(R"({"Onglet": null})")), JonctionPlan::Onglet);
    EXPECT_EQ(jonction_plan_from_value(tree_of(R"("JointDroit")")), JonctionPlan::JointDroit);
    EXPECT_EQ(jonction_plan_from_value(tree_of(R"("AssemblageFraise")")), JonctionPlan::AssemblageFraise);

    // An empty map and a map with two keys get the same message, since neither has a single key. A
    // value other than null is refused even under a known name, and names are matched by exact
    // case.
    const Case cases[] = {
        {R"({"Onglet": 1})", "invalid type: integer `1`, expected unit"},
        {"{}", "invalid value: map, expected map with a single key"},
        {R"({"Onglet": null, "JointDroit": null})", "invalid value: map, expected map with a single key"},
        {"2", "invalid type: integer `2`, expected string or map"},
        {R"("onglet")", "unknown variant `onglet`, expected one of `JointDroit`, `Onglet`, `AssemblageFraise`"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(jonction_plan_from_value, c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
