// The record layer: one declaration per record, read from a tree and straight
// from a text, with the error texts of the common rules.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "json/document.h"
#include "json/from.h"
#include "json/record.h"
#include "json/text_reader.h"
#include "model/common.h"
#include "model/common_json.h"

// Records of every shape the layer knows, declared as the record readers do.
namespace vq::test {

// Declares small records, describes them to the record layer in constexpr tables, and checks the
// values and the exact error texts that come from reading JSON into them. The read_value and
// read_key overloads tie each type to its table, and reading a field of another declared type goes
// through that type's overload. Most texts are read twice: through a tree (parse_json_text, then
// from_value) and directly with from_text. A tree has lost the positions and the written order of
// its keys, so the two ways can report different messages for one text. Some later tests add a
// third way, through a parsed document.
enum class Mode : std::uint8_t { Fast, Slow, Careful };
// Two names exist to check the wording of an unknown variant with two choices, "expected `Left` or
// `Right`"; Mode covers the list of three.
enum class Side : std::uint8_t { Left, Right };
// One name checks the shortest wording, "expected `Only`".
enum class Single : std::uint8_t { Only };

// The default label shows up in expected values wherever a text gives a length alone, as in
// {"length": 300}.
struct Part {
    double length = 0;
    std::string label = "sans nom";

    // The comparison goes member by member and lets EXPECT_EQ check a whole record at once; the
    // records that hold a Part need it for their own comparison.
    bool operator==(const Part&) const = default;
};

// A variant without content: two Squares are always equal, so comparing shapes comes down to which
// alternative is held.
struct Square {
    bool operator==(const Square&) const = default;
};
struct Circle {
    double radius = 0;
    bool operator==(const Circle&) const = default;
};
using Shape = std::variant<Square, Circle, Part, double>;

// The member initialisers are the defaults a reader must leave in place when a field is absent, so
// a test can start from a fresh Sample and set only what its text gives.
struct Sample {
    std::uint32_t id = 0;
    std::string name;
    double width = 600;
    std::optional<std::string> note;
    // Same C++ type as note but declared nullable rather than optional in the table, which makes a
    // difference in the array form only: there its place must be filled, if only with null.
    std::optional<double> depth;
    std::vector<Part> parts;
    std::optional<Mode> mode;
    Rgb colour{1, 1, 1};

    bool operator==(const Sample&) const = default;
};

// Gathers the shapes that Sample lacks: a variant, maps with string and enumeration keys, a pair,
// and integers at the ends of their ranges.
struct Holder {
    Part main;
    std::optional<Shape> shape;
    std::map<std::string, double> prices;
    // The keys are names of Mode and go through read_key. The values stop at 255: the cases accept
    // 255 and refuse 256.
    std::map<Mode, std::uint8_t> counts;
    std::pair<double, double> size{0, 0};
    std::int32_t offset = 0;
    // Takes the whole unsigned 64-bit range, whose upper values a double cannot hold exactly.
    std::uint64_t signature = 0;

    bool operator==(const Holder&) const = default;
};

}  // namespace vq::test

namespace vq::json {

// Declared ahead because the tables below have fields of these types, while the definitions need
// the tables and so must follow them.
bool read_value(ValueIn& in, test::Mode& out);
bool read_key(ValueIn& in, std::string_view key, test::Mode& out);
bool read_value(ValueIn& in, test::Part& out);
bool read_value(ValueIn& in, test::Shape& out);

namespace {

// Names belong to enumerators by position, so the order here must follow the enum. They match
// exactly: "slow" is an unknown variant.
constexpr auto mode_names = enumeration<test::Mode>("Fast", "Slow", "Careful");
constexpr auto side_names = enumeration<test::Side>("Left", "Right");
constexpr auto single_names = enumeration<test::Single>("Only");

// The label can also be written "libelle". Both names count as one field, so a text with "label"
// and "libelle" fails with "duplicate field `label`". The order of the fields is also their order
// in the array form: [450, "Montant"] is a length and then a label.
constexpr auto part_fields = record<test::Part>("Part",  //
                                                required<&test::Part::length>("length"),
                                                defaulted<&test::Part::label>("label").alias("libelle"));

// The record's name appears in messages of the text path, such as "expected struct variant
// Shape::Circle". The table is a template argument of fields_variant below, so it must be
// constexpr and come first.
constexpr auto circle_fields = record<test::Circle>("Shape::Circle", required<&test::Circle::radius>("radius"));

// The entries pair with the alternatives of Shape by position: Square 0, Circle 1, Part 2, and
// Scale 3, which is the double. Changing the order on one side only would read a name into the
// wrong type.
constexpr auto shape_variants = variants<test::Shape>(unit_variant("Square"), fields_variant<circle_fields>("Circle"),
                                                      newtype_variant("Part"), newtype_variant("Scale"));

// In the array form the order here decides which field each element fills. An array may end early
// only if no required or nullable field is left: [3, "B", 450, null, 560] reaches depth, the fifth
// field, and is accepted, while [1, "a", 5, null] stops one short and fails with "invalid length
// 4".
constexpr auto sample_fields =
    record<test::Sample>("Sample", required<&test::Sample::id>("id"), required<&test::Sample::name>("name"),
                         defaulted<&test::Sample::width>("width"), optional<&test::Sample::note>("note"),
                         nullable<&test::Sample::depth>("depth"), defaulted<&test::Sample::parts>("parts"),
                         optional<&test::Sample::mode>("mode"), defaulted<&test::Sample::colour>("colour"));

// Only main is required, so the cases can start with "main": [1] and then try a single other
// field.
constexpr auto holder_fields =
    record<test::Holder>("Holder", required<&test::Holder::main>("main"), optional<&test::Holder::shape>("shape"),
                         defaulted<&test::Holder::prices>("prices"), defaulted<&test::Holder::counts>("counts"),
                         defaulted<&test::Holder::size>("size"), defaulted<&test::Holder::offset>("offset"),
                         defaulted<&test::Holder::signature>("signature"));

}  // namespace

// These overloads only forward to the tables, and each takes a ValueIn whatever the source, so the
// rules for a type are written once for all the ways of reading.
bool read_value(ValueIn& in, test::Mode& out) { return mode_names.read(in, out); }
bool read_value(ValueIn& in, test::Side& out) { return side_names.read(in, out); }
bool read_value(ValueIn& in, test::Single& out) { return single_names.read(in, out); }
// A map key arrives as a string already taken from its object, not as a value still to be read,
// hence the separate function with the key as an argument.
bool read_key(ValueIn& in, std::string_view key, test::Mode& out) { return mode_names.read_key(in, key, out); }
bool read_value(ValueIn& in, test::Part& out) { return part_fields.read(in, out); }
bool read_value(ValueIn& in, test::Shape& out) { return shape_variants.read(in, out); }
bool read_value(ValueIn& in, test::Sample& out) { return sample_fields.read(in, out); }
bool read_value(ValueIn& in, test::Holder& out) { return holder_fields.read(in, out); }

}  // namespace vq::json

namespace vq::test {
namespace {

// The text read into a tree first, then the tree into T.
template <class T>
JsonResult<T> from_tree(std::string_view text) {
    auto tree = parse_json_text(text);
    // A fault of the text itself ends here, before any field is looked at. Its message carries a
    // line and column, unlike the errors of from_value, which sees only the tree.
    if (!tree) return std::unexpected(tree.error());
    // The tree is handed over for good; from_value may move strings out of it.
    return json::from_value<T>(std::move(*tree));
}

// Turns success and failure alike into one string, so a table of cases can expect "no error" in
// the same column as a message.
template <class T>
std::string tree_error(std::string_view text) {
    const auto read = from_tree<T>(text);
    return read ? "no error" : json_error_text(read.error());
}

// The same for the direct way; its messages end with the position where reading stopped.
template <class T>
std::string text_error(std::string_view text) {
    const auto read = json::from_text<T>(text);
    return read ? "no error" : json_error_text(read.error());
}

TEST(RecordLayer, ReadsBothFormsAndFillsDefaults) {
    // Mixes several rules in one text: keys out of declaration order, an unknown member with
    // nested content to skip, parts in both the object and the array form, and a null for a
    // nullable field.
    const char* object = R"({"name": "Caisson", "id": 7, "extra": {"deep": [1, {"x": null}]}, "parts": [
        {"length": 300}, [450, "Montant"]], "mode": "Slow", "depth": null, "colour": [0.5, 0, 1]})";
    Sample expected;
    expected.id = 7;
    expected.name = "Caisson";
    expected.parts = {Part{300, "sans nom"}, Part{450, "Montant"}};
    expected.mode = Mode::Slow;
    expected.colour = Rgb{0.5f, 0, 1};
    EXPECT_EQ(from_tree<Sample>(object), expected);
    EXPECT_EQ(json::from_text<Sample>(object), expected);

    // An array holding the required leading fields and the nullable one:
    // every later field takes its default.
    Sample short_form;
    short_form.id = 3;
    short_form.name = "B";
    short_form.width = 450;
    short_form.depth = 560;
    // The second text writes out the values that the first leaves to the defaults, including null
    // for mode, so five and eight elements must give the same record.
    for (const char* text : {R"([3, "B", 450, null, 560])", R"([3, "B", 450, null, 560, [], null, [1, 1, 1]])"}) {
        EXPECT_EQ(from_tree<Sample>(text), short_form) << text;
        EXPECT_EQ(json::from_text<Sample>(text), short_form) << text;
    }
}

TEST(RecordLayer, NumbersConvertByTheFieldType) {
    Holder expected;
    // The largest unsigned 64-bit integer does not fit the 53-bit precision of a double, so the
    // expected value rounds to 2^64. The same digits read into signature below must stay exact.
    expected.main.length = 18446744073709551615.0;
    expected.size = {-3, 2.5};
    // The lowest value of a signed 32-bit integer; one less is refused in the cases for Holder.
    expected.offset = -2147483648;
    expected.signature = 18446744073709551615u;
    const char* text =
        R"({"main": [18446744073709551615], "size": [-3, 2.5], "offset": -2147483648,
            "signature": 18446744073709551615})";
    EXPECT_EQ(from_tree<Holder>(text), expected);
    EXPECT_EQ(json::from_text<Holder>(text), expected);
}

// A tree built in code may hold what no text can: a NaN or an infinity is
// refused by every number field, so that it never enters the document.
TEST(RecordLayer, ATreeNumberThatIsNotFiniteIsRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    // The message depends on the field. A float field accepts the kind of number but not its
    // value, so it says "invalid value"; an integer field refuses a floating point number as such,
    // so infinity in id gives "invalid type".
    const struct {
        const char* member;
        double value;
        const char* message;
    } cases[] = {
        {"width", std::numeric_limits<double>::quiet_NaN(), "invalid value: floating point `NaN`, expected f64"},
        {"width", inf, "invalid value: floating point `inf`, expected f64"},
        {"depth", -inf, "invalid value: floating point `-inf`, expected f64"},
        {"id", inf, "invalid type: floating point `inf`, expected u32"},
    };
    for (const auto& c : cases) {
        // Built afresh for each case because from_value consumes it. The other members are valid,
        // so the replaced one is the only possible cause of an error.
        nlohmann::json tree = {{"id", 1}, {"name", "a"}, {"depth", 560}};
        tree[c.member] = c.value;
        const auto read = json::from_value<Sample>(std::move(tree));
        ASSERT_FALSE(read) << c.member << " " << c.value;
        EXPECT_EQ(json_error_text(read.error()), c.message);
    }
    nlohmann::json colour = {{"id", 1}, {"name", "a"}, {"depth", 560}};
    // The elements of a colour are floats, so the refusal names f32 here instead of the f64 of the
    // cases above.
    colour["colour"] = {0.5, std::numeric_limits<double>::quiet_NaN(), 1};
    const auto read = json::from_value<Sample>(std::move(colour));
    ASSERT_FALSE(read);
    EXPECT_EQ(json_error_text(read.error()), "invalid value: floating point `NaN`, expected f32");
}

// One text with the message expected from each way of reading. In the cases for Sample, "syntax"
// in the tree column marks a text that does not parse at all.
struct ErrorCase {
    const char* text;
    const char* tree;  // the message read from the tree (no position)
    // The message of the direct way, with the position where reading stopped. For a missing field
    // that is the closing brace: in {"ID": 1, "name": "a"} it is column 22.
    const char* text_path;
};

// Each case read as a Sample, from the tree and straight from the text.
const ErrorCase sample_cases[] = {
    {"5", "invalid type: integer `5`, expected struct Sample",
     "invalid type: integer `5`, expected struct Sample at line 1 column 1"},
    {"null", "invalid type: null, expected struct Sample",
     "invalid type: null, expected struct Sample at line 1 column 4"},
    // Keys are exact: "ID" is skipped and `id` is missing.
    {R"({"ID": 1, "name": "a"})", "missing field `id`", "missing field `id` at line 1 column 22"},
    // The first missing field in declaration order.
    {R"({"width": 1})", "missing field `id`", "missing field `id` at line 1 column 12"},
    // Two faulty members: the tree reports the first key in byte order, the text the first written.
    {R"({"name": 5, "id": "x"})", "invalid type: string \"x\", expected u32",
     "invalid type: integer `5`, expected a string at line 1 column 10"},
    {R"({"id": 3.0, "name": "a"})", "invalid type: floating point `3.0`, expected u32",
     "invalid type: floating point `3.0`, expected u32 at line 1 column 10"},
    {R"({"id": 4294967296, "name": "a"})", "invalid value: integer `4294967296`, expected u32",
     "invalid value: integer `4294967296`, expected u32 at line 1 column 17"},
    {R"({"id": -1, "name": "a"})", "invalid value: integer `-1`, expected u32",
     "invalid value: integer `-1`, expected u32 at line 1 column 9"},
    {R"({"id": 1e300, "name": "a"})", "invalid type: floating point `1e+300`, expected u32",
     "invalid type: floating point `1e+300`, expected u32 at line 1 column 12"},
    {R"({"id": 1, "name": null})", "invalid type: null, expected a string",
     "invalid type: null, expected a string at line 1 column 22"},
    {R"({"id": 1, "name": "a", "width": "600"})", "invalid type: string \"600\", expected f64",
     "invalid type: string \"600\", expected f64 at line 1 column 37"},
    {R"({"id": 1, "name": "a", "width": true})", "invalid type: boolean `true`, expected f64",
     "invalid type: boolean `true`, expected f64 at line 1 column 36"},
    {R"({"id": "a\"\\\n", "name": "a"})", "invalid type: string \"a\\\"\\\\\\n\", expected u32",
     "invalid type: string \"a\\\"\\\\\\n\", expected u32 at line 1 column 16"},
    {R"({"id": 1, "name": "a", "parts": {}})", "invalid type: map, expected a sequence",
     "invalid type: map, expected a sequence at line 1 column 33"},
    {R"({"id": 1, "name": "a", "parts": [[]]})", "invalid length 0, expected struct Part with 2 elements",
     "invalid length 0, expected struct Part with 2 elements at line 1 column 35"},
    // An array longer than its record: the tree counts it, the text stops at the element.
    {R"({"id": 1, "name": "a", "parts": [[1, "a", 3, 4]]})", "invalid length 4, expected fewer elements in array",
     "trailing characters at line 1 column 43"},
    {R"({"id": 1, "name": "a", "parts": [[1, "a",]]})", "syntax", "trailing comma at line 1 column 42"},
    {R"({"id": 1, "name": "a", "parts": [{"length": 1, "label": "x", "libelle": "y"}]})", "duplicate field `label`",
     "duplicate field `label` at line 1 column 70"},
    {R"({"id": 1, "name": "a", "name": "b"})", "no error", "duplicate field `name` at line 1 column 29"},
    {R"({"id": 1, "name": "a", "mode": "slow"})", "unknown variant `slow`, expected one of `Fast`, `Slow`, `Careful`",
     "unknown variant `slow`, expected one of `Fast`, `Slow`, `Careful` at line 1 column 37"},
    {R"({"id": 1, "name": "a", "colour": [1, 1]})", "invalid length 2, expected an array of length 3",
     "invalid length 2, expected an array of length 3 at line 1 column 39"},
    {R"({"id": 1, "name": "a", "colour": [1, 1, 1, 1]})", "invalid length 4, expected fewer elements in array",
     "trailing characters at line 1 column 44"},
    {R"({"id": 1, "name": "a", "colour": [1, "1", 1]})", "invalid type: string \"1\", expected f32",
     "invalid type: string \"1\", expected f32 at line 1 column 40"},
    {R"({"id": 1, "name": "a", "colour": 1})", "invalid type: integer `1`, expected an array of length 3",
     "invalid type: integer `1`, expected an array of length 3 at line 1 column 34"},
    // The array form: too short before a required or nullable field, too long.
    {R"([1])", "invalid length 1, expected struct Sample with 8 elements",
     "invalid length 1, expected struct Sample with 8 elements at line 1 column 3"},
    {R"([1, "a", 5, null])", "invalid length 4, expected struct Sample with 8 elements",
     "invalid length 4, expected struct Sample with 8 elements at line 1 column 17"},
    {R"([1, "a", 5, null, null, [], null, [0, 0, 0], 9, 10])", "invalid length 10, expected fewer elements in array",
     "trailing characters at line 1 column 46"},
    {R"([1, "a", "5"])", "invalid type: string \"5\", expected f64",
     "invalid type: string \"5\", expected f64 at line 1 column 12"},
    // The text path stops at the text's own faults, also inside skipped values.
    {R"({"id": 1, "skip": [1, 2,], "name": "a"})", "syntax", "trailing comma at line 1 column 25"},
    {R"({"id": 1, "name": "a"} x)", "syntax", "trailing characters at line 1 column 24"},
    {R"({"id": 1, "name": "a")", "syntax", "EOF while parsing an object at line 1 column 21"},
};

TEST(RecordLayer, ErrorMessagesFromTreeAndText) {
    for (const ErrorCase& c : sample_cases) {
        // When parsing fails there is no tree to read a record from, so the marker skips the
        // comparison; the message of the fault itself is checked through the text path.
        if (std::string(c.tree) != "syntax") {
            EXPECT_EQ(tree_error<Sample>(c.text), c.tree) << c.text;
        }
        EXPECT_EQ(text_error<Sample>(c.text), c.text_path) << c.text;
    }
}

// The parser has already dropped the first "name" when the record is read, so no duplicate is left
// to report. Read straight from the text, the same input fails with "duplicate field `name`".
TEST(RecordLayer, TreeKeepsTheLaterOfTwoKeys) {
    const auto read = from_tree<Sample>(R"({"id": 1, "name": "a", "name": "b"})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, "b");
}

TEST(RecordLayer, OptionalAndNullableFields) {
    // Left out by name, a nullable field is no error and stays empty, just like an optional one;
    // width and colour keep their initialisers.
    const auto missing = from_tree<Sample>(R"({"id": 1, "name": "a"})");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->note.has_value());
    EXPECT_FALSE(missing->depth.has_value());
    EXPECT_FALSE(missing->mode.has_value());
    EXPECT_EQ(missing->width, 600);
    EXPECT_EQ(missing->colour, (Rgb{1, 1, 1}));

    // The null for mode reads as an empty optional, the same result as leaving the member out.
    const auto given = json::from_text<Sample>(R"({"id": 1, "name": "a", "note": "n", "depth": 5, "mode": null})");
    ASSERT_TRUE(given);
    EXPECT_EQ(given->note, "n");
    EXPECT_EQ(given->depth, 5.0);
    EXPECT_FALSE(given->mode.has_value());
}

// Each case read as a Holder, whose `shape` is a std::variant enumeration.
const ErrorCase holder_cases[] = {
    {R"({"main": [1], "shape": "Square"})", "no error", "no error"},
    {R"({"main": [1], "shape": {"Square": null}})", "no error", "no error"},
    {R"({"main": [1], "shape": {"Square": 1}})", "invalid type: integer `1`, expected unit",
     "invalid type: integer `1`, expected unit at line 1 column 35"},
    {R"({"main": [1], "shape": {"Circle": {"radius": 5}}})", "no error", "no error"},
    // The named fields of a variant: an object from a tree, an object or an array in a text.
    {R"({"main": [1], "shape": {"Circle": [5]}})", "invalid type: sequence, expected struct variant", "no error"},
    {R"({"main": [1], "shape": {"Circle": []}})", "invalid type: sequence, expected struct variant",
     "invalid length 0, expected struct variant Shape::Circle with 1 elements at line 1 column 36"},
    {R"({"main": [1], "shape": {"Circle": [5, 6]}})", "invalid type: sequence, expected struct variant",
     "trailing characters at line 1 column 39"},
    {R"({"main": [1], "shape": {"Circle": 5}})", "invalid type: integer `5`, expected struct variant",
     "invalid type: integer `5`, expected struct variant Shape::Circle at line 1 column 35"},
    {R"({"main": [1], "shape": {"Circle": {}}})", "missing field `radius`",
     "missing field `radius` at line 1 column 36"},
    {R"({"main": [1], "shape": "Circle"})", "invalid type: unit variant, expected struct variant",
     "invalid type: unit variant, expected struct variant at line 1 column 31"},
    {R"({"main": [1], "shape": "Part"})", "invalid type: unit variant, expected newtype variant",
     "invalid type: unit variant, expected newtype variant at line 1 column 29"},
    {R"({"main": [1], "shape": {"Part": [2, "x"]}})", "no error", "no error"},
    {R"({"main": [1], "shape": {"Part": 2}})", "invalid type: integer `2`, expected struct Part",
     "invalid type: integer `2`, expected struct Part at line 1 column 33"},
    {R"({"main": [1], "shape": {"Scale": 2}})", "no error", "no error"},
    // An object of another size than one: refused before its names in a tree; in a text
    // the name is matched first, then anything but the closing brace is refused.
    {R"({"main": [1], "shape": {}})", "invalid value: map, expected map with a single key",
     "expected value at line 1 column 25"},
    {R"({"main": [1], "shape": {"Square": null, "Scale": 1}})", "invalid value: map, expected map with a single key",
     "expected value at line 1 column 39"},
    {R"({"main": [1], "shape": {"Triangle": null, "Scale": 1}})", "invalid value: map, expected map with a single key",
     "unknown variant `Triangle`, expected one of `Square`, `Circle`, `Part`, `Scale` at line 1 column 34"},
    {R"({"main": [1], "shape": {"Triangle" 1}})", "expected `:` at line 1 column 36",
     "unknown variant `Triangle`, expected one of `Square`, `Circle`, `Part`, `Scale` at line 1 column 34"},
    {R"({"main": [1], "shape": {"Square" null}})", "expected `:` at line 1 column 34",
     "expected `:` at line 1 column 34"},
    {R"({"main": [1], "shape": {5: null}})", "key must be a string at line 1 column 25",
     "key must be a string at line 1 column 25"},
    {R"({"main": [1], "shape": {"Square": null)", "EOF while parsing an object at line 1 column 38",
     "EOF while parsing an object at line 1 column 38"},
    // Neither a string nor an object: the tree's invalid type, the text's "expected value".
    {R"({"main": [1], "shape": 2})", "invalid type: integer `2`, expected string or map",
     "expected value at line 1 column 24"},
    {R"({"main": [1], "shape": [2]})", "invalid type: sequence, expected string or map",
     "expected value at line 1 column 24"},
    {R"({"main": [1], "prices": {"chêne": 12.5, "hêtre": 9}})", "no error", "no error"},
    {R"({"main": [1], "prices": []})", "invalid type: sequence, expected a map",
     "invalid type: sequence, expected a map at line 1 column 25"},
    {R"({"main": [1], "counts": {"Fast": 2, "Slow": 255}})", "no error", "no error"},
    {R"({"main": [1], "counts": {"Rapide": 2}})", "unknown variant `Rapide`, expected one of `Fast`, `Slow`, `Careful`",
     "unknown variant `Rapide`, expected one of `Fast`, `Slow`, `Careful` at line 1 column 34"},
    {R"({"main": [1], "counts": {"Fast": 256}})", "invalid value: integer `256`, expected u8",
     "invalid value: integer `256`, expected u8 at line 1 column 36"},
    {R"({"main": [1], "size": [1]})", "invalid length 1, expected a tuple of size 2",
     "invalid length 1, expected a tuple of size 2 at line 1 column 25"},
    {R"({"main": [1], "size": [1, 2, 3]})", "invalid length 3, expected fewer elements in array",
     "trailing characters at line 1 column 30"},
    {R"({"main": [1], "size": "1x2"})", "invalid type: string \"1x2\", expected a tuple of size 2",
     "invalid type: string \"1x2\", expected a tuple of size 2 at line 1 column 27"},
    {R"({"main": [1], "offset": -2147483649})", "invalid value: integer `-2147483649`, expected i32",
     "invalid value: integer `-2147483649`, expected i32 at line 1 column 35"},
    {R"({"main": [1], "signature": -1})", "invalid value: integer `-1`, expected u64",
     "invalid value: integer `-1`, expected u64 at line 1 column 29"},
    {R"({"main": [1], "signature": 18446744073709551616})",
     "invalid type: floating point `1.8446744073709552e+19`, expected u64",
     "invalid type: floating point `1.8446744073709552e+19`, expected u64 at line 1 column 47"},
};

TEST(RecordLayer, EnumerationsMapsAndPairs) {
    // Unlike the cases for Sample, these have no "syntax" marker: a text that does not parse has
    // the parser's message, with its position, in the tree column. Both columns are therefore
    // compared for every case. They differ where the direct way acts before it has seen the whole
    // object, as when it refuses the name `Triangle` before it meets a second member.
    for (const ErrorCase& c : holder_cases) {
        EXPECT_EQ(tree_error<Holder>(c.text), c.tree) << c.text;
        EXPECT_EQ(text_error<Holder>(c.text), c.text_path) << c.text;
    }
}

TEST(RecordLayer, EnumerationValues) {
    // Uses the other name of label and puts it before length, so the fields must be found by key
    // and not by place.
    const auto read = json::from_text<Holder>(
        R"({"main": {"libelle": "Tablette", "length": 2}, "shape": {"Part": {"length": 3}},
            "counts": {"Slow": 1, "Careful": 2}, "prices": {"b": 1, "a": 2}})");
    ASSERT_TRUE(read) << json_error_text(read.error());
    EXPECT_EQ(read->main, (Part{2, "Tablette"}));
    // The Part inside the variant gets its default label as it would anywhere else, since its own
    // table reads it.
    EXPECT_EQ(read->shape, Shape(Part{3, "sans nom"}));
    // Only the modes named in the text become entries; Fast is absent, not zero.
    EXPECT_EQ(read->counts, (std::map<Mode, std::uint8_t>{{Mode::Slow, 1}, {Mode::Careful, 2}}));
    EXPECT_EQ(read->prices.size(), 2u);

    EXPECT_EQ(from_tree<Holder>(R"({"main": [1], "shape": {"Circle": {"radius": 5}}})")->shape, Shape(Circle{5}));
    // in_place_index<3> picks the double by its position, the one that the fourth name, Scale,
    // stands for.
    EXPECT_EQ(from_tree<Holder>(R"({"main": [1], "shape": {"Scale": 2}})")->shape, Shape(std::in_place_index<3>, 2.0));
    EXPECT_EQ(from_tree<Holder>(R"({"main": [1], "shape": "Square"})")->shape, Shape(Square{}));
}

TEST(RecordLayer, UnknownVariantListsTheNames) {
    // The root of a text may be a bare enumeration; no record has to surround it.
    EXPECT_EQ(json::from_text<Side>(R"("Right")"), Side::Right);
    // The message member holds the text without the line and column that json_error_text adds for
    // this way of reading.
    EXPECT_EQ(json::from_text<Side>(R"("Up")").error().message, "unknown variant `Up`, expected `Left` or `Right`");
    EXPECT_EQ(json::from_text<Single>(R"("Up")").error().message, "unknown variant `Up`, expected `Only`");
}

TEST(RecordLayer, TreeIsConsumedNotCopied) {
    auto tree = parse_json_text(R"({"length": 1, "label": "une longue étiquette qui ne tient pas en place"})");
    ASSERT_TRUE(tree);
    // A reference into the result, so that the tree can still be looked at after it was given to
    // from_value.
    nlohmann::json& value = *tree;
    const auto read = json::from_value<Part>(std::move(value));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->label, "une longue étiquette qui ne tient pas en place");
    // The label in the tree is now empty, which shows that its characters were moved into the
    // record; a copy would have left them. get_ref throws if the member is no longer a string, so
    // the tree must also keep its shape.
    EXPECT_TRUE((*tree)["label"].get_ref<const std::string&>().empty());
}

TEST(RecordLayer, ListReservationStaysUnderOneMebibyte) {
    // Ten elements of 8 bytes take 80 bytes, far below the limit, so the full count is reserved.
    EXPECT_EQ(json::list_reservation(10, 8), 10u);
    // One mebibyte is 1048576 bytes: divided by 8 it allows 131072 elements, and by 4096 only 256,
    // however large the count asked for.
    EXPECT_EQ(json::list_reservation(1'000'000'000, 8), 131072u);
    EXPECT_EQ(json::list_reservation(1'000'000'000, 4096), 256u);
}


// The first text writes its characters as JSON escapes and the second holds them as raw bytes. The
// message must escape both in the same way, since it is made from the decoded string.
TEST(RecordLayer, ErrorMessagesEscapeEveryControlCharacter) {
    // DEL and the C1 controls U+0080 to U+009F are escaped like those below
    // U+0020; U+00A0, a printable space, is not. Columns count bytes: the
    // closing quote is the 34th byte of the first text and the 12th of the second.
    const ErrorCase cases[] = {
        {R"({"id": "a\u007f\u0080\u009f\u00a0", "name": "a"})",
         "invalid type: string \"a\\u007f\\u0080\\u009f\u00a0\", expected u32",
         "invalid type: string \"a\\u007f\\u0080\\u009f\u00a0\", expected u32 at line 1 column 34"},
        {"{\"id\": \"\x7f\xc2\x85\", \"name\": \"a\"}", "invalid type: string \"\\u007f\\u0085\", expected u32",
         "invalid type: string \"\\u007f\\u0085\", expected u32 at line 1 column 12"},
    };
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(tree_error<Sample>(c.text), c.tree) << c.text;
        EXPECT_EQ(text_error<Sample>(c.text), c.text_path) << c.text;
    }
}

// The three roads of a text into records: through the tree, straight from
// the text, and through the document of the project open.
template <class T>
std::string document_error(std::string_view text) {
    // As with the tree, parsing and reading are separate steps, and either can supply the message.
    auto document = json::parse_json_document(text);
    if (!document) return json_error_text(document.error());
    const auto read = json::from_document<T>(*document);
    return read ? "no error" : json_error_text(read.error());
}

TEST(RecordLayer, ASignedZeroIsNoWholeNumberOnAnyRoad) {
    // JSON's -0 has a sign that no integer can keep, so it is taken as the floating point number
    // -0.0. An integer field then refuses its type, although an ordinary 0 would be accepted.
    const char* text = R"({"id": -0, "name": "a"})";
    EXPECT_EQ(tree_error<Sample>(text), "invalid type: floating point `-0.0`, expected u32");
    EXPECT_EQ(document_error<Sample>(text), "invalid type: floating point `-0.0`, expected u32");
    // Only the direct way knows the position: column 9 is the 0 of -0, the last byte of the
    // number.
    EXPECT_EQ(text_error<Sample>(text), "invalid type: floating point `-0.0`, expected u32 at line 1 column 9");
    // A float field keeps its sign.
    const char* width = R"({"id": 1, "name": "a", "width": -0})";
    // A comparison with 0 would pass for either sign, so the sign bit is checked, once for each
    // way of reading.
    EXPECT_TRUE(std::signbit(from_tree<Sample>(width)->width));
    EXPECT_TRUE(std::signbit(json::from_text<Sample>(width)->width));
    EXPECT_TRUE(std::signbit(json::from_document<Sample>(*json::parse_json_document(width))->width));
}

// The unknown name comes from the input and is put into the message, so a line break in it must
// appear as \n in the text and not break the message in two.
TEST(RecordLayer, UnknownVariantNamesEscapeTheirControlCharacters) {
    const ErrorCase cases[] = {
        {R"({"id": 1, "name": "a", "mode": "Ov\u007fen"})",
         "unknown variant `Ov\\u007fen`, expected one of `Fast`, `Slow`, `Careful`",
         "unknown variant `Ov\\u007fen`, expected one of `Fast`, `Slow`, `Careful` at line 1 column 43"},
        {R"({"id": 1, "name": "a", "mode": "a\nb\u0001\u0085"})",
         "unknown variant `a\\nb\\u0001\\u0085`, expected one of `Fast`, `Slow`, `Careful`",
         "unknown variant `a\\nb\\u0001\\u0085`, expected one of `Fast`, `Slow`, `Careful` at line 1 column 49"},
    };
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(tree_error<Sample>(c.text), c.tree) << c.text;
        EXPECT_EQ(text_error<Sample>(c.text), c.text_path) << c.text;
    }
    // The name holds a NUL between U and p. The p after it must still appear, so the name has to
    // be handled by its length and not as a C string that ends at the NUL.
    EXPECT_EQ(json::from_text<Single>("\"U\\u0000p\"").error().message, "unknown variant `U\\u0000p`, expected `Only`");
}

}  // namespace
}  // namespace vq::test
