// The nesting settings, their offcut stock and the saw kind, read from the tree.

#include "model/nesting_settings_json.h"

#include <gtest/gtest.h>

#include <string>

#include "model_fixtures.h"

namespace vq {
namespace nesting_settings_json_test {

using test::error_of;
using test::tree_of;
using Case = test::ErrorCase;

// Four values are enough for a record, as keys of an object or as the first elements of an array;
// the five other fields then keep the values of a default NestingSettings.
TEST(NestingSettingsJson, RequiredFieldsAloneGiveTheDefaults) {
    // Each value set here differs from its default (4, 10, true and 3, pinned by the last line of
    // this test), so a reader that dropped one of the four would fail the comparison.
    NestingSettings expected;
    expected.kerf = 3;
    expected.trim = 12;
    expected.allow_rotation = false;
    expected.effort = 2;
    const auto object =
        nesting_settings_from_value(tree_of(R"({"kerf": 3, "trim": 12, "allow_rotation": false, "effort": 2})"));
    ASSERT_TRUE(object);
    EXPECT_EQ(*object, expected);
    // `expected` takes its other fields from the type's own defaults, so the comparison above
    // would still pass if one of those defaults changed. These literals fix what a text gets for
    // the fields it leaves out.
    EXPECT_EQ(object->min_offcut, 300);
    EXPECT_TRUE(object->stock.empty());
    EXPECT_TRUE(object->use_stock);
    EXPECT_EQ(object->scie, SawDirection::Verticale);
    EXPECT_EQ(object->niveaux_max, 3u);

    // Elements are matched by position: kerf, trim, allow_rotation, effort. Optional fields can be
    // left off from the end, so moving a field in the record changes the meaning of array texts.
    EXPECT_EQ(nesting_settings_from_value(tree_of("[3, 12, false, 2]")), expected);
    EXPECT_EQ(nesting_settings_from_value(tree_of("[4, 10, true, 3]")), NestingSettings{});
}

// All nine values of the fixture differ from the defaults, such as kerf 3.2 against 4 and
// niveaux_max 0 against 3, so a field lost in either form cannot pass unnoticed as a default.
TEST(NestingSettingsJson, FixtureInBothForms) {
    auto fixture = test::model_fixture("nesting_settings.json");
    for (const char* form : {"object", "array"}) {
        SCOPED_TRACE(form);
        // The reader is given the subtree by move, which works here because each form is read
        // once. A key absent from the fixture would be inserted as null by this operator[], and
        // the assertion below would report it.
        const auto read = nesting_settings_from_value(std::move(fixture[form]));
        ASSERT_TRUE(read) << json_error_text(read.error());
        EXPECT_EQ(read->kerf, 3.2);
        EXPECT_EQ(read->trim, 8);
        EXPECT_FALSE(read->allow_rotation);
        EXPECT_EQ(read->effort, 5u);
        EXPECT_EQ(read->min_offcut, 250.5);
        // A stock that is not used is still read as written.
        EXPECT_FALSE(read->use_stock);
        EXPECT_EQ(read->scie, SawDirection::Horizontale);
        EXPECT_EQ(read->niveaux_max, 0u);
        // The size is asserted, not just expected, because the next lines index the two elements.
        ASSERT_EQ(read->stock.size(), 2u);
        EXPECT_EQ(read->stock[0], (Offcut{12, "Mélaminé blanc 19", 1200, 400.5, "Rack A", "Projet Dupont"}));
        EXPECT_EQ(read->stock[1], (Offcut{13, "Chêne plaqué 19", 800, 300, "", ""}));
    }
}

TEST(NestingSettingsJson, Errors) {
    // The required fields other than kerf, without braces, so that a case built with it has no
    // missing field and its one fault is what gets reported.
    const std::string rest = R"("trim": 10, "allow_rotation": true, "effort": 3)";
    // Missing fields are reported in the record's order, not in key order: {"kerf": 4} names
    // `trim` although `allow_rotation` sorts first. Faults in present members come in key order,
    // so in {"kerf": "a", "effort": 1.5} effort is reported. For u32, 2.0 is a wrong type even
    // though it is whole, while -1 and 4294967296, one above the maximum, are wrong values. A null
    // does not stand for an omitted field. An array of three is too short and one of ten too long;
    // the message for the short one names all nine fields though four suffice.
    const Case cases[] = {
        {"{}", "missing field `kerf`"},
        {R"({"kerf": 4})", "missing field `trim`"},
        {R"({"trim": 10})", "missing field `kerf`"},
        {R"({"kerf": 4, "trim": 10, "effort": 3})", "missing field `allow_rotation`"},
        // Present members are read before any missing field is reported, in key order.
        {R"({"use_stock": 1})", "invalid type: integer `1`, expected a boolean"},
        {R"({"kerf": "a", "effort": 1.5})", "invalid type: floating point `1.5`, expected u32"},
        {R"({"kerf": "3", )" + rest + "}", "invalid type: string \"3\", expected f64"},
        {R"({"kerf": 4, "trim": 10, "allow_rotation": true, "effort": 2.0})",
         "invalid type: floating point `2.0`, expected u32"},
        {R"({"kerf": 4, "trim": 10, "allow_rotation": true, "effort": -1})",
         "invalid value: integer `-1`, expected u32"},
        {R"({"kerf": 4, "niveaux_max": 4294967296, )" + rest + "}",
         "invalid value: integer `4294967296`, expected u32"},
        {R"({"kerf": 4, "min_offcut": null, )" + rest + "}", "invalid type: null, expected f64"},
        {R"({"kerf": 4, "stock": {}, )" + rest + "}", "invalid type: map, expected a sequence"},
        {R"({"kerf": 4, "stock": [5], )" + rest + "}", "invalid type: integer `5`, expected struct Offcut"},
        {R"({"kerf": 4, "stock": [[1, "M", 10]], )" + rest + "}",
         "invalid length 3, expected struct Offcut with 6 elements"},
        {R"({"kerf": 4, "scie": "horizontale", )" + rest + "}",
         "unknown variant `horizontale`, expected `Verticale` or `Horizontale`"},
        {R"({"kerf": 4, "scie": null, )" + rest + "}", "invalid type: null, expected string or map"},
        {R"({"kerf": 4, "scie": {"Horizontale": 1}, )" + rest + "}", "invalid type: integer `1`, expected unit"},
        {R"({"kerf": 4, "scie": {}, )" + rest + "}", "invalid value: map, expected map with a single key"},
        {"[]", "invalid length 0, expected struct NestingSettings with 9 elements"},
        {"[4, 10, true]", "invalid length 3, expected struct NestingSettings with 9 elements"},
        {R"([4, 10, true, 3, 300, [], true, "Verticale", 3, 0])",
         "invalid length 10, expected fewer elements in array"},
        {R"([4, 10, "true", 3])", "invalid type: string \"true\", expected a boolean"},
        {"\"4\"", "invalid type: string \"4\", expected struct NestingSettings"},
        {"5", "invalid type: integer `5`, expected struct NestingSettings"},
        {"null", "invalid type: null, expected struct NestingSettings"},
    };
    // A text that reads without error yields "no error" here, so wrongly accepted input fails the
    // comparison too.
    for (const Case& c : cases) EXPECT_EQ(error_of(nesting_settings_from_value, c.text), c.message) << c.text;
}

// An offcut needs its first four fields; the last two become empty strings when left out. The
// object, the array and the object with an extra key must all give the same `plain` value.
TEST(OffcutJson, Forms) {
    const std::vector<Offcut> plain{{3, "Mélaminé blanc 19", 1200, 400, "", ""}};
    EXPECT_EQ(
        offcuts_from_value(tree_of(R"([{"id": 3, "material": "Mélaminé blanc 19", "length": 1200, "width": 400}])")),
        plain);
    EXPECT_EQ(offcuts_from_value(tree_of(R"([[3, "Mélaminé blanc 19", 1200, 400]])")), plain);
    // A key the record does not know is skipped, not refused.
    EXPECT_EQ(offcuts_from_value(tree_of(R"([{"id": 3, "material": "Mélaminé blanc 19", "length": 1200, "width": 400,
                                              "état": "bon"}])")),
              plain);
    // Five elements lie between the four required and the six possible: the fifth is kept and the
    // sixth falls back to its default.
    EXPECT_EQ(offcuts_from_value(tree_of(R"([[3, "M", 1200, 400, "Rack B"]])")),
              (std::vector<Offcut>{{3, "M", 1200, 400, "Rack B", ""}}));
    EXPECT_EQ(offcuts_from_value(tree_of("[]")), std::vector<Offcut>{});

    // The id must be an integer, so 3.0 is refused, while the lengths are f64 and take 1200 as
    // well as 400.5. With both id and width absent, id is named because it comes first in the
    // record. An explicit null for an optional string is an error, unlike leaving the key out.
    const Case cases[] = {
        {R"({"id": 3})", "invalid type: map, expected a sequence"},
        {R"(["chute"])", "invalid type: string \"chute\", expected struct Offcut"},
        {R"([[3, "M", 1200]])", "invalid length 3, expected struct Offcut with 6 elements"},
        {R"([[3, "M", 1200, 400, "", "", 1]])", "invalid length 7, expected fewer elements in array"},
        {R"([[3.0, "M", 1200, 400]])", "invalid type: floating point `3.0`, expected u32"},
        {R"([[-1, "M", 1200, 400]])", "invalid value: integer `-1`, expected u32"},
        {R"([[3, 19, 1200, 400]])", "invalid type: integer `19`, expected a string"},
        {R"([[3, "M", "1200", 400]])", "invalid type: string \"1200\", expected f64"},
        {R"([{"id": 3, "material": "M", "length": 1200, "width": 400, "location": null}])",
         "invalid type: null, expected a string"},
        {R"([{"id": 3, "material": "M", "length": 1200, "width": 400, "origin": 5}])",
         "invalid type: integer `5`, expected a string"},
        {R"([{"id": 3, "length": 1200, "width": 400}])", "missing field `material`"},
        {R"([{"material": "M", "length": 1200}])", "missing field `id`"},
        {R"([{"id": 3, "material": "M", "length": 1200}])", "missing field `width`"},
        // The first faulty element ends the list.
        {R"([[1, "M", 10, 10], [2, "M", 10], 7])", "invalid length 3, expected struct Offcut with 6 elements"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(offcuts_from_value, c.text), c.message) << c.text;
}

TEST(SawDirectionJson, UnitVariants) {
    EXPECT_EQ(saw_direction_from_value(tree_of(R"("Verticale")")), SawDirection::Verticale);
    EXPECT_EQ(saw_direction_from_value(tree_of(R"("Horizontale")")), SawDirection::Horizontale);
    // A variant without data may also be written as a map with its name as the single key and null
    // as the value.
    EXPECT_EQ(saw_direction_from_value(tree_of(R"({"Horizontale": null})")), SawDirection::Horizontale);

    // Names must match exactly, case included. The number of keys is checked even when both names
    // are valid, and an array is refused here although the records above accept one.
    const Case cases[] = {
        {R"("Vertical")", "unknown variant `Vertical`, expected `Verticale` or `Horizontale`"},
        {R"({"verticale": null})", "unknown variant `verticale`, expected `Verticale` or `Horizontale`"},
        {R"({"Verticale": "oui"})", "invalid type: string \"oui\", expected unit"},
        {R"({"Verticale": null, "Horizontale": null})", "invalid value: map, expected map with a single key"},
        {"0", "invalid type: integer `0`, expected string or map"},
        {R"(["Verticale"])", "invalid type: sequence, expected string or map"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(saw_direction_from_value, c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
