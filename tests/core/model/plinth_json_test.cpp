// Plinths and their segments read from the project's tree.

#include "model/plinth_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "model_fixtures.h"

namespace vq {
namespace plinth_json_test {

using test::tree_of;
using Case = test::ErrorCase;

// Checks how lists of plinths and of their segments are read from a JSON tree, either as objects
// keyed by name or as arrays read by position. Readings that should succeed parse their text with
// tree_of and compare whole structures. The error tables go through the two helpers here, which
// tie a reader to test::error_of and return the message to compare, or "no error" when the text is
// read. Segments are tested alone and also inside plinths, where their messages come out
// unchanged.
std::string plinths_error(std::string_view text) { return test::error_of(plinth_list_from_value, text); }

std::string segments_error(std::string_view text) { return test::error_of(plinth_segments_from_value, text); }

TEST(PlinthJson, ObjectAndArrayFormsReadAlike) {
    Plinth expected;
    expected.id = 1;
    expected.name = "Plinthe";
    expected.material = "Mélaminé gris clair 19mm";
    expected.height = 100;
    expected.thickness = 16;
    // No signature is given, so comparing with the untouched signature of expected also checks
    // what a left-out one becomes.
    const auto object = plinth_list_from_value(tree_of(
        R"([{"id": 1, "name": "Plinthe", "material": "Mélaminé gris clair 19mm", "height": 100, "thickness": 16,
             "segments": []}])"));
    ASSERT_TRUE(object);
    EXPECT_EQ(*object, std::vector<Plinth>{expected});

    // Six elements stop before the seventh field, the signature, which may be left out here too.
    // The object form is known to hold a value by now, so equality can't come from two failures.
    const auto array = plinth_list_from_value(tree_of(R"([[1, "Plinthe", "Mélaminé gris clair 19mm", 100, 16, []]])"));
    EXPECT_EQ(array, object);

    // The largest 64-bit unsigned number, 2^64 - 1. A reading that passed through a double would
    // round it to 2^64, so the exact match shows it stays an integer. The same text writes the
    // height as 100.0, which must equal 100.
    expected.signature = 18446744073709551615u;
    expected.segments = {PlinthSegment{0, 600, 2400, 600, true, {600, 1200}}};
    const auto full = plinth_list_from_value(tree_of(
        R"([[1, "Plinthe", "Mélaminé gris clair 19mm", 100.0, 16, [[0, 600, 2400, 600, true, [600, 1200]]],
             18446744073709551615]])"));
    ASSERT_TRUE(full);
    EXPECT_EQ(*full, std::vector<Plinth>{expected});

    // An empty list is a successful reading with no plinths, not an error.
    EXPECT_EQ(plinth_list_from_value(tree_of("[]")), std::vector<Plinth>{});
}

TEST(PlinthJson, PlinthErrors) {
    // Members common to several cases, all well formed, so that the id or signature placed before
    // them is the one fault in the text.
    const std::string fields = R"("name": "P", "material": "M", "height": 100, "thickness": 16, "segments": [])";
    // The number cases separate type from range: 1.0 is refused as a floating point even though it
    // is whole, while -1 and 4294967296, which is 2^32, are integers outside u32. Five elements
    // lack the required segments, yet the message counts all 7 fields, including the optional
    // signature. With several fields missing, the first in field order is named: id, before
    // material.
    const Case cases[] = {
        {"null", "invalid type: null, expected a sequence"},
        {"{}", "invalid type: map, expected a sequence"},
        {"[5]", "invalid type: integer `5`, expected struct Plinth"},
        {"[{\"id\": 1.0, " + fields + "}]", "invalid type: floating point `1.0`, expected u32"},
        {"[{\"id\": -1, " + fields + "}]", "invalid value: integer `-1`, expected u32"},
        {"[{\"id\": 4294967296, " + fields + "}]", "invalid value: integer `4294967296`, expected u32"},
        {"[{\"id\": 1, \"signature\": 2.0, " + fields + "}]", "invalid type: floating point `2.0`, expected u64"},
        {"[{\"id\": 1, \"signature\": -1, " + fields + "}]", "invalid value: integer `-1`, expected u64"},
        {R"([{"id": 1, "name": "P", "material": "M", "height": "100", "thickness": 16, "segments": []}])",
         "invalid type: string \"100\", expected f64"},
        {R"([{"id": 1, "name": "P", "material": "M", "height": 100, "thickness": 16}])", "missing field `segments`"},
        {R"([{"name": "P", "segments": []}])", "missing field `id`"},
        {R"([[1, "P", "M", 100, 16]])", "invalid length 5, expected struct Plinth with 7 elements"},
        {R"([[1, "P", "M", 100, 16, [], 0, 0]])", "invalid length 8, expected fewer elements in array"},
        // The first faulty element ends the list, with the segment reader's error unchanged.
        {R"([[1, "P", "M", 100, 16, [[0, 600]]], 7])",
         "invalid length 2, expected struct PlinthSegment with 6 elements"},
    };
    for (const Case& c : cases) EXPECT_EQ(plinths_error(c.text), c.message) << c.text;
}

TEST(PlinthJson, Segments) {
    // Only the four coordinates are required. The boolean after them becomes false and the list of
    // limits empty, whether keys are left out or the array ends early, as the next two readings
    // check.
    const auto plain = plinth_segments_from_value(tree_of(R"([{"x0": 0, "z0": 600, "x1": 2400, "z1": 600}])"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, (std::vector<PlinthSegment>{{0, 600, 2400, 600, false, {}}}));
    EXPECT_EQ(plinth_segments_from_value(tree_of("[[0, 600, 2400, 600]]")), plain);
    EXPECT_EQ(plinth_segments_from_value(tree_of("[[0, 600, 2400, 600, true]]")),
              (std::vector<PlinthSegment>{{0, 600, 2400, 600, true, {}}}));

    // The last two members may be left out but not given as null: each then reports the type it
    // expected. When both z0 and z1 are missing, z0 is the one named.
    const Case cases[] = {
        {"[]", "no error"},
        {"[[0, 600, 2400]]", "invalid length 3, expected struct PlinthSegment with 6 elements"},
        {"[[0, 600, 2400, 600, true, [], 1]]", "invalid length 7, expected fewer elements in array"},
        {"[[0, 600, 2400, 600, null]]", "invalid type: null, expected a boolean"},
        {R"([[0, 600, "2400", 600]])", "invalid type: string \"2400\", expected f64"},
        {R"([{"z0": 600, "x1": 2400, "z1": 600}])", "missing field `x0`"},
        {R"([{"x0": 0, "x1": 2400}])", "missing field `z0`"},
        {R"([{"x0": 0, "z0": 600, "x1": 2400, "z1": 600, "limites": null}])",
         "invalid type: null, expected a sequence"},
        {R"([{"x0": 0, "z0": 600, "x1": 2400, "z1": 600, "limites": [600, "1200"]}])",
         "invalid type: string \"1200\", expected f64"},
        {R"({"x0": 0})", "invalid type: map, expected a sequence"},
        {"[5]", "invalid type: integer `5`, expected struct PlinthSegment"},
    };
    for (const Case& c : cases) EXPECT_EQ(segments_error(c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
