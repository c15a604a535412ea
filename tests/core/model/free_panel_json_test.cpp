// Free panels read from the project's tree: the panel record, its orientation,
// edge bands, finishing description, signature and structure.

#include "model/free_panel_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "model_fixtures.h"

namespace vq {
namespace free_panel_json_test {

using test::error_of;
using test::model_fixture;
using test::tree_of;

using Case = test::ErrorCase;

// Covers the four panels of the fixture in turn: a full one as an object, the same one as an
// array, one with the required members only, and one whose last element is null. The checks depend
// on the order of the panels in the fixture.
TEST(FreePanelJson, FixtureReadsFieldByField) {
    const auto panels = simple_panel_list_from_value(model_fixture("free_panels.json"));
    ASSERT_TRUE(panels) << json_error_text(panels.error());
    // Must stop the test on a wrong count, since the panels are then taken by index from 0 to 3
    // without further checks.
    ASSERT_EQ(panels->size(), 4u);

    const SimplePanel& full = (*panels)[0];
    EXPECT_EQ(full.id, 12u);
    EXPECT_EQ(full.name, "Crédence");
    EXPECT_EQ(full.material, "Stratifié blanc 10mm");
    EXPECT_EQ(full.length, 2400.0);
    EXPECT_EQ(full.width, 600.5);
    EXPECT_EQ(full.thickness, 10.0);
    EXPECT_EQ(full.orientation, Orientation::FrontY);
    EXPECT_EQ(full.position, (V3{100, 900, -25.5}));
    // The four bands are compared in the order of the array form. Those without a band are empty
    // optionals, not empty strings.
    EXPECT_EQ(full.edges, (EdgeBands{"ABS blanc 1mm", std::nullopt, std::nullopt, "ABS blanc 2mm"}));

    // get_if gives null when the shape holds another alternative, so the assertion below has to
    // come before the pointer is used.
    const auto* spec = std::get_if<ShapeSpec>(&full.shape.value);
    ASSERT_NE(spec, nullptr);
    // The first corner equals a default-constructed treatment; the three others each hold a
    // different alternative.
    EXPECT_EQ(spec->corners[0].value, CornerTreatment{}.value);
    // The expected treatment is wrapped in the variant's own type, so the comparison covers which
    // alternative is held as well as its numbers. A Radius of 20 would not equal another
    // alternative that also starts with 20.
    EXPECT_EQ(spec->corners[1].value, (decltype(CornerTreatment::value){CornerTreatment::Radius{20}}));
    EXPECT_EQ(spec->corners[2].value, (decltype(CornerTreatment::value){CornerTreatment::Chamfer{30, 15}}));
    EXPECT_EQ(spec->corners[3].value, (decltype(CornerTreatment::value){CornerTreatment::Inset{50, 40}}));
    // Notches are compared as a list, so their order in the text is kept along with their edge and
    // three measures.
    EXPECT_EQ(spec->notches,
              (std::vector<EdgeNotch>{{PanelEdge::Gauche, 400, 100, 30}, {PanelEdge::Droite, 800, 60, 20}}));
    ASSERT_EQ(spec->cutouts.size(), 2u);
    // Circle and Rect cutouts lie in the same list, each element holding its own alternative with
    // its own number of fields.
    EXPECT_EQ(spec->cutouts[0].value, (decltype(Cutout::value){Cutout::Circle{100, 200, 35}}));
    EXPECT_EQ(spec->cutouts[1].value, (decltype(Cutout::value){Cutout::Rect{1200, 300, 80, 50}}));

    const auto* frame = std::get_if<PanelStructure::Frame>(&full.structure.value);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->stile, 70.0);
    EXPECT_EQ(frame->rail, 60.0);
    EXPECT_TRUE(frame->mitre);
    EXPECT_EQ(frame->arch, 120.0);
    EXPECT_EQ(frame->infill, (Infill{"Chêne", 10, 12}));

    // This is 2^64 - 1, the largest unsigned 64-bit value. A double is exact for each integer only
    // up to 2^53, so passing the signature through one would change it.
    EXPECT_EQ(full.auto_signature, 18446744073709551615u);
    ASSERT_TRUE(full.finition);
    EXPECT_EQ(full.finition->sorte, SorteFinition::Credence);
    EXPECT_EQ(full.finition->surcote, 2.5);
    // Each pair is read from an array of two numbers, and the pairs keep their order.
    EXPECT_EQ(full.finition->prises, (std::vector<std::pair<double, double>>{{300, 150}, {1800, 150}}));
    EXPECT_TRUE(full.finition->lumineux);

    // The array form of the same panel, with nested array forms, reads alike.
    EXPECT_EQ((*panels)[1], full);

    // Nine required members only: the four trailing fields take their defaults.
    const SimplePanel& plain = (*panels)[2];
    EXPECT_EQ(plain.id, 3u);
    EXPECT_EQ(plain.orientation, Orientation::HorizontalZ);
    // The edges are empty here because the text gives no band, not because the member may be left
    // out: a panel without "edges" is refused in PanelErrors.
    EXPECT_EQ(plain.edges, EdgeBands{});
    EXPECT_EQ(plain.shape, PanelShape{});
    // Names the defaults outright: comparing with PanelShape{} alone would still pass if the
    // default shape were changed to something other than Rect.
    EXPECT_TRUE(std::holds_alternative<PanelShape::Rect>(plain.shape.value));
    EXPECT_TRUE(std::holds_alternative<PanelStructure::Solid>(plain.structure.value));
    // Zero is what a panel without a signature reads as, so an absent signature and a written 0
    // can't be told apart afterwards.
    EXPECT_EQ(plain.auto_signature, 0u);
    EXPECT_FALSE(plain.finition);

    const SimplePanel& filler = (*panels)[3];
    EXPECT_EQ(filler.orientation, Orientation::SideY);
    EXPECT_EQ(filler.shape.value, (decltype(PanelShape::value){PanelShape::CornerCut{3, 100, 20}}));
    // The fields are the count, the bar, the border and the along_length flag, in that order; a
    // border of 0 is accepted.
    EXPECT_EQ(filler.structure.value, (decltype(PanelStructure::value){PanelStructure::Bars{3, 40, 0, false}}));
    EXPECT_FALSE(filler.finition);  // null at the last position
}

TEST(FreePanelJson, ShortArraysAndMissingFinitionReadAsDefaults) {
    // The nine required elements without their brackets, so that the text can be closed at once or
    // go on with the optional ones. The edges need their four nulls, since an array of bands can't
    // be shortened.
    const std::string nine = R"(1, "P", "M", 600, 300, 19, "HorizontalX", [0, 0, 0], [null, null, null, null])";
    const auto short_form = simple_panel_list_from_value(tree_of("[[" + nine + "]]"));
    // Needed before the comparison below, which is between two results: it makes sure that they
    // agree on a panel and not on an error.
    ASSERT_TRUE(short_form);
    // Writes out the four defaults, Rect, Solid, 0 and null, as elements 10 to 13. The result must
    // equal the panel that leaves them off.
    const auto with_null = simple_panel_list_from_value(tree_of("[[" + nine + R"(, "Rect", "Solid", 0, null]])"));
    EXPECT_EQ(with_null, short_form);
    // No panels is a valid list and gives an empty vector, not an error.
    EXPECT_EQ(simple_panel_list_from_value(tree_of("[]")), std::vector<SimplePanel>{});

    // The object's members without braces. "edges" is given as an empty object because the member
    // itself is required, though each band in it is optional.
    const std::string object = R"("id": 1, "name": "P", "material": "M", "length": 600, "width": 300,
        "thickness": 19, "orientation": "HorizontalX", "position": [0, 0, 0], "edges": {})";
    // In an object, too, a null finishing description and an absent one give the same panel.
    EXPECT_EQ(simple_panel_list_from_value(tree_of("[{" + object + R"(, "finition": null}])")),
              simple_panel_list_from_value(tree_of("[{" + object + "}]")));
}

TEST(FreePanelJson, PanelErrors) {
    // The members of a panel except "id" and "orientation", which the cases put in front, so that
    // either can be given wrongly or, for the orientation, left out.
    const std::string rest = R"("name": "P", "material": "M", "length": 600, "width": 300, "thickness": 19,
        "position": [0, 0, 0], "edges": {})";
    const std::string nine = R"(1, "P", "M", 600, 300, 19, "HorizontalX", [0, 0, 0], [null, null, null, null])";
    // When several members are missing, the first one in the panel's order is named: `[{"edges":
    // {}}]` reports `id`. In an array the length reported is the number of elements found, so 8
    // means that the ninth, the edges, is lacking. Text is not converted to a number: "300" is
    // refused as a width.
    const Case cases[] = {
        {"null", "invalid type: null, expected a sequence"},
        {"{}", "invalid type: map, expected a sequence"},
        {"[\"P\"]", "invalid type: string \"P\", expected struct SimplePanel"},
        {"[{\"id\": 1.0, \"orientation\": \"FrontY\", " + rest + "}]",
         "invalid type: floating point `1.0`, expected u32"},
        {"[{\"id\": -1, \"orientation\": \"FrontY\", " + rest + "}]", "invalid value: integer `-1`, expected u32"},
        {"[{\"id\": 1, \"orientation\": \"horizontalx\", " + rest + "}]",
         "unknown variant `horizontalx`, expected one of `HorizontalX`, `HorizontalZ`, `FrontY`, `SideY`"},
        {R"([{"id": 1, "name": "P", "material": "M", "length": 600, "width": "300", "thickness": 19,
             "orientation": "FrontY", "position": [0, 0, 0], "edges": {}}])",
         "invalid type: string \"300\", expected f64"},
        {"[{\"id\": 1, " + rest + "}]", "missing field `orientation`"},
        {R"([{"id": 1, "name": "P", "material": "M", "length": 600, "width": 300, "thickness": 19,
             "orientation": "FrontY", "position": [0, 0, 0]}])",
         "missing field `edges`"},
        {R"([{"edges": {}}])", "missing field `id`"},
        {R"([[1, "P", "M", 600, 300, 19, "HorizontalX", [0, 0, 0]]])",
         "invalid length 8, expected struct SimplePanel with 13 elements"},
        {"[[" + nine + ", \"Rect\", \"Solid\", 0, null, 1]]", "invalid length 14, expected fewer elements in array"},
        {"[[" + nine + ", \"Rect\", \"Solid\", 0, 5]]", "invalid type: integer `5`, expected struct Finition"},
        {"[[" + nine + ", \"Rect\", \"Cadre\"]]", "unknown variant `Cadre`, expected one of `Solid`, `Frame`, `Bars`"},
        {"[[" + nine + ", {\"Chamfer\": {\"a\": 10, \"b\": 10}}]]", "missing field `corner`"},
    };
    // Errors from nested readers come out unchanged, so an unknown structure or a chamfer without
    // its corner reads the same as when that part is read alone, with no mention of the panel.
    for (const Case& c : cases) EXPECT_EQ(error_of(simple_panel_list_from_value, c.text), c.message) << c.text;
}

TEST(FreePanelJson, AutoSignatureIsAnUnsigned64BitInteger) {
    const std::string nine = R"(1, "P", "M", 600, 300, 19, "HorizontalX", [0, 0, 0], [null, null, null, null])";
    // The signature is the twelfth element, after the shape and the structure; the finishing
    // description after it is left off.
    const auto max =
        simple_panel_list_from_value(tree_of("[[" + nine + ", \"Rect\", \"Solid\", 18446744073709551615]]"));
    ASSERT_TRUE(max);
    EXPECT_EQ(max->at(0).auto_signature, 18446744073709551615u);
    // Only the signature's text is listed; the loop builds the panel around it. -1 is an integer
    // out of range, hence "invalid value", while 7.0 and "7" have the wrong type. Null is refused
    // as well: the signature may be left off, but a null does not stand for its default.
    const Case cases[] = {
        {"-1", "invalid value: integer `-1`, expected u64"},
        {"7.0", "invalid type: floating point `7.0`, expected u64"},
        {"\"7\"", "invalid type: string \"7\", expected u64"},
        {"null", "invalid type: null, expected u64"},
    };
    for (const Case& c : cases) {
        // Ends the array right after the signature, so the tested element is the last one and
        // nothing behind it can cause the error.
        const std::string text = "[[" + nine + ", \"Rect\", \"Solid\", " + c.text + "]]";
        EXPECT_EQ(error_of(simple_panel_list_from_value, text), c.message) << c.text;
    }
}

// An orientation is its name alone or a map from that name to null. The case of the letters
// counts, and a number is refused, so orientations can't be given by their position in the list.
TEST(OrientationJson, UnitVariants) {
    EXPECT_EQ(orientation_from_value(tree_of(R"("SideY")")), Orientation::SideY);
    EXPECT_EQ(orientation_from_value(tree_of(R"({"SideY": null})")), Orientation::SideY);
    EXPECT_EQ(orientation_from_value(tree_of(R"("HorizontalX")")), Orientation::HorizontalX);
    EXPECT_EQ(error_of(orientation_from_value, R"({"SideY": 0})"), "invalid type: integer `0`, expected unit");
    EXPECT_EQ(error_of(orientation_from_value, R"("sidey")"),
              "unknown variant `sidey`, expected one of `HorizontalX`, `HorizontalZ`, `FrontY`, `SideY`");
    EXPECT_EQ(error_of(orientation_from_value, "2"), "invalid type: integer `2`, expected string or map");
}

// By name, a band can be left out or be null with the same result. By position, the four must be
// there, as `["ABS", null, null]` is refused with length 3 instead of being filled up.
TEST(EdgeBandsJson, AbsentOrNullIsNoBandButTheArrayHoldsAllFour) {
    EXPECT_EQ(edge_bands_from_value(tree_of("{}")), EdgeBands{});
    EXPECT_EQ(edge_bands_from_value(tree_of(R"({"haut": "ABS"})")), (EdgeBands{"ABS", {}, {}, {}}));
    EXPECT_EQ(edge_bands_from_value(tree_of(R"({"bas": null})")), EdgeBands{});
    EXPECT_EQ(edge_bands_from_value(tree_of(R"(["ABS", null, null, null])")), (EdgeBands{"ABS", {}, {}, {}}));
    // Gives three different texts, so that two bands exchanged in reading would show.
    EXPECT_EQ(edge_bands_from_value(tree_of(R"([null, "B", "G", "D"])")), (EdgeBands{{}, "B", "G", "D"}));
    // Both a short and a long array are refused, but with different messages: too few names the
    // struct and its 4 elements, too many asks for fewer elements.
    const Case cases[] = {
        {R"({"gauche": 2})", "invalid type: integer `2`, expected a string"},
        {R"(["ABS", null, null])", "invalid length 3, expected struct EdgeBands with 4 elements"},
        {"[]", "invalid length 0, expected struct EdgeBands with 4 elements"},
        {R"([null, null, null, null, null])", "invalid length 5, expected fewer elements in array"},
        {R"("ABS")", "invalid type: string \"ABS\", expected struct EdgeBands"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(edge_bands_from_value, c.text), c.message) << c.text;
}

// A failed read and a null both return an empty optional. The expectation inside tells them apart,
// since it marks the test as failed, with the text and the error, when the read itself did not
// succeed.
std::optional<Finition> finition(std::string_view text) {
    const auto read = finition_from_value(tree_of(text));
    EXPECT_TRUE(read) << text << ": " << json_error_text(read.error());
    // The reader's result holds an optional in turn, so this takes off one layer only and leaves
    // "no finishing description" to the caller.
    return read ? *read : std::nullopt;
}

// The array form may stop after any element from the first on, in the order sorte, surcote,
// prises, lumineux. What is left off becomes 0, no points and false.
TEST(FinitionJson, OnlySorteIsRequired) {
    // Null as a whole is accepted and means none, whereas an empty object is an attempt at a
    // description and is refused for lacking `sorte`.
    EXPECT_EQ(finition("null"), std::nullopt);
    EXPECT_EQ(finition(R"({"sorte": "Joue"})"), (Finition{SorteFinition::Joue, 0, {}, false}));
    EXPECT_EQ(finition(R"(["Credence"])"), (Finition{SorteFinition::Credence, 0, {}, false}));
    EXPECT_EQ(finition(R"(["RetourPlinthe", 3])"), (Finition{SorteFinition::RetourPlinthe, 3, {}, false}));
    EXPECT_EQ(finition(R"(["Fileur", 1.5, [[1, 2]], true])"), (Finition{SorteFinition::Fileur, 1.5, {{1, 2}}, true}));
    // The kind can also be read by itself, in the map form with a null value.
    EXPECT_EQ(sorte_finition_from_value(tree_of(R"({"CacheLumiere": null})")), SorteFinition::CacheLumiere);

    // A point must have exactly two numbers: `[1]` is refused as not being a pair, `[1, 2, 3]` for
    // its extra element. A field with a default can be left out but not be null, as the null
    // surcote shows.
    const Case cases[] = {
        {"{}", "missing field `sorte`"},
        {"[]", "invalid length 0, expected struct Finition with 4 elements"},
        {R"(["Joue", 0, [], false, 1])", "invalid length 5, expected fewer elements in array"},
        {"1", "invalid type: integer `1`, expected struct Finition"},
        {R"({"sorte": "Corniche", "lumineux": 1})", "invalid type: integer `1`, expected a boolean"},
        {R"({"sorte": "Corniche", "surcote": null})", "invalid type: null, expected f64"},
        {R"({"sorte": "Corniche", "prises": [[1, 2, 3]]})", "invalid length 3, expected fewer elements in array"},
        {R"({"sorte": "Corniche", "prises": [[1]]})", "invalid length 1, expected a tuple of size 2"},
        {R"({"sorte": "Corniche", "prises": [5]})", "invalid type: integer `5`, expected a tuple of size 2"},
        {R"({"sorte": "Corniche", "prises": [[1, "2"]]})", "invalid type: string \"2\", expected f64"},
        {R"({"sorte": "Corniche", "prises": {}})", "invalid type: map, expected a sequence"},
        {R"({"sorte": "Plinthe"})",
         "unknown variant `Plinthe`, expected one of `Fileur`, `Joue`, `Corniche`, `CacheLumiere`, `Credence`, "
         "`RetourPlinthe`"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(finition_from_value, c.text), c.message) << c.text;
}

TEST(PanelStructureJson, Variants) {
    using Value = decltype(PanelStructure::value);
    // The whole variant is compared, so the test fails on another alternative as well as on other
    // numbers.
    EXPECT_EQ(panel_structure_from_value(tree_of(R"("Solid")"))->value, Value{PanelStructure::Solid{}});
    EXPECT_EQ(panel_structure_from_value(tree_of(R"({"Solid": null})"))->value, Value{PanelStructure::Solid{}});

    // The expected frame for two texts: one that leaves out the infill and one that gives it as
    // null. Both must give an empty optional.
    const PanelStructure::Frame straight{70, 70, false, 0, std::nullopt};
    EXPECT_EQ(panel_structure_from_value(tree_of(R"({"Frame": {"stile": 70, "rail": 70, "mitre": false, "arch": 0}})"))
                  ->value,
              Value{straight});
    EXPECT_EQ(panel_structure_from_value(
                  tree_of(R"({"Frame": {"stile": 70, "rail": 70, "mitre": false, "arch": 0, "infill": null}})"))
                  ->value,
              Value{straight});
    // The infill is an array here, material then thickness then overlap, inside a frame given by
    // names. A frame's own fields must be named: the list `[70, 70, true, 0]` is refused below.
    const auto array_infill = panel_structure_from_value(
        tree_of(R"({"Frame": {"stile": 70, "rail": 70, "mitre": true, "arch": 120, "infill": ["Chêne", 10, 12]}})"));
    // Guards the access below and makes sure that the later comparison with this result is made
    // against a frame that was read.
    ASSERT_TRUE(array_infill);
    EXPECT_EQ(array_infill->value, (Value{PanelStructure::Frame{70, 70, true, 120, Infill{"Chêne", 10, 12}}}));
    // The same frame with the infill's fields named, compared with the whole earlier result.
    EXPECT_EQ(panel_structure_from_value(tree_of(R"({"Frame": {"stile": 70, "rail": 70, "mitre": true, "arch": 120,
                                                  "infill": {"material": "Chêne", "thickness": 10, "overlap": 12}}})")),
              array_infill);
    // The unknown field "note" is passed over, so extra members in a variant do no harm to the
    // reading.
    EXPECT_EQ(panel_structure_from_value(
                  tree_of(R"({"Bars": {"count": 2, "bar": 40, "border": 80, "along_length": false, "note": 1}})"))
                  ->value,
              (Value{PanelStructure::Bars{2, 40, 80, false}}));

    // The frame's members that stay right in the infill cases. "stile" is written before it and
    // the infill after it, so the infill is the only part that can be refused.
    const std::string frame_tail = R"("rail": 70, "mitre": true, "arch": 0)";
    // A variant with fields needs an object: its name alone, a list and null are each refused with
    // their own message. Solid is the reverse and takes only null, so even `{}` is refused. The
    // outer map must have exactly one key, so both `{}` and a map naming Solid and Bars fail
    // before a variant is read.
    const Case cases[] = {
        {R"({"Solid": {}})", "invalid type: map, expected unit"},
        {R"({"Cadre": {}})", "unknown variant `Cadre`, expected one of `Solid`, `Frame`, `Bars`"},
        {R"({"Frame": {"rail": 70, "mitre": true, "arch": 0}})", "missing field `stile`"},
        {R"({"Frame": {"stile": 70, "rail": 70, "arch": 0}})", "missing field `mitre`"},
        {R"({"Frame": {"stile": "70", "rail": 70, "mitre": true, "arch": 0}})",
         "invalid type: string \"70\", expected f64"},
        {R"("Frame")", "invalid type: unit variant, expected struct variant"},
        {R"({"Frame": [70, 70, true, 0]})", "invalid type: sequence, expected struct variant"},
        {R"({"Frame": null})", "invalid type: null, expected struct variant"},
        {R"({"Frame": {"stile": 70, )" + frame_tail + R"(, "infill": ["Chêne", 10]}})",
         "invalid length 2, expected struct Infill with 3 elements"},
        {R"({"Frame": {"stile": 70, )" + frame_tail + R"(, "infill": ["Chêne", 10, 12, 0]}})",
         "invalid length 4, expected fewer elements in array"},
        {R"({"Frame": {"stile": 70, )" + frame_tail + R"(, "infill": "Chêne"}})",
         "invalid type: string \"Chêne\", expected struct Infill"},
        {R"({"Frame": {"stile": 70, )" + frame_tail +
             R"(, "infill": {"material": null, "thickness": 10, "overlap": 12}}})",
         "invalid type: null, expected a string"},
        {R"({"Frame": {"stile": 70, )" + frame_tail + R"(, "infill": {"material": "Chêne", "thickness": 10}}})",
         "missing field `overlap`"},
        {R"({"Bars": {"count": -1, "bar": 40, "border": 80, "along_length": true}})",
         "invalid value: integer `-1`, expected u32"},
        {R"({"Bars": {"count": 3.5, "bar": 40, "border": 80, "along_length": true}})",
         "invalid type: floating point `3.5`, expected u32"},
        {R"({"Bars": {"count": 3}})", "missing field `bar`"},
        {R"("Cadre")", "unknown variant `Cadre`, expected one of `Solid`, `Frame`, `Bars`"},
        {R"({"Solid": null, "Bars": {}})", "invalid value: map, expected map with a single key"},
        {"{}", "invalid value: map, expected map with a single key"},
        {"3", "invalid type: integer `3`, expected string or map"},
    };
    // Prints the text of a failing case, which is needed here because several cases share the same
    // message.
    for (const Case& c : cases) EXPECT_EQ(error_of(panel_structure_from_value, c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
