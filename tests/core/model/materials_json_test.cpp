// Sheet materials, edge bands, their textures and the market enumerations read from the tree.

#include "model/materials_json.h"

#include <gtest/gtest.h>

#include <string>

#include "model_fixtures.h"

namespace vq {
namespace materials_json_test {

using test::error_of;
using test::tree_of;

using Case = test::ErrorCase;

// The seven members without a default.
constexpr const char* panel_required =
    R"("name": "Blanc", "thickness": 19, "grain": false, "price_per_m2": 12, "sheet": [2800, 2070],
       "color": [1, 1, 1], "excluded": false)";

// The extra members follow the required ones after a comma, so the argument must hold at least one
// member and no braces. It may repeat a required key to replace its value, as the color check
// further down does.
std::string panel_with(std::string_view more) {
    return "{" + std::string(panel_required) + ", " + std::string(more) + "}";
}

TEST(PanelMaterialJson, FixtureReadsFieldByField) {
    auto fixture = test::model_fixture("materials.json");
    PanelMaterial expected;
    expected.name = "Chêne naturel 19 mm";
    expected.category = "Plaqués bois";
    expected.thickness = 19;
    expected.grain = true;
    expected.price_per_m2 = 42.5;
    expected.sheet = {2800, 2070.5};
    // Color components are 32-bit floats, as are specular, opacity, density and pattern scale, so
    // their literals carry the f suffix. Thickness, prices and sheet sizes are doubles.
    expected.color = {0.737f, 0.878f, 0.902f};
    expected.excluded = false;
    expected.kind = PanelKind::Wood;
    expected.color2 = Rgb{0.5f, 0.25f, 0};
    expected.specular = 0.3f;
    expected.opacity = 0.3f;
    expected.density = 650.0f;
    expected.pattern_scale = 1.5f;
    expected.finish = Finish::Brushed;
    expected.reference = "H3303 ST10";
    expected.supplier = "Négoce du Rhône";
    expected.note = "Fil vertical";
    expected.favorite = true;
    expected.moisture_resistant = true;
    expected.recut = true;
    expected.groove_depth = 8;
    expected.price_source = PriceSource::Observed;
    // The texture is compared by its decoded bytes, not by the base64 text in the fixture. The
    // \x89 escape ends before the P, which is not a hexadecimal digit.
    expected.texture = MaterialTexture{"chene.png", texture_bytes("\x89PNG\r\n\x1a\n"), 1200};

    // Both forms hold the same panel, with a non-default value in nearly all members, so a member
    // that was skipped or put in the wrong place would show.
    EXPECT_EQ(panel_material_from_value(std::move(fixture["panel_object"])), expected);
    EXPECT_EQ(panel_material_from_value(std::move(fixture["panel_array"])), expected);
}

TEST(PanelMaterialJson, LeftOutMembersTakeTheirDefaults) {
    const auto read = panel_material_from_value(tree_of("{" + std::string(panel_required) + "}"));
    ASSERT_TRUE(read);
    // Only five members are set. Grain and excluded are required in the text but false there,
    // which is also what a new panel holds. The category is not in the text and stays empty; in
    // the array form below it still needs a "" in second place, because required values follow it.
    PanelMaterial expected;
    expected.name = "Blanc";
    expected.thickness = 19;
    expected.price_per_m2 = 12;
    expected.sheet = {2800, 2070};
    expected.color = {1, 1, 1};
    EXPECT_EQ(*read, expected);
    // The defaults are checked again as literals on the value that was read, so a changed default
    // in the type cannot pass unnoticed through the comparison above.
    EXPECT_EQ(read->kind, PanelKind::Melamine);
    EXPECT_EQ(read->finish, Finish::Satin);
    // The f suffix matters: 0.15 has no exact binary form, so the stored float would not equal the
    // double 0.15.
    EXPECT_EQ(read->specular, 0.15f);
    EXPECT_EQ(read->opacity, 1.0f);
    EXPECT_EQ(read->density, 650.0f);
    EXPECT_EQ(read->pattern_scale, 1.0f);
    EXPECT_EQ(read->price_source, PriceSource::Unknown);
    EXPECT_FALSE(read->color2 || read->groove_depth || read->texture);

    // The array form may end after its last required value, `excluded`.
    EXPECT_EQ(panel_material_from_value(tree_of(R"(["Blanc", "", 19, false, 12, [2800, 2070], [1, 1, 1], false])")),
              expected);
    // null stands for none where a member is optional.
    EXPECT_EQ(
        panel_material_from_value(tree_of(panel_with(R"("color2": null, "groove_depth": null, "texture": null)"))),
        expected);
    // A variant may also be written as an object with its name as the only key and null as the
    // value.
    EXPECT_EQ(panel_material_from_value(tree_of(panel_with(R"("kind": {"Glass": null})")))->kind, PanelKind::Glass);
    // This text holds "color" twice, first [1, 1, 1] from the required members and then [1, 0, 0].
    // Read from the tree, the later value wins; the direct text reader treats a repeated known key
    // as an error, as the last test here shows.
    EXPECT_EQ(panel_material_from_value(tree_of(panel_with(R"("color": [1, 0, 0])")))->color, (Rgb{1, 0, 0}));
}

TEST(PanelMaterialJson, Errors) {
    // Most objects here give a name and one faulty member, and leave out other required ones. They
    // still get the message about the faulty value, because missing fields are looked for only
    // after the members present have been read. For fixed-size lists the two directions differ:
    // two color components are too few for "an array of length 3", four get "expected fewer
    // elements".
    const Case cases[] = {
        {"5", "invalid type: integer `5`, expected struct PanelMaterial"},
        {R"({"name": "Blanc", "thickness": 19, "grain": false, "price_per_m2": 12, "sheet": [2800, 2070],
            "color": [1, 1, 1]})",
         "missing field `excluded`"},
        {R"({"grain": false})", "missing field `name`"},
        {R"({"name": "Blanc", "thickness": null})", "invalid type: null, expected f64"},
        {R"({"name": "Blanc", "grain": "yes"})", "invalid type: string \"yes\", expected a boolean"},
        {R"({"name": "Blanc", "color": [1, 1]})", "invalid length 2, expected an array of length 3"},
        {R"({"name": "Blanc", "color": [1, 1, 1, 1]})", "invalid length 4, expected fewer elements in array"},
        {R"({"name": "Blanc", "color": [1, null, 1]})", "invalid type: null, expected f32"},
        {R"({"name": "Blanc", "sheet": [2800]})", "invalid length 1, expected a tuple of size 2"},
        {R"({"name": "Blanc", "sheet": [2800, 2070, 19]})", "invalid length 3, expected fewer elements in array"},
        {R"({"name": "Blanc", "kind": "melamine"})",
         "unknown variant `melamine`, expected one of `Melamine`, `Particle`, `Mdf`, `Osb`, `Plywood`, `Wood`, "
         "`Glass`, `Metal`, `Stone`, `Cork`, `Textile`"},
        {R"({"name": "Blanc", "kind": null})", "invalid type: null, expected string or map"},
        {R"({"name": "Blanc", "finish": "Mat"})",
         "unknown variant `Mat`, expected one of `Matt`, `Satin`, `Gloss`, `Textured`, `Brushed`"},
        {R"({"name": "Blanc", "price_source": "Guess"})",
         "unknown variant `Guess`, expected one of `Unknown`, `Observed`, `Estimated`"},
        {R"({"name": "Blanc", "specular": "0.5"})", "invalid type: string \"0.5\", expected f32"},
        {R"({"name": "Blanc", "texture": 3})", "invalid type: integer `3`, expected struct MaterialTexture"},
        {R"(["Blanc", "", 19, false, 12, [2800, 2070], [1, 1, 1]])",
         "invalid length 7, expected struct PanelMaterial with 24 elements"},
        {R"(["Blanc", "", 19, false, 12, [2800, 2070], [1, 1, 1], false, "Melamine", null, 0.15, 1, 650, 1,
             "Satin", "", "", "", false, false, false, null, "Unknown", null, 0])",
         "invalid length 25, expected fewer elements in array"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(panel_material_from_value, c.text), c.message) << c.text;
}

TEST(MaterialTextureJson, DataAndDefaults) {
    // null reads successfully as no texture, which is how a panel can hold "texture": null.
    EXPECT_EQ(material_texture_from_value(tree_of("null")), std::nullopt);
    // Padding may be left out. Each Q stands for the six bits 010000, so QQ gives 010000010000:
    // the first eight bits are 0x41, the letter A, and the four left over are dropped. The size
    // not given in the text takes its default of 600.
    EXPECT_EQ(material_texture_from_value(tree_of(R"({"name": "t", "data": "QQ"})")),
              (MaterialTexture{"t", texture_bytes("A"), 600}));
    EXPECT_EQ(material_texture_from_value(tree_of(R"({"name": "t", "data": ""})")),
              (MaterialTexture{"t", texture_bytes(""), 600}));
    // A single character carries only six bits, less than one byte. It is accepted and gives no
    // data instead of an error.
    EXPECT_EQ(material_texture_from_value(tree_of(R"(["t", "Q"])")), (MaterialTexture{"t", texture_bytes(""), 600}));

    // Decoding is lenient about missing padding but not about characters. The "-" and "_" of the
    // URL variant of base64 are refused, and so is a tab after the padding. The data member itself
    // is required and may not be null.
    const Case cases[] = {
        {R"({"name": "t", "data": "ab-_"})", "base64 invalide"},
        {R"({"name": "t", "data": "QQ==\t"})", "base64 invalide"},
        {R"({"name": "t", "data": 5})", "invalid type: integer `5`, expected a string"},
        {R"({"name": "t", "data": null})", "invalid type: null, expected a string"},
        {R"({"name": "t"})", "missing field `data`"},
        {R"({"data": ""})", "missing field `name`"},
        {R"(["t"])", "invalid length 1, expected struct MaterialTexture with 3 elements"},
        {R"(["t", "", 600, 1])", "invalid length 4, expected fewer elements in array"},
        {"true", "invalid type: boolean `true`, expected struct MaterialTexture"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(material_texture_from_value, c.text), c.message) << c.text;

    // A faulty texture fails the sheet material that holds it.
    EXPECT_EQ(error_of(panel_material_from_value, panel_with(R"("texture": {"name": "t", "data": "é"})")),
              "base64 invalide");
    // With padding, eight characters ending in one "=" give five bytes. In the next line the same
    // text has a "-" inserted, and the decoder fails on it where it could have skipped it.
    EXPECT_EQ(texture_data_from_value(tree_of(R"("SGVsbG8=")")), "Hello");
    EXPECT_EQ(error_of(texture_data_from_value, R"("SGVs-bG8=")"), "base64 invalide");
}

TEST(EdgeMaterialJson, Forms) {
    auto fixture = test::model_fixture("materials.json");
    // Values in member order: name, thickness, price per metre, color, kind, reference, note and
    // price source. The array form in the fixture follows this order too.
    const EdgeMaterial expected{
        "Chant chêne 23x1",    1, 0.85, {0.6f, 0.45f, 0.3f}, EdgeKind::Veneer, "CH-23-1", "Rouleau de 50 m",
        PriceSource::Estimated};
    EXPECT_EQ(edge_material_from_value(std::move(fixture["edge_object"])), expected);
    EXPECT_EQ(edge_material_from_value(std::move(fixture["edge_array"])), expected);

    // The edge given with only its four required members. They are also the first four positions,
    // so the array form may end after the color; kind, reference, note and price source then take
    // the values written here.
    const EdgeMaterial plain{"Chant blanc", 0.8, 0.3, {1, 1, 1}, EdgeKind::Abs, "", "", PriceSource::Unknown};
    EXPECT_EQ(edge_material_from_value(
                  tree_of(R"({"name": "Chant blanc", "thickness": 0.8, "price_per_m": 0.3, "color": [1, 1, 1]})")),
              plain);
    EXPECT_EQ(edge_material_from_value(tree_of(R"(["Chant blanc", 0.8, 0.3, [1, 1, 1]])")), plain);

    // The "abs" case has no thickness, price or color, yet the variant is what gets reported.
    // Three array elements stop short of the color, the last required one, and nine are one more
    // than the type has.
    const Case cases[] = {
        {R"({"name": "Chant blanc", "thickness": 0.8, "price_per_m": 0.3})", "missing field `color`"},
        {R"({"name": "Chant blanc", "kind": "abs"})",
         "unknown variant `abs`, expected one of `Abs`, `Pvc`, `Melamine`, `Veneer`, `Solid`, `Laser`"},
        {R"(["Chant blanc", 0.8, 0.3])", "invalid length 3, expected struct EdgeMaterial with 8 elements"},
        {R"(["Chant blanc", 0.8, 0.3, [1, 1, 1], "Abs", "", "", "Unknown", 9])",
         "invalid length 9, expected fewer elements in array"},
        {"null", "invalid type: null, expected struct EdgeMaterial"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(edge_material_from_value, c.text), c.message) << c.text;
}

TEST(MaterialListsJson, FirstFaultyElementFailsTheList) {
    // A valid panel with only the required members, used below both as good content and as the
    // lead-up to a faulty element.
    const std::string blanc = "{" + std::string(panel_required) + "}";
    const auto two = panel_material_list_from_value(tree_of("[" + blanc + ", " + blanc + "]"));
    ASSERT_TRUE(two);
    // Two identical panels stay two elements; the list does not merge duplicates.
    EXPECT_EQ(two->size(), 2u);
    EXPECT_EQ(panel_material_list_from_value(tree_of("[]")), std::vector<PanelMaterial>{});
    // The third element lacks a thickness and the fourth is a plain number. Only the third is
    // reported, so reading stops at the first fault, and no partial list comes back with the two
    // good panels.
    EXPECT_EQ(error_of(panel_material_list_from_value, "[" + blanc + ", " + blanc + R"(, {"name": "X"}, 5])"),
              "missing field `thickness`");
    EXPECT_EQ(error_of(panel_material_list_from_value, "null"), "invalid type: null, expected a sequence");
    EXPECT_EQ(error_of(edge_material_list_from_value, "{}"), "invalid type: map, expected a sequence");
    // The inner [] is taken as an edge in array form with no values, so the message is about the
    // edge's length and not about the type of the element.
    EXPECT_EQ(error_of(edge_material_list_from_value, "[[]]"),
              "invalid length 0, expected struct EdgeMaterial with 8 elements");
}

TEST(MarketEnumerationsJson, Names) {
    // An enumeration may be a plain string or an object with a single key and null as its value;
    // the next line checks the second form.
    EXPECT_EQ(currency_from_value(tree_of(R"("Eur")")), Currency::Eur);
    EXPECT_EQ(currency_from_value(tree_of(R"({"Chf": null})")), Currency::Chf);
    EXPECT_EQ(market_region_from_value(tree_of(R"("Usa")")), MarketRegion::Usa);
    // In object form the value has to be null, so {"Eur": 1} fails on its value although the name
    // is known. No key and two keys get the same message, since exactly one is expected. Names
    // must match in case, so "EUR" is unknown.
    const Case currency_cases[] = {
        {R"("EUR")", "unknown variant `EUR`, expected one of `Eur`, `Usd`, `Gbp`, `Cad`, `Aud`, `Chf`"},
        {R"({"Eur": 1})", "invalid type: integer `1`, expected unit"},
        {"{}", "invalid value: map, expected map with a single key"},
        {R"({"Eur": null, "Usd": null})", "invalid value: map, expected map with a single key"},
        {"7", "invalid type: integer `7`, expected string or map"},
    };
    for (const Case& c : currency_cases) EXPECT_EQ(error_of(currency_from_value, c.text), c.message) << c.text;
    EXPECT_EQ(error_of(market_region_from_value, R"("usa")"), "unknown variant `usa`, expected `France` or `Usa`");
}

// From a text (the clipboard's materials): the messages carry their positions.
TEST(PanelMaterialJson, TextErrorsWithTheirPositions) {
    // Both helpers return the message of a failed read, or the text "no error" when reading
    // succeeds, so accepted texts can stand in the same tables as faulty ones.
    const auto panel_error = [](const std::string& text) { return test::text_error_of(read_panel_material, text); };
    const auto edge_error = [](const std::string& text) {
        return test::text_error_of(json::from_text<EdgeMaterial>, text);
    };
    // The required members on one line, 119 characters long. The columns expected below are
    // counted on this text, so a change in its length moves them. For example, "{" and ", " around
    // it bring the count to 122, the repeated key "name" takes columns 123 to 128, and the error
    // is placed at 128, on its closing quote.
    const std::string one_line = R"("name": "a", "thickness": 19, "grain": false, "price_per_m2": 1, "sheet": [1, 1], )"
                                 R"("color": [1, 1, 1], "excluded": false)";
    const auto with = [&](const std::string& more) { return "{" + one_line + ", " + more + "}"; };
    // Reading from text differs from reading the tree in two ways: a repeated known key is an
    // error, and a third sheet value is "trailing characters", placed on its first digit. Unknown
    // keys such as "Name" are skipped here too. ["a"] is reported as length 2 because the category
    // in position 1 may be absent and thickness in position 2 may not. The substr calls cut the
    // members before "sheet", so the faulty sheet ends the text, and its error comes before any
    // missing field is noticed.
    const Case panels[] = {
        {R"(["a", "", 19, false, 1, [1, 1], [1, 1, 1], false])", "no error"},
        {R"(["a", "", 19, false, 1, [1, 1], [1, 1, 1]])",
         "invalid length 7, expected struct PanelMaterial with 24 elements at line 1 column 42"},
        {R"(["a"])", "invalid length 2, expected struct PanelMaterial with 24 elements at line 1 column 5"},
        {with(R"("name": "b")"), "duplicate field `name` at line 1 column 128"},
        {with(R"("texture": null, "texture": null)"), "duplicate field `texture` at line 1 column 148"},
        {with(R"("Name": "b")"), "no error"},
        {R"({"Name": "b", "thickness": 19, "grain": false, "price_per_m2": 1, "sheet": [1, 1], "color": [1, 1, 1],
            "excluded": false})",
         "missing field `name` at line 2 column 30"},
        {"{" + one_line.substr(0, one_line.find(R"(, "sheet")")) + R"(, "sheet": [2800]})",
         "invalid length 1, expected a tuple of size 2 at line 1 column 81"},
        {"{" + one_line.substr(0, one_line.find(R"(, "sheet")")) + R"(, "sheet": [2800, 2070, 19]})",
         "trailing characters at line 1 column 89"},
        {with(R"("kind": "melamine")"),
         "unknown variant `melamine`, expected one of `Melamine`, `Particle`, `Mdf`, `Osb`, `Plywood`, `Wood`, "
         "`Glass`, `Metal`, `Stone`, `Cork`, `Textile` at line 1 column 140"},
        {with(R"("texture": {"name": "t", "data": "QU-J"})"), "base64 invalide at line 1 column 161"},
        {with(R"("texture": {"name": "t", "data": "QUJD", "repeat_mm": null})"),
         "invalid type: null, expected f64 at line 1 column 180"},
        {with(R"("texture": ["t"])"),
         "invalid length 1, expected struct MaterialTexture with 3 elements at line 1 column 138"},
    };
    for (const Case& c : panels) EXPECT_EQ(panel_error(c.text), c.message) << c.text;

    // A missing value is found at the closing bracket: ["Chant", 1, 0.5] is 17 characters long,
    // hence column 17. The reference may be left out but not null. "Wood" names a panel kind, but
    // edges have a list of their own that does not include it.
    const Case edges[] = {
        {R"(["Chant", 1, 0.5, [1, 1, 1]])", "no error"},
        {R"(["Chant", 1, 0.5])", "invalid length 3, expected struct EdgeMaterial with 8 elements at line 1 column 17"},
        {R"({"name": "Chant", "thickness": 1, "price_per_m": 1, "color": [1, 1, 1], "reference": null})",
         "invalid type: null, expected a string at line 1 column 89"},
        {R"({"name": "Chant", "name": "Chant"})", "duplicate field `name` at line 1 column 24"},
        {R"({"name": "Chant", "thickness": 1, "price_per_m": 1, "color": [1, 1, 1], "kind": "Wood"})",
         "unknown variant `Wood`, expected one of `Abs`, `Pvc`, `Melamine`, `Veneer`, `Solid`, `Laser` at line 1 "
         "column 86"},
    };
    for (const Case& c : edges) EXPECT_EQ(edge_error(c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
