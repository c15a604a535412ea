// Outlines of free panels read from the project's tree: the shape variants and
// the corner treatments, notches and cut-outs of a composed shape.

#include "model/panel_shape_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "model_fixtures.h"

namespace vq {
namespace panel_shape_json_test {

using test::error_of;
using test::tree_of;

using Case = test::ErrorCase;

using ShapeValue = decltype(PanelShape::value);
using CornerValue = decltype(CornerTreatment::value);
using CutoutValue = decltype(Cutout::value);

// A failed read is recorded as a test failure before the empty value is returned, so the test
// fails even if that value happens to equal the expected one. The message operands, error() among
// them, are evaluated when the expectation fails and not otherwise.
ShapeValue shape(std::string_view text) {
    const auto read = panel_shape_from_value(tree_of(text));
    EXPECT_TRUE(read) << text << ": " << json_error_text(read.error());
    return read ? read->value : ShapeValue{};
}

// The tail of the unknown variant message, with the names in the order the reader lists them.
// Adding or reordering a shape variant means changing this text as well.
constexpr const char* shape_names = "one of `Rect`, `CornerCut`, `Chamfer`, `Trapezoid`, `Notch`, `Polygon`, `Custom`";

TEST(PanelShapeJson, Variants) {
    // A variant without data reads the same from its bare name and from a map holding null.
    EXPECT_EQ(shape(R"("Rect")"), ShapeValue{PanelShape::Rect{}});
    EXPECT_EQ(shape(R"({"Rect": null})"), ShapeValue{PanelShape::Rect{}});
    EXPECT_EQ(shape(R"({"CornerCut": {"corner": 2, "a": 100, "b": 50}})"),
              (ShapeValue{PanelShape::CornerCut{2, 100, 50}}));
    // Extra keys inside a variant's data are ignored, as they are in the records.
    EXPECT_EQ(shape(R"({"CornerCut": {"corner": 2, "a": 100, "b": 50, "note": "x"}})"),
              (ShapeValue{PanelShape::CornerCut{2, 100, 50}}));
    // The same keys under another name give the other variant.
    EXPECT_EQ(shape(R"({"Chamfer": {"corner": 255, "a": 10, "b": 10.5}})"),
              (ShapeValue{PanelShape::Chamfer{255, 10, 10.5}}));
    // The corner is held to the range of u8 and to nothing narrower: 7 and 255 are read as
    // written, and 256 is the first value refused. Code that uses the corner as an index cannot
    // rely on the reader for a tighter bound.
    EXPECT_EQ(shape(R"({"Chamfer": {"corner": 7, "a": 10, "b": 10}})"), (ShapeValue{PanelShape::Chamfer{7, 10, 10}}));
    EXPECT_EQ(shape(R"({"Trapezoid": {"end_width": 300}})"), (ShapeValue{PanelShape::Trapezoid{300}}));
    EXPECT_EQ(shape(R"({"Notch": {"at": 300, "a": 100, "b": 40}})"), (ShapeValue{PanelShape::Notch{300, 100, 40}}));
    // The reader sets no minimum number of points, so an empty outline is a valid result that
    // later code has to expect.
    EXPECT_EQ(shape(R"({"Polygon": []})"), ShapeValue{PanelShape::Polygon{}});
    // Each point is a bare array of two numbers, integer or fractional, with no object form used
    // here.
    EXPECT_EQ(shape(R"({"Polygon": [[0, 0], [500, 0], [500, 300.5]]})"),
              (ShapeValue{PanelShape::Polygon{{{0, 0}, {500, 0}, {500, 300.5}}}}));

    ShapeSpec square;  // four square corners, no notch, no cut-out
    // Only the corners are required; notches and cut-outs left out become empty lists.
    EXPECT_EQ(shape(R"({"Custom": {"corners": ["Square", "Square", "Square", "Square"]}})"), ShapeValue{square});
    // The outer array is the record itself in its positional form and its single element is the
    // array of four corners, hence the double brackets. The last corner also shows that the bare
    // name and the null map can be mixed in one list.
    EXPECT_EQ(shape(R"({"Custom": [["Square", "Square", "Square", {"Square": null}]]})"), ShapeValue{square});
}

TEST(PanelShapeJson, Errors) {
    const std::string unknown = std::string("unknown variant `rect`, expected ") + shape_names;
    // The payload must fit the kind of variant. `Rect` takes null and refuses even an empty map;
    // `Notch` and `Trapezoid` need a map of fields, so [300, 100, 40] is refused; `Custom` holds a
    // record, which may also be an array. A bare name is accepted for `Rect` alone, and the
    // message tells whether fields or a single value were expected. The key count is checked
    // before the payloads: {"Rect": null, "Notch": {}} is reported as a map with too many keys,
    // not for the missing `at`.
    const Case cases[] = {
        {R"({"Rect": 0})", "invalid type: integer `0`, expected unit"},
        {R"({"Rect": {}})", "invalid type: map, expected unit"},
        {R"("rect")", unknown.c_str()},
        {R"({"CornerCut": {"corner": 256, "a": 1, "b": 1}})", "invalid value: integer `256`, expected u8"},
        {R"({"CornerCut": {"corner": -1, "a": 1, "b": 1}})", "invalid value: integer `-1`, expected u8"},
        {R"({"CornerCut": {"corner": 2.0, "a": 1, "b": 1}})", "invalid type: floating point `2.0`, expected u8"},
        {R"({"Chamfer": {"a": 10, "b": 10}})", "missing field `corner`"},
        {R"({"Chamfer": {"corner": 1, "a": 10}})", "missing field `b`"},
        {R"({"Notch": {"a": 100, "b": 30}})", "missing field `at`"},
        {R"({"Trapezoid": {}})", "missing field `end_width`"},
        {R"({"Trapezoid": {"end_width": "300"}})", "invalid type: string \"300\", expected f64"},
        {R"({"Notch": [300, 100, 40]})", "invalid type: sequence, expected struct variant"},
        {R"({"Notch": null})", "invalid type: null, expected struct variant"},
        {R"("Trapezoid")", "invalid type: unit variant, expected struct variant"},
        {R"("Polygon")", "invalid type: unit variant, expected newtype variant"},
        {R"("Custom")", "invalid type: unit variant, expected newtype variant"},
        {R"({"Polygon": [[0, 0, 0]]})", "invalid length 3, expected fewer elements in array"},
        {R"({"Polygon": [[0]]})", "invalid length 1, expected a tuple of size 2"},
        {R"({"Polygon": [5]})", "invalid type: integer `5`, expected a tuple of size 2"},
        {R"({"Polygon": [[0, true]]})", "invalid type: boolean `true`, expected f64"},
        {R"({"Polygon": null})", "invalid type: null, expected a sequence"},
        {R"({"Custom": {}})", "missing field `corners`"},
        {R"({"Custom": []})", "invalid length 0, expected struct ShapeSpec with 3 elements"},
        {R"({"Custom": [["Square", "Square", "Square", "Square"], [], [], 0]})",
         "invalid length 4, expected fewer elements in array"},
        {R"({"Custom": "x"})", "invalid type: string \"x\", expected struct ShapeSpec"},
        {R"({"Custom": null})", "invalid type: null, expected struct ShapeSpec"},
        {R"({"Rect": null, "Notch": {}})", "invalid value: map, expected map with a single key"},
        {"{}", "invalid value: map, expected map with a single key"},
        {"0", "invalid type: integer `0`, expected string or map"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(panel_shape_from_value, c.text), c.message) << c.text;
}

// Reads a whole composed shape, then its faults. The four corners get four different treatments,
// so a corner stored at the wrong index would be noticed.
TEST(ShapeSpecJson, CornersNotchesAndCutouts) {
    const auto shape = shape_spec_from_value(tree_of(R"({
        "corners": [{"Chamfer": {"a": 30, "b": 15}}, "Square", {"Radius": {"r": 20}}, {"Inset": {"a": 50, "b": 40}}],
        "notches": [["Haut", 400, 100, 30]],
        "cutouts": [{"Rect": {"u": 1, "v": 2, "du": 3, "dv": 4}}]})"));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->corners[0].value, (CornerValue{CornerTreatment::Chamfer{30, 15}}));
    EXPECT_EQ(shape->corners[1].value, CornerValue{CornerTreatment::Square{}});
    EXPECT_EQ(shape->corners[2].value, (CornerValue{CornerTreatment::Radius{20}}));
    EXPECT_EQ(shape->corners[3].value, (CornerValue{CornerTreatment::Inset{50, 40}}));
    // The notch was written as an array inside a record written as an object: each level chooses
    // its form on its own.
    EXPECT_EQ(shape->notches, (std::vector<EdgeNotch>{{PanelEdge::Haut, 400, 100, 30}}));
    ASSERT_EQ(shape->cutouts.size(), 1u);
    // Four distinct numbers, so that two swapped keys cannot give an equal rectangle.
    EXPECT_EQ(shape->cutouts[0].value, (CutoutValue{Cutout::Rect{1, 2, 3, 4}}));

    const std::string corners = R"("corners": ["Square", "Square", "Square", "Square"])";
    // The corner list has a fixed size: three elements are too few and five too many, with a
    // different message for each. Faults in nested values come out unchanged, without the path to
    // them: the last case reports just the three-element notch, found in the second position of
    // the array form.
    const Case cases[] = {
        // `cutouts` sorts before `notches`: its fault is the one reported.
        {R"({"notches": 5, "cutouts": 5, "corners": ["Square", "Square", "Square", "Square"]})",
         "invalid type: integer `5`, expected a sequence"},
        {R"({"notches": null, "corners": ["Square", "Square", "Square", "Square"]})",
         "invalid type: null, expected a sequence"},
        {R"({"corners": ["Square", "Square", "Square"]})", "invalid length 3, expected an array of length 4"},
        {R"({"corners": ["Square", "Square", "Square", "Square", "Square"]})",
         "invalid length 5, expected fewer elements in array"},
        {R"({"corners": ["Square", "Square", "Square", "Round"]})",
         "unknown variant `Round`, expected one of `Square`, `Chamfer`, `Radius`, `Inset`"},
        {R"({"corners": {"Square": null}})", "invalid type: map, expected an array of length 4"},
        {R"([["Square", "Square", "Square", "Square"], [["Haut", 400, 100]]])",
         "invalid length 3, expected struct EdgeNotch with 4 elements"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(shape_spec_from_value, c.text), c.message) << c.text;

    // An error in the fourth corner is reached only once the three before it are read.
    EXPECT_EQ(error_of(corner_treatments_from_value, R"(["Square", 0, "Square"])"),
              "invalid type: integer `0`, expected string or map");
    // A default CornerTreatment is `Square`, so an empty initializer equals four square corners.
    // The defaults of a ShapeSpec depend on the same rule.
    EXPECT_EQ(corner_treatments_from_value(tree_of(R"(["Square", "Square", "Square", "Square"])")),
              (std::array<CornerTreatment, 4>{}));
}

TEST(CornerTreatmentJson, Variants) {
    // A treatment carries no corner number, unlike the `Chamfer` and `CornerCut` of a panel shape:
    // its place in the array of four says which corner it belongs to.
    EXPECT_EQ(corner_treatment_from_value(tree_of(R"({"Radius": {"r": 20}})"))->value,
              (CornerValue{CornerTreatment::Radius{20}}));
    // `Square` is the treatment without data, so it is the one that refuses a payload of 1, while
    // `Chamfer` is refused as a bare name because it needs its fields.
    const Case cases[] = {
        {R"({"Radius": {}})", "missing field `r`"},
        {R"({"Inset": {"a": 50}})", "missing field `b`"},
        {R"("Chamfer")", "invalid type: unit variant, expected struct variant"},
        {"0", "invalid type: integer `0`, expected string or map"},
        {R"({"Square": 1})", "invalid type: integer `1`, expected unit"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(corner_treatment_from_value, c.text), c.message) << c.text;
}

// A notch has no optional field: all four values are needed in both forms, so three elements or an
// object without `depth` is an error.
TEST(EdgeNotchJson, ObjectAndArrayForms) {
    // The result is asserted before it is dereferenced, and then serves as the reference for the
    // array form.
    const auto object = edge_notch_from_value(tree_of(R"({"edge": "Haut", "at": 400, "width": 100, "depth": 30})"));
    ASSERT_TRUE(object);
    EXPECT_EQ(*object, (EdgeNotch{PanelEdge::Haut, 400, 100, 30}));
    EXPECT_EQ(edge_notch_from_value(tree_of(R"(["Haut", 400, 100, 30])")), object);
    EXPECT_EQ(panel_edge_from_value(tree_of(R"({"Droite": null})")), PanelEdge::Droite);
    // The two forms may be mixed within one list, and the order of the notches is kept.
    EXPECT_EQ(
        edge_notches_from_value(tree_of(R"([["Bas", 1, 2, 3], {"edge": "Gauche", "at": 4, "width": 5, "depth": 6}])")),
        (std::vector<EdgeNotch>{{PanelEdge::Bas, 1, 2, 3}, {PanelEdge::Gauche, 4, 5, 6}}));

    // The object form names the absent key, while the array form can report only the length it
    // found. Edge names are matched with their case, so `haut` is unknown.
    const Case cases[] = {
        {R"(["Haut", 400, 100])", "invalid length 3, expected struct EdgeNotch with 4 elements"},
        {R"(["Haut", 400, 100, 30, 0])", "invalid length 5, expected fewer elements in array"},
        {R"(["haut", 400, 100, 30])", "unknown variant `haut`, expected one of `Haut`, `Bas`, `Gauche`, `Droite`"},
        {R"({"edge": "Haut", "at": 400, "width": 100})", "missing field `depth`"},
        {R"("Haut")", "invalid type: string \"Haut\", expected struct EdgeNotch"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(edge_notch_from_value, c.text), c.message) << c.text;
    // Here the outer array is the list, so "Haut" is taken as a whole notch and refused, whereas
    // the single notch reader takes the same string as the first field of an array.
    EXPECT_EQ(error_of(edge_notches_from_value, R"(["Haut"])"),
              "invalid type: string \"Haut\", expected struct EdgeNotch");
    // Null is not read as an empty list; a text without notches has to write [] or leave the key
    // out of the shape.
    EXPECT_EQ(error_of(edge_notches_from_value, "null"), "invalid type: null, expected a sequence");
}

TEST(CutoutJson, Variants) {
    EXPECT_EQ(cutout_from_value(tree_of(R"({"Circle": {"u": 100, "v": 200, "d": 35}})"))->value,
              (CutoutValue{Cutout::Circle{100, 200, 35}}));
    // With two variants the message joins the names with "or"; the types with four or seven
    // variants use "one of". Two keys are refused even when both cut-outs are complete, so several
    // cut-outs have to be written as a list.
    const Case cases[] = {
        {R"({"Rect": {"u": 1, "v": 2, "du": 3}})", "missing field `dv`"},
        {R"({"Circle": {"u": 1, "d": 3}})", "missing field `v`"},
        {R"("Circle")", "invalid type: unit variant, expected struct variant"},
        {R"("Oval")", "unknown variant `Oval`, expected `Rect` or `Circle`"},
        {R"({"Rect": {"u": 1, "v": 2, "du": 3, "dv": 4}, "Circle": {"u": 1, "v": 2, "d": 3}})",
         "invalid value: map, expected map with a single key"},
        {"[]", "invalid type: sequence, expected string or map"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(cutout_from_value, c.text), c.message) << c.text;
    // One faulty element fails the whole list: the circle before it is valid, yet the caller gets
    // the error and no partial result.
    EXPECT_EQ(error_of(cutouts_from_value, R"([{"Circle": {"u": 1, "v": 2, "d": 3}}, 7])"),
              "invalid type: integer `7`, expected string or map");
}

}  // namespace
}  // namespace vq
