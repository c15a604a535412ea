// The assistant's cabinet arguments read from the tool call's JSON object:
// every key optional, null as absent, an unknown key refused.

#include "templates/cabinet_args_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/model/model_fixtures.h"

namespace vq {
namespace cabinet_args_json_test {

using test::error_of;
using test::read_ok;

// The key names as the unknown-key refusal prints them. The refusals below are compared as whole
// strings, so backquotes, commas and order count: a key added to the reader, or moved in its list,
// has to change here in the same place.
constexpr const char* every_key =
    "`name`, `template`, `width`, `height`, `depth`, `plinth_elevation`, `shelf_clearance`, `reserve_front`, "
    "`feet`, `hanging`, `dampers`, `anti_tip`, `mitre_joint`, `slope_joint`, `columns`, `rows`, "
    "`mobile_shelves`, `front`, `drawers`, `column_widths`, `row_heights`, `compartments`, `back`, "
    "`back_groove_depth`, `back_setback`, `assembly`, `body_material`, `faces_material`, `back_material`, "
    "`drawer_bottom_material`, `drawer_box_material`, `shelf_material`, `shelf_load`, `shelf_stiffener`, "
    "`back_split`, `back_grain_across`, `rail_height`, `drawer_bottom_fixing`, `drawer_system`, "
    "`drawer_box_height`, `drawer_slide_length`, `drawer_heights`, `drawer_preset`, `roof_low_height`, "
    "`roof_low_side`, `x`, `y`, `z`, `rotation_y_deg`";

TEST(CabinetArgsJson, EveryKeyIsOptionalAndNullIsAbsent) {
    EXPECT_EQ(read_ok(cabinet_args_from_value, "{}"), CabinetArgs{});
    // Null is tried on text, number and list keys alike. Comparing with a default CabinetArgs also
    // shows that a null list stays absent instead of becoming an empty one.
    EXPECT_EQ(read_ok(cabinet_args_from_value,
                      R"({"name": null, "width": null, "compartments": null, "drawer_heights": null, "x": null})"),
              CabinetArgs{});

    // The compartments come in three forms: an object with some keys, an empty object, and an
    // array whose values are taken by position.
    const CabinetArgs read = read_ok(cabinet_args_from_value, R"({
        "name": "Bas 60", "template": "base_doors", "width": 600, "depth": 560.5, "reserve_front": false,
        "feet": "anything at all", "columns": 3, "column_widths": [], "row_heights": [300, 250.5],
        "drawer_heights": [150, 250, null], "rotation_y_deg": -90,
        "compartments": [{"front": "door", "mobile_shelves": 2}, {}, ["drawers", 3]]})");
    EXPECT_EQ(read.name, "Bas 60");
    EXPECT_EQ(read.template_name, "base_doors");
    // Written as an integer in the JSON, yet accepted for a floating-point field; the reverse, 3.0
    // for a u32, is refused in the next test.
    EXPECT_EQ(read.width, 600.0);
    EXPECT_EQ(read.depth, 560.5);
    EXPECT_EQ(read.reserve_front, false);
    EXPECT_EQ(read.feet, "anything at all");  // its meaning is the tools' concern
    EXPECT_EQ(read.columns, 3u);
    EXPECT_EQ(read.column_widths, std::vector<double>{});  // given empty: not absent
    EXPECT_EQ(read.row_heights, (std::vector<double>{300, 250.5}));
    // A null inside this list is kept as an element without a value, so the list still has three
    // entries and the later positions do not shift. In column_widths a null element is an error.
    EXPECT_EQ(read.drawer_heights, (std::vector<std::optional<double>>{150, 250, std::nullopt}));
    EXPECT_EQ(read.rotation_y_deg, -90.0);
    ASSERT_TRUE(read.compartments);
    // Positions follow front, drawers, mobile_shelves, rail. The array ["drawers", 3] therefore
    // fills the first two and leaves the others absent, while the object's mobile_shelves of 2
    // lands third.
    EXPECT_EQ(
        *read.compartments,
        (std::vector<CompartmentSpec>{
            {"door", std::nullopt, 2u, std::nullopt}, {}, {"drawers", 3u, std::nullopt, std::nullopt},  // a short array
        }));
    // Keys that were not written must hold no value; one of these four being set is enough to
    // fail.
    EXPECT_FALSE(read.height || read.rows || read.back || read.x);
}

TEST(CabinetArgsJson, RefusalsNameTheValueAndTheExpectation) {
    // Some cases sit on a boundary: 4294967296 is one more than the largest u32, and a compartment
    // array of five values is one longer than its four fields. Where two keys are faulty, depth is
    // reported before width although it is written second.
    const test::ErrorCase cases[] = {
        {R"({"width": "600"})", R"(invalid type: string "600", expected f64)"},
        {R"({"anti_tip": "true"})", R"(invalid type: string "true", expected a boolean)"},
        {R"({"columns": -1})", "invalid value: integer `-1`, expected u32"},
        {R"({"columns": 4294967296})", "invalid value: integer `4294967296`, expected u32"},
        {R"({"columns": 3.0})", "invalid type: floating point `3.0`, expected u32"},
        {R"({"Width": 600})", "unknown field `Width`, expected one of " + std::string(every_key)},
        // Of two unknown keys, the first in byte order.
        {R"({"zz": 1, "aa": 2})", "unknown field `aa`, expected one of " + std::string(every_key)},
        // The first faulty key in byte order, whatever the order of writing.
        {R"({"width": "a", "depth": true})", "invalid type: boolean `true`, expected f64"},
        {R"({"column_widths": [300, null]})", "invalid type: null, expected f64"},
        {R"({"drawer_heights": [150, "x"]})", R"(invalid type: string "x", expected f64)"},
        {R"({"compartments": {}})", "invalid type: map, expected a sequence"},
        {R"({"compartments": ["door"]})", R"(invalid type: string "door", expected struct CompartmentSpec)"},
        {R"({"compartments": [{"rails": "double"}]})",
         "unknown field `rails`, expected one of `front`, `drawers`, `mobile_shelves`, `rail`"},
        {R"({"compartments": [{"shelves": 2}]})",
         "unknown field `shelves`, expected one of `front`, `drawers`, `mobile_shelves`, `rail`"},
        {R"({"compartments": [["door", 1, 2, "none", 5]]})", "invalid length 5, expected fewer elements in array"},
        // The elements are read before the length is judged.
        {R"({"compartments": [["door", "two", 2, "none", 5]]})", R"(invalid type: string "two", expected u32)"},
        // Only an object: the tools hand over their arguments' object.
        {R"([600])", "invalid type: sequence, expected struct CabinetArgs"},
    };
    // The JSON text is printed on failure to tell which case broke, and the remaining cases still
    // run.
    for (const auto& c : cases) EXPECT_EQ(error_of(cabinet_args_from_value, c.text), c.message) << c.text;
}

}  // namespace cabinet_args_json_test
}  // namespace vq
