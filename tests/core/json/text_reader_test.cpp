// The JSON text reader: number forms, key order, strings, the depth limit and
// the kind, text and position of every fault.

#include "json/text_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "json/utf8.h"

namespace vq {

// Googletest finds this by argument-dependent lookup, so it stands outside the test namespace. A
// failed comparison then shows the kind's number and the positioned text.
void PrintTo(const JsonError& error, std::ostream* out) {
    *out << static_cast<int>(error.kind) << " " << json_error_text(error);
}

namespace text_reader_test {

// A text that does not read is recorded as a failure without ending the test. The null value
// returned then lets the caller go on without touching an empty result.
nlohmann::json parse(std::string_view text) {
    auto tree = parse_json_text(text);
    EXPECT_TRUE(tree) << text << ": " << json_error_text(tree.error());
    return tree ? std::move(*tree) : nlohmann::json();
}

TEST(JsonTextReader, NumberForms) {
    struct Case {
        const char* text;
        nlohmann::json::value_t type;
        double value;
    };
    using T = nlohmann::json::value_t;
    // The type depends on form and range: a fraction or exponent gives a float, as does an integer
    // one past the 64-bit limits. "-0" is a float because an integer could not keep its sign, and
    // "1e-400" underflows to zero without being a fault.
    const Case cases[] = {
        {"3", T::number_unsigned, 3},
        {"-3", T::number_integer, -3},
        {"3.0", T::number_float, 3},
        {"3e0", T::number_float, 3},
        {"-0", T::number_float, 0},
        {"18446744073709551615", T::number_unsigned, 18446744073709551615.0},
        {"18446744073709551616", T::number_float, 18446744073709551616.0},
        {"-9223372036854775808", T::number_integer, -9223372036854775808.0},
        {"-9223372036854775809", T::number_float, -9223372036854775809.0},
        {"1E+2", T::number_float, 100},
        {"0.1", T::number_float, 0.1},
        {"1e-400", T::number_float, 0},
        {"4.9e-324", T::number_float, 4.9e-324},
        {"1.7976931348623157e308", T::number_float, 1.7976931348623157e308},
    };
    for (const Case& c : cases) {
        const nlohmann::json value = parse(c.text);
        EXPECT_EQ(value.type(), c.type) << c.text;
        // As doubles, 18446744073709551615 and 18446744073709551616 are the same number, so this
        // cannot prove the integer limits exact; the checks after the loop read them as integers.
        EXPECT_EQ(value.get<double>(), c.value) << c.text;
    }
    EXPECT_EQ(parse("18446744073709551615").get<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(parse("-9223372036854775808").get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
    // Zero and negative zero compare equal, so the sign has to be read from its bit.
    EXPECT_TRUE(std::signbit(parse("-1e-400").get<double>()));
    EXPECT_TRUE(std::signbit(parse("-0").get<double>()));
}

TEST(JsonTextReader, DiscardedValueWhenTheTextDoesNotRead) {
    const nlohmann::json zero = parse_json_or_discarded("-0");
    EXPECT_TRUE(zero.is_number_float());
    EXPECT_TRUE(std::signbit(zero.get<double>()));
    // The two texts give their keys in different orders, yet the trees are equal because objects
    // hold their keys sorted.
    EXPECT_EQ(parse_json_or_discarded(R"({"b": [1, -2.5], "a": "x"})"), parse(R"({"a": "x", "b": [1, -2.5]})"));
    // One text for each way to fail: nothing at all, a list left open, a word that is no value, a
    // number beyond the double range, and text after the value.
    for (const char* text : {"", "[1,", "NaN", "1e400", "{\"a\": 1} 2"}) {
        EXPECT_TRUE(parse_json_or_discarded(text).is_discarded()) << text;
    }
}

TEST(JsonTextReader, ObjectsKeepOneValuePerKeyInByteOrder) {
    const nlohmann::json value = parse(R"({"b": 1, "é": 2, "a": [], "Z": {}, "b": "later"})");
    std::vector<std::string> keys;
    for (const auto& [key, member] : value.items()) keys.push_back(key);
    // Byte order puts "Z" (0x5A) before "a" (0x61), and "é", which starts with 0xC3, last. The
    // repeated "b" is listed once.
    EXPECT_EQ(keys, (std::vector<std::string>{"Z", "a", "b", "é"}));
    EXPECT_EQ(value["b"], "later");
}

// A reader that must refuse a key given twice learns where each one stood,
// inside objects and lists alike, while the tree keeps the later value.
TEST(JsonTextReader, KeysWrittenTwiceAreToldByTheirPlace) {
    std::vector<JsonPath> repeated;
    const auto tree = parse_json_text(
        R"({"a": [0, {"b": 1, "b": 2}], "c": {"d": {"e": 1, "e": 2, "e": 3}}, "x": 1, "y": {"x": 2}, "x": 3})",
        repeated);
    ASSERT_TRUE(tree);
    // A path names list places by their index as text, so "1" is the second element of "a". Each
    // repeat after the first adds an entry: three "e" give two. The "x" inside "y" is no repeat of
    // the outer one, since they belong to different objects.
    EXPECT_EQ(repeated, (std::vector<JsonPath>{{"a", "1", "b"}, {"c", "d", "e"}, {"c", "d", "e"}, {"x"}}));
    EXPECT_EQ((*tree)["x"], 3);
    EXPECT_EQ((*tree)["a"][1]["b"], 2);
    repeated.clear();
    // The same key in two sibling objects is not a repeat, so keys must be tracked per object.
    ASSERT_TRUE(parse_json_text(R"([{"k": 1}, {"k": 2}])", repeated));
    EXPECT_TRUE(repeated.empty());
}

TEST(JsonTextReader, Strings) {
    // The raw string hands the backslashes to the reader undecoded, while the expected side holds
    // the characters they stand for.
    EXPECT_EQ(parse(R"("a\"\\\/\b\f\n\r\t")"), "a\"\\/\b\f\n\r\t");
    // Hex digits may be of either case, and the last two escapes are a surrogate pair that must
    // join into one character, U+1F600.
    EXPECT_EQ(parse(R"("\u00e9\u20AC\ud83d\ude00")"), "é€😀");
    // Built with a length because a plain literal would end at the zero byte and compare as empty.
    EXPECT_EQ(parse(R"("\u0000")").get<std::string>(), std::string(1, '\0'));
    EXPECT_EQ(parse("\"chêne — 😀\""), "chêne — 😀");
    const std::string long_text(1000, 'x');
    // A long plain run followed by an escape: the part before the escape must survive when the
    // decoded character is added.
    EXPECT_EQ(parse("\"" + long_text + "\\n\""), long_text + "\n");
}

TEST(JsonTextReader, DepthLimit) {
    // Two levels of lists give "[[1]]". An object level adds five bytes, {"k":, which the column
    // check below counts on.
    const auto nested = [](std::size_t levels, char open, char close) {
        std::string text;
        for (std::size_t i = 0; i < levels; ++i) text += open == '{' ? "{\"k\":" : "[";
        text += "1";
        for (std::size_t i = 0; i < levels; ++i) text += close;
        return text;
    };
    // 127 levels are the deepest that read; the loop below shows that one more is refused for both
    // kinds of nesting.
    EXPECT_TRUE(parse_json_text(nested(127, '[', ']')));
    EXPECT_TRUE(parse_json_text(nested(127, '{', '}')));
    for (const char open : {'[', '{'}) {
        const auto deep = parse_json_text(nested(128, open, open == '[' ? ']' : '}'));
        ASSERT_FALSE(deep);
        EXPECT_EQ(deep.error().kind, JsonErrorKind::DepthLimit);
        EXPECT_EQ(deep.error().message, "recursion limit exceeded");
        EXPECT_EQ(deep.error().line, 1u);
        // The fault lies on the 128th opening character. Lists put it at column 128; objects have
        // 127 levels of five bytes before it, so column 636.
        EXPECT_EQ(deep.error().column, open == '[' ? 128u : 127u * 5 + 1);
    }
    // A hundred thousand levels are refused without exhausting the stack.
    EXPECT_EQ(parse_json_text(std::string(100'000, '[')).error().kind, JsonErrorKind::DepthLimit);
}

struct Fault {
    std::string text;
    JsonErrorKind kind;
    const char* message;
    // Starts at 1, even for an empty text.
    std::size_t line;
    // For a fault inside the text, the byte's place in its line, counted from 1. At the end of the
    // text it is the number of bytes in the last line, so it is 0 when that line is empty.
    std::size_t column;
};

TEST(JsonTextReader, Faults) {
    using K = JsonErrorKind;
    // Small changes move a text between kinds: "[1," ends early and is Eof at column 3, while
    // "[1,]" is a trailing comma at column 4. A range fault points at the number's last byte, so
    // "[1e400]" gives 6. In the second line of the text with "é—", the quotes take two bytes, the
    // characters two and three, the comma and space two more, which puts x at column 10.
    const Fault faults[] = {
        {"", K::Eof, "EOF while parsing a value", 1, 0},
        {"  \n ", K::Eof, "EOF while parsing a value", 2, 1},
        {"[1, 2", K::Eof, "EOF while parsing a list", 1, 5},
        {"[1,", K::Eof, "EOF while parsing a list", 1, 3},
        {"{\"a\": 1", K::Eof, "EOF while parsing an object", 1, 7},
        {"{\"a\"", K::Eof, "EOF while parsing an object", 1, 4},
        {"{\n  \"a\": [1,\n", K::Eof, "EOF while parsing a list", 3, 0},
        {"\"abc", K::Eof, "EOF while parsing a string", 1, 4},
        {"\"\\u12", K::Eof, "EOF while parsing a string", 1, 5},
        {"[tr", K::Eof, "EOF while parsing a value", 1, 3},
        {"-", K::Eof, "EOF while parsing a value", 1, 1},
        {"[1 2]", K::Syntax, "expected `,` or `]`", 1, 4},
        {"{\"a\" 1}", K::Syntax, "expected `:`", 1, 6},
        {"{\"a\": 1 \"b\": 2}", K::Syntax, "expected `,` or `}`", 1, 9},
        {"{1: 2}", K::Syntax, "key must be a string", 1, 2},
        {"[1,]", K::Syntax, "trailing comma", 1, 4},
        {"{\"a\": 1,}", K::Syntax, "trailing comma", 1, 9},
        {"[1] x", K::Syntax, "trailing characters", 1, 5},
        {"{} {}", K::Syntax, "trailing characters", 1, 4},
        {"[tru]", K::Syntax, "expected ident", 1, 5},
        {"[nul1]", K::Syntax, "expected ident", 1, 5},
        {"NaN", K::Syntax, "expected value", 1, 1},
        {"[Infinity]", K::Syntax, "expected value", 1, 2},
        {"[-Infinity]", K::Syntax, "invalid number", 1, 3},
        {"[+1]", K::Syntax, "expected value", 1, 2},
        {"[01]", K::Syntax, "invalid number", 1, 3},
        {"[1.]", K::Syntax, "invalid number", 1, 4},
        {"[.5]", K::Syntax, "expected value", 1, 2},
        {"[1e+]", K::Syntax, "invalid number", 1, 5},
        {"'a'", K::Syntax, "expected value", 1, 1},
        {"\"a\\x\"", K::Syntax, "invalid escape", 1, 4},
        {"\"\\u12G4\"", K::Syntax, "invalid escape", 1, 6},
        {"\"\\uDC00\"", K::Syntax, "invalid unicode code point", 1, 7},
        {"\"\\uD800x\"", K::Syntax, "lone leading surrogate in hex escape", 1, 8},
        {"\"\\uD800\\u0041\"", K::Syntax, "lone leading surrogate in hex escape", 1, 10},
        {"\"a\tb\"", K::Syntax, "control character (\\u0000-\\u001F) found while parsing a string", 1, 3},
        {"\"a\nb\"", K::Syntax, "control character (\\u0000-\\u001F) found while parsing a string", 1, 3},
        {"\"\xC3\x28\"", K::Syntax, "invalid UTF-8", 1, 2},
        {"\"\xED\xA0\x80\"", K::Syntax, "invalid UTF-8", 1, 2},
        {"\"\xC0\xAF\"", K::Syntax, "invalid UTF-8", 1, 2},
        {"[\xFF]", K::Syntax, "expected value", 1, 2},
        {"\xEF\xBB\xBF{}", K::Syntax, "expected value", 1, 1},
        {"[1e400]", K::NumberRange, "number out of range", 1, 6},
        {"{\"a\":\n -1.8e308}", K::NumberRange, "number out of range", 2, 9},
        // Columns count bytes, not characters; lines end at line feeds.
        {"[\r\n\"é—\", x]", K::Syntax, "expected value", 2, 10},
        {"{\"name\": \"Étagères à épices\", \"id\": 5", K::Eof, "EOF while parsing an object", 1, 41},
    };
    for (const Fault& f : faults) {
        const auto read = parse_json_text(f.text);
        // Ends the whole test at the first text that reads, since there would be no error to look
        // at next.
        ASSERT_FALSE(read) << f.text;
        EXPECT_EQ(read.error(), (JsonError{f.kind, f.message, f.line, f.column})) << f.text;
    }
}

TEST(JsonTextReader, ErrorTextCarriesThePosition) {
    EXPECT_EQ(json_error_text(JsonError{JsonErrorKind::Syntax, "expected value", 12, 3}),
              "expected value at line 12 column 3");
    EXPECT_EQ(json_error_text(JsonError{JsonErrorKind::Data, "missing field `x`", 0, 0}), "missing field `x`");
}

TEST(Utf8, WellFormedSequences) {
    EXPECT_TRUE(is_valid_utf8(""));
    EXPECT_TRUE(is_valid_utf8("plain ASCII text, long enough for whole words"));
    // The last four bytes encode U+10FFFF, the highest code point.
    EXPECT_TRUE(is_valid_utf8("chêne € 😀 \xF4\x8F\xBF\xBF"));
    // In order: a Latin-1 byte without its continuation, overlong forms of two and three bytes, a
    // surrogate, a value above U+10FFFF, a five-byte lead, a sequence cut short, and a
    // continuation byte on its own.
    for (const char* bad : {"\xE9t\xE9", "\xC0\x80", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                            "\xF8\x88\x80\x80", "abc\xE2\x82", "\x80"}) {
        EXPECT_FALSE(is_valid_utf8(bad)) << bad;
    }
    EXPECT_EQ(utf8_sequence_length("é"), 2u);
    EXPECT_EQ(utf8_sequence_length("€"), 3u);
    EXPECT_EQ(utf8_sequence_length("😀"), 4u);
    // The first two bytes of the three that make "€": an incomplete sequence has length 0, not the
    // number of bytes present.
    EXPECT_EQ(utf8_sequence_length("\xE2\x82"), 0u);
}

}  // namespace
}  // namespace vq
