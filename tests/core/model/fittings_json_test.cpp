// A cabinet's fitting style read from the project's tree: the System 32 grid,
// hardware names, placement rule, mounting and joints.

#include "model/fittings_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "model_fixtures.h"

namespace vq {
namespace fittings_json_test {

using test::error_of;
using test::read_ok;
using test::tree_of;
using Case = test::ErrorCase;

// The one field a fitting style can't do without, kept as text so that cases can splice it into an
// object or an array. It is a view, so it is turned into a std::string before being joined with +.
constexpr std::string_view rule = R"({"MaxDistance": {"first": 80, "last": 80, "max_step": 235}})";

// Reads a style that is expected to be valid, from the tree and not straight from the text;
// refusals go through error_of instead.
FittingStyle read_fittings(const std::string& text) { return read_ok(fitting_style_from_value, text); }

TEST(FittingStyleJson, RuleAloneTakesTheDefaults) {
    const std::string rule_text(rule);
    // Starts from a default-constructed style and sets only the rule, so the defaults are those of
    // FittingStyle itself and are not repeated here.
    FittingStyle expected;
    expected.fastener_rule.value = PlacementRule::MaxDistance{80, 80, 235};
    EXPECT_EQ(read_fittings(R"({"fastener_rule": )" + rule_text + "}"), expected);
    // Null counts as absent for the grid, the fastener and the handle. It does not for the
    // mounting or the dowel flag, which Errors shows being refused.
    EXPECT_EQ(
        read_fittings(R"({"system32": null, "fastener": null, "handle": null, "fastener_rule": )" + rule_text + "}"),
        expected);
    // The array form must hold the first six fields; the last seven may be left off.
    EXPECT_EQ(read_fittings("[null, null, " + rule_text + ", null, null, null]"), expected);
    // The same expected style is reused with one more field set, so this line must come after the
    // comparisons above.
    expected.shelf_pin_row = 0;
    // Eight elements: the seventh, false, agrees with the default dowel flag, and the eighth is
    // the pin row. An array can therefore stop anywhere after its sixth element.
    EXPECT_EQ(read_fittings("[null, null, " + rule_text + ", null, null, null, false, 0]"), expected);
}

// One expected style is compared with two texts, which also fixes the order of the array's 13
// elements. A field added to the style must be placed in both texts.
TEST(FittingStyleJson, EveryFieldInBothForms) {
    FittingStyle expected;
    expected.system32 = System32{32, 37, 37, 64, 5, 12};
    expected.fastener = "Vis d'assemblage Ø7×50";
    expected.fastener_rule.value = PlacementRule::Unique{RuleOrigin::Center, 0};
    expected.hinge = "Charnière à cuvette Ø35";
    expected.shelf_pin = "Taquet d'étagère Ø5";
    expected.runner = "Coulisses de tiroir (paire)";
    expected.alignment_dowel = true;
    expected.shelf_pin_row = 5;
    expected.hinge_door_pilots = true;
    // Each of the four values differs from the default mounting (Feet, Rail, Integrated, true), so
    // a member that was skipped in reading would show.
    expected.mounting = {FeetKind::NoFeet, HangingKind::NoHanging, DamperKind::NoDamper, false};
    expected.mitre_joint = MitreJoint::Dowels;
    expected.slope_joint = SlopeJoint::Connector;
    expected.handle = "Poignée barre 128 mm";
    // The delimiter j is needed because "(paire)" is followed by a quote, which would end a plain
    // raw string there. The text also gives the slope joint as a map with a null value and adds an
    // unknown "comment" field, which is passed over.
    const std::string object_form = R"j({
        "system32": {"pitch": 32, "front_offset": 37, "rear_offset": 37, "first": 64, "diameter": 5, "depth": 12},
        "fastener": "Vis d'assemblage Ø7×50", "fastener_rule": {"Unique": {"from": "Center", "distance": 0}},
        "hinge": "Charnière à cuvette Ø35", "shelf_pin": "Taquet d'étagère Ø5",
        "runner": "Coulisses de tiroir (paire)", "alignment_dowel": true, "shelf_pin_row": 5,
        "hinge_door_pilots": true,
        "mounting": {"feet": "NoFeet", "hanging": "NoHanging", "dampers": "NoDamper", "anti_tip": false},
        "mitre_joint": "Dowels", "slope_joint": {"Connector": null}, "handle": "Poignée barre 128 mm",
        "comment": [1, 2]})j";
    // The grid and the mounting are arrays too, nested in the outer one, while the placement rule
    // keeps its named fields. The delimiter j is needed for the same "(paire)".
    const std::string array_form = R"j([[32, 37, 37, 64, 5, 12], "Vis d'assemblage Ø7×50",
        {"Unique": {"from": "Center", "distance": 0}}, "Charnière à cuvette Ø35", "Taquet d'étagère Ø5",
        "Coulisses de tiroir (paire)", true, 5, true, ["NoFeet", "NoHanging", "NoDamper", false], "Dowels",
        "Connector", "Poignée barre 128 mm"])j";
    EXPECT_EQ(read_fittings(object_form), expected);
    EXPECT_EQ(read_fittings(array_form), expected);
}

TEST(FittingStyleJson, Errors) {
    // Left open after the comma: each case adds one field and the closing brace. The rule is
    // already there, so the message is about the added field and not about a missing rule.
    const std::string with_rule = R"({"fastener_rule": )" + std::string(rule) + ", ";
    // The six elements an array must have, without the closing bracket, so that a case can go on
    // from the seventh. With `, null]` the dowel flag is null, which is refused as not being a
    // boolean.
    const std::string six = "[null, null, " + std::string(rule) + ", null, null, null";
    // A number of the right type but out of range is an "invalid value" (-1), whereas 3.0 is an
    // "invalid type": a whole number written with a decimal point is not taken as an integer.
    // Names of variants must match in case, so `connector` is unknown.
    const Case cases[] = {
        {"{}", "missing field `fastener_rule`"},
        {R"({"hinge": "H"})", "missing field `fastener_rule`"},
        // `system32` may be left off an array, so an empty one lacks `fastener` first.
        {"[]", "invalid length 1, expected struct FittingStyle with 13 elements"},
        {"[null, null, " + std::string(rule) + ", null, null]",
         "invalid length 5, expected struct FittingStyle with 13 elements"},
        {six + R"(, false, 1, false, {}, "Biscuits", "Fastener", null, 0])",
         "invalid length 14, expected fewer elements in array"},
        {"null", "invalid type: null, expected struct FittingStyle"},
        {with_rule + R"("mounting": null})", "invalid type: null, expected struct Mounting"},
        {with_rule + R"("slope_joint": "connector"})",
         "unknown variant `connector`, expected `Fastener` or `Connector`"},
        {with_rule + R"("mitre_joint": "Glue"})",
         "unknown variant `Glue`, expected one of `Biscuits`, `Dowels`, `Glued`, `Connector`"},
        {with_rule + R"("shelf_pin_row": -1})", "invalid value: integer `-1`, expected u32"},
        {with_rule + R"("shelf_pin_row": 3.0})", "invalid type: floating point `3.0`, expected u32"},
        {with_rule + R"("alignment_dowel": 1})", "invalid type: integer `1`, expected a boolean"},
        {with_rule + R"("fastener": 5})", "invalid type: integer `5`, expected a string"},
        {with_rule + R"("system32": "S32"})", "invalid type: string \"S32\", expected struct System32"},
        {with_rule + R"("system32": [32, 37, 37]})", "invalid length 3, expected struct System32 with 6 elements"},
        {with_rule + R"("system32": {"pitch": 32, "front_offset": 37, "rear_offset": 37, "first": 64,
                                     "diameter": 5}})",
         "missing field `depth`"},
        {R"({"fastener_rule": "MaxDistance"})", "invalid type: unit variant, expected struct variant"},
        {R"({"fastener_rule": {"Spaced": {}}})",
         "unknown variant `Spaced`, expected one of `Fixed`, `Multiple`, `MaxDistance`, `Unique`"},
        {six + ", null]", "invalid type: null, expected a boolean"},
    };
    // Only the message is compared, as errors from a tree carry no line or column.
    for (const Case& c : cases) EXPECT_EQ(error_of(fitting_style_from_value, c.text), c.message) << c.text;
}

TEST(FittingStyleJson, SystemMountingAndJoints) {
    // For the grid null is a valid reading that gives no grid, so the reader's result is itself an
    // optional.
    EXPECT_FALSE(read_ok(system32_from_value, "null").has_value());
    EXPECT_EQ(read_ok(system32_from_value, "[32, 37, 37, 64, 5, 12]"), (System32{32, 37, 37, 64, 5, 12}));

    EXPECT_EQ(mounting_from_value(tree_of("{}")), Mounting{});
    // Every element of the mounting has a default, so even an empty array is complete, unlike an
    // empty array for the whole style.
    EXPECT_EQ(mounting_from_value(tree_of("[]")), Mounting{});
    // The two elements given are taken in order, feet then hanging; the dampers and the anti-tip
    // flag keep Integrated and true.
    EXPECT_EQ(mounting_from_value(tree_of(R"(["NoFeet", "Screws"])")),
              (Mounting{FeetKind::NoFeet, HangingKind::Screws, DamperKind::Integrated, true}));
    EXPECT_EQ(mounting_from_value(tree_of(R"({"dampers": "Added", "anti_tip": false})")),
              (Mounting{FeetKind::Feet, HangingKind::Rail, DamperKind::Added, false}));

    // A variant without fields can be written as its name alone or as a map from its name to null,
    // and both give the same value.
    EXPECT_EQ(mitre_joint_from_value(tree_of(R"({"Glued": null})")), MitreJoint::Glued);
    EXPECT_EQ(slope_joint_from_value(tree_of(R"("Connector")")), SlopeJoint::Connector);

    // A short array is filled with defaults but a fifth element is refused. A variant in map form
    // takes nothing but null, so `{"Added": 1}` fails on the 1.
    const Case mounting_cases[] = {
        {"null", "invalid type: null, expected struct Mounting"},
        {R"(["Feet", "Rail", "Integrated", true, 1])", "invalid length 5, expected fewer elements in array"},
        {R"({"hanging": "None"})", "unknown variant `None`, expected one of `Rail`, `Screws`, `NoHanging`"},
        {R"({"feet": "feet"})", "unknown variant `feet`, expected `Feet` or `NoFeet`"},
        {R"({"dampers": {"Added": 1}})", "invalid type: integer `1`, expected unit"},
        {R"({"anti_tip": "true"})", "invalid type: string \"true\", expected a boolean"},
    };
    for (const Case& c : mounting_cases) EXPECT_EQ(error_of(mounting_from_value, c.text), c.message) << c.text;
    // An empty map names no variant, which is an error about the number of keys and not about an
    // unknown name.
    EXPECT_EQ(error_of(slope_joint_from_value, "{}"), "invalid value: map, expected map with a single key");
    EXPECT_EQ(error_of(mitre_joint_from_value, "2"), "invalid type: integer `2`, expected string or map");
}

// From a text (the clipboard's cabinets): the placement rule's fields may
// also be listed, and the messages carry their positions.
TEST(FittingStyleJson, TextErrorsWithTheirPositions) {
    // Reads straight from the text, without building a tree first, which is why these messages
    // have a line and a column.
    const auto style_error = [](const std::string& text) {
        return test::text_error_of(json::from_text<FittingStyle>, text);
    };
    // Hides the constant of the same name for this test and wraps a given rule. Its opening text
    // is 18 characters long, so the 7 characters of `"Fixed"` end at column 25.
    const auto rule = [](const std::string& value) { return R"({"fastener_rule": )" + value + "}"; };
    // Errors are raised as soon as they can be known. `{"Screws" 5}` is refused for its name,
    // before the missing colon is met. A second variant after `Fixed` is refused at the comma,
    // column 63, without being read. An element too many gives "trailing characters" at its first
    // character, where the tree reader, which can count the array, gives its length.
    const Case cases[] = {
        {rule(R"({"Fixed": [37, 37, 32]})"), "no error"},
        {rule(R"({"Unique": ["End", 9]})"), "no error"},
        {rule(R"({"Fixed": [37, 37]})"),
         "invalid length 2, expected struct variant PlacementRule::Fixed with 3 elements at line 1 column 36"},
        {rule(R"({"MaxDistance": {"first": 1, "last": 1, "step": 1}})"),
         "missing field `max_step` at line 1 column 68"},
        {rule(R"("Fixed")"), "invalid type: unit variant, expected struct variant at line 1 column 25"},
        {rule(R"({"fixed": {}})"),
         "unknown variant `fixed`, expected one of `Fixed`, `Multiple`, `MaxDistance`, `Unique` at line 1 column 26"},
        {rule(R"({"Fixed": {"first": 1, "last": 1, "step": 1}, "Multiple": {}})"),
         "expected value at line 1 column 63"},
        {rule(R"({"Unique": {"from": "end", "distance": 9}})"),
         "unknown variant `end`, expected one of `Start`, `Center`, `End` at line 1 column 43"},
        {"{}", "missing field `fastener_rule` at line 1 column 2"},
        {"[]", "invalid length 1, expected struct FittingStyle with 13 elements at line 1 column 2"},
        {R"([null, null, {"Fixed": [1, 1, 1]}, null, null])",
         "invalid length 5, expected struct FittingStyle with 13 elements at line 1 column 46"},
        {R"([null, null, {"Fixed": [1, 1, 1]}, null, null, null, false, 1, false, [], "Biscuits", "Fastener", null, 14])",
         "trailing characters at line 1 column 105"},
        {R"({"fastener_rule": {"Fixed": [1, 1, 1]}, "shelf_pin_row": -1})",
         "invalid value: integer `-1`, expected u32 at line 1 column 59"},
        {R"({"fastener_rule": {"Fixed": [1, 1, 1]}, "mounting": ["NoFeet", "Rail", "Added", true, 5]})",
         "trailing characters at line 1 column 87"},
        {R"({"fastener_rule": {"Fixed": [1, 1, 1]}, "mitre_joint": {"Screws" 5}})",
         "unknown variant `Screws`, expected one of `Biscuits`, `Dowels`, `Glued`, `Connector` at line 1 column 64"},
    };
    // The accepted cases are in the same table and expect "no error", so a reader that refused a
    // listed rule would fail here as well.
    for (const Case& c : cases) EXPECT_EQ(style_error(c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
