// The streaming JSON text writer: the indented layout of the project file,
// the compact layout of the clipboard, strings and the number forms.

#include "json/json_out.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "json/text_reader.h"

namespace vq::json {
namespace json_out_test {

// { "a": [1, [], {}, {"b": null}], "c": "x", "d": true }
void write_sample(JsonOut& out) {
    out.begin_object();
    out.key("a");
    out.begin_array();
    out.u64(1);
    out.begin_array();
    out.end_array();
    out.begin_object();
    out.end_object();
    out.begin_object();
    out.key("b");
    out.null();
    out.end_object();
    out.end_array();
    out.key("c");
    out.string("x");
    out.key("d");
    out.boolean(true);
    out.end_object();
}

TEST(JsonOut, IndentedLayout) {
    JsonOut out;
    write_sample(out);
    ASSERT_TRUE(out.complete());
    EXPECT_EQ(out.take(),
              "{\n"
              "  \"a\": [\n"
              "    1,\n"
              "    [],\n"
              "    {},\n"
              "    {\n"
              "      \"b\": null\n"
              "    }\n"
              "  ],\n"
              "  \"c\": \"x\",\n"
              "  \"d\": true\n"
              "}");
}

TEST(JsonOut, CompactLayout) {
    JsonOut out(JsonOut::Layout::Compact);
    write_sample(out);
    EXPECT_EQ(out.take(), R"({"a":[1,[],{},{"b":null}],"c":"x","d":true})");
}

TEST(JsonOut, EmptyDocumentsAndScalarsAlone) {
    for (const auto layout : {JsonOut::Layout::Indented, JsonOut::Layout::Compact}) {
        JsonOut object(layout);
        EXPECT_FALSE(object.complete());
        object.begin_object();
        EXPECT_FALSE(object.complete());
        object.end_object();
        EXPECT_EQ(object.take(), "{}");

        JsonOut number(layout);
        number.f64(2.5);
        EXPECT_EQ(number.take(), "2.5");
    }
}

TEST(JsonOut, StringsKeepTextAndEscapeOnlyWhatJsonNeeds) {
    JsonOut out(JsonOut::Layout::Compact);
    out.begin_object();
    out.key("clé \"x\"");
    out.string("\" \\ \b \t \n \f \r \x01 \x1f / \x7f é Ø8×30");
    out.end_object();
    EXPECT_EQ(out.take(), "{\"clé \\\"x\\\"\":\"\\\" \\\\ \\b \\t \\n \\f \\r \\u0001 \\u001f / \x7f é Ø8×30\"}");
}

std::string f64_text(double value) {
    JsonOut out;
    out.f64(value);
    return out.take();
}

std::string f32_text(float value) {
    JsonOut out;
    out.f32(value);
    return out.take();
}

TEST(JsonOut, DoublesInTheFileForm) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* text;
    } const cases[] = {
        {600, "600.0"},  {0.1, "0.1"},         {1e-7, "1e-7"},     {2e20, "2e+20"},
        {0.0, "0.0"},    {-0.0, "-0.0"},       {-18.5, "-18.5"},   {1e15, "1000000000000000.0"},
        {1e16, "1e+16"}, {0.00001, "0.00001"}, {0.000001, "1e-6"}, {5e-324, "5e-324"},
        {nan, "null"},   {inf, "null"},        {-inf, "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(f64_text(c.value), c.text) << c.text;
}

TEST(JsonOut, FloatsFromTheirOwnDigits) {
    struct Case {
        float value;
        const char* text;
    } const cases[] = {
        {0.8f, "0.8"},
        {0.15f, "0.15"},
        {0.1f, "0.1"},
        {650.0f, "650.0"},
        {-0.0f, "-0.0"},
        {1e12f, "1000000000000.0"},
        {1e13f, "1e+13"},
        {0.000001f, "0.000001"},
        {1e-7f, "1e-7"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {-std::numeric_limits<float>::infinity(), "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(f32_text(c.value), c.text) << c.text;
}

TEST(JsonOut, IntegersInPlainDigits) {
    JsonOut out(JsonOut::Layout::Compact);
    out.begin_array();
    out.u64(0);
    out.u64(std::numeric_limits<std::uint64_t>::max());
    out.i64(-42);
    out.i64(std::numeric_limits<std::int64_t>::min());
    out.end_array();
    EXPECT_EQ(out.take(), "[0,18446744073709551615,-42,-9223372036854775808]");
}


// Strings with the one escape set of the file: the six short forms, \u00xx in
// lower case for the other controls, and nothing else escaped.
TEST(JsonOutStrings, EscapesByteForByte) {
    struct Case {
        std::string_view text;
        std::string_view written;
    } const cases[] = {
        {"", R"("")"},
        {"Cuisine \"Dupont\"", R"("Cuisine \"Dupont\"")"},
        {"C:\\plans", R"("C:\\plans")"},
        {"a\tb\nc\rd\be\ff", R"("a\tb\nc\rd\be\ff")"},
        {std::string_view("\x00\x01\x1b\x1f", 4), R"("\u0000\u0001\u001b\u001f")"},
        {"/ \x7f", "\"/ \x7f\""},
        {"été Ø8×30 € 😀", "\"été Ø8×30 € 😀\""},
        {"\xc2\x80\xc2\x9f", "\"\xc2\x80\xc2\x9f\""},  // C1 controls are characters like any other
    };
    for (const Case& c : cases) {
        JsonOut out;
        out.string(c.text);
        EXPECT_FALSE(out.fault());
        EXPECT_EQ(out.take(), c.written);
    }
}

// Values that no reader would take back are written readably, and the first
// is kept with the path that leads to it.
TEST(JsonOutFaults, FirstValueThatWouldNotReadBackIsNamed) {
    struct Case {
        const char* what;
        void (*write)(JsonOut&);
        std::string_view written;
        WriteFault fault;
    } const cases[] = {
        {"NaN in a list",
         [](JsonOut& out) {
             out.f64(1);
             out.f64(std::numeric_limits<double>::quiet_NaN());
         },
         R"({"a":{"b":[1.0,null]}})",
         {WriteFault::Kind::NotFinite, "a.b[1]"}},
        {"infinite float, then a bad text",
         [](JsonOut& out) {
             out.f32(-std::numeric_limits<float>::infinity());
             out.string("\xff");
         },
         "{\"a\":{\"b\":[null,\"\xEF\xBF\xBD\"]}}",
         {WriteFault::Kind::NotFinite, "a.b[0]"}},
        {"cut-off sequence and lone surrogate",
         [](JsonOut& out) { out.string("x\xc3 \xed\xa0\x80"); },
         "{\"a\":{\"b\":[\"x\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"]}}",
         {WriteFault::Kind::NotUtf8, "a.b[0]"}},
    };
    for (const Case& c : cases) {
        JsonOut out(JsonOut::Layout::Compact);
        out.begin_object();
        out.key("a");
        out.begin_object();
        out.key("b");
        out.begin_array();
        c.write(out);
        out.end_array();
        out.end_object();
        out.end_object();
        ASSERT_TRUE(out.fault()) << c.what;
        EXPECT_EQ(*out.fault(), c.fault) << c.what;
        EXPECT_EQ(out.take(), c.written) << c.what;
    }

    JsonOut key(JsonOut::Layout::Compact);
    key.begin_object();
    key.key("cl\xe9");
    key.null();
    key.end_object();
    ASSERT_TRUE(key.fault());
    EXPECT_EQ(key.fault()->kind, WriteFault::Kind::NotUtf8);
}

// The path is read back from the text written before the fault: keys with
// escapes come back as they were given, and brackets, commas and quotes
// inside strings are not taken for structure.
TEST(JsonOutFaults, PathThroughEscapedKeysAndStrings) {
    for (const auto layout : {JsonOut::Layout::Indented, JsonOut::Layout::Compact}) {
        JsonOut out(layout);
        out.begin_object();
        out.key("notes");
        out.string("[{\"a\": 1}, \\");
        out.key("cl\u00e9 \"x\"\n");
        out.begin_array();
        out.string("],[");
        out.begin_object();
        out.end_object();
        out.begin_object();
        out.key("{");
        out.u64(1);
        out.key("depth");
        out.f64(std::numeric_limits<double>::infinity());
        out.end_object();
        out.end_array();
        out.end_object();
        ASSERT_TRUE(out.fault());
        EXPECT_EQ(*out.fault(), (WriteFault{WriteFault::Kind::NotFinite, "cl\u00e9 \"x\"\n[2].depth"}));
    }

    // A key at fault is the last step of its own path; a fault at the top has none.
    JsonOut key(JsonOut::Layout::Indented);
    key.begin_object();
    key.key("a");
    key.begin_object();
    key.key("b\xff");
    key.null();
    key.end_object();
    key.end_object();
    ASSERT_TRUE(key.fault());
    EXPECT_EQ(*key.fault(), (WriteFault{WriteFault::Kind::NotUtf8, "a.b\uFFFD"}));

    JsonOut top;
    top.f32(std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(top.fault());
    EXPECT_EQ(*top.fault(), (WriteFault{WriteFault::Kind::NotFinite, ""}));
}

// The writer flags exactly the depth the reader refuses.
TEST(JsonOutFaults, NestingDeeperThanTheReaderTakesIsFlagged) {
    for (const std::size_t depth : {json_depth_limit - 1, json_depth_limit}) {
        JsonOut out(JsonOut::Layout::Compact);
        for (std::size_t i = 0; i < depth; ++i) out.begin_array();
        for (std::size_t i = 0; i < depth; ++i) out.end_array();
        const auto fault = out.fault();
        const bool read_back = parse_json_text(out.take()).has_value();
        EXPECT_EQ(fault.has_value(), !read_back) << depth;
        if (fault) {
            EXPECT_EQ(fault->kind, WriteFault::Kind::TooDeep);
        }
    }
    EXPECT_TRUE(parse_json_text(std::string(json_depth_limit - 1, '[') + std::string(json_depth_limit - 1, ']')));
}

// Long texts are escaped a stretch at a time: characters, escapes and
// malformed bytes that straddle the end of a stretch come out as anywhere else.
TEST(JsonOutStrings, LongTextsAreEscapedWhole) {
    struct Case {
        std::string_view unit;     // repeated to a long text
        std::string_view written;  // what each repetition becomes
        bool well_formed;
    } const cases[] = {
        {"\xc3\xa9\"", "\xc3\xa9\\\"", true},                     // é"
        {"ab\xf0\x9f\x98\x80\n", "ab\xf0\x9f\x98\x80\\n", true},  // a four-byte character
        {"x\xe2\x82", "x\xEF\xBF\xBD\xEF\xBF\xBD", false},        // a cut-off sequence
        {"plain text ", "plain text ", true},
    };
    for (const Case& c : cases) {
        std::string text;
        std::string expected = "[\n  \"";
        for (int i = 0; i < 20'000; ++i) {
            text += c.unit;
            expected += c.written;
        }
        expected += "\"\n]";
        JsonOut out;
        out.begin_array();
        out.string(text);
        out.end_array();
        EXPECT_EQ(out.fault().has_value(), !c.well_formed) << c.unit;
        EXPECT_TRUE(out.take() == expected) << c.unit;
    }
}

// Texts from outside keep their characters and lose only the bytes that no
// reader would take, each replaced like the writer replaces it.
TEST(JsonOutStrings, ValidUtf8ReplacesEachMalformedByte) {
    struct Case {
        std::string_view text;
        std::string_view kept;
    } const cases[] = {
        {"Chêne Ø8×30 😀", "Chêne Ø8×30 😀"},
        {"Ch\xeane", "Ch\uFFFDne"},
        {"\xc3", "\uFFFD"},
        {"a\xed\xa0\x80" "b", "a\uFFFD\uFFFD\uFFFDb"},  // an encoded surrogate is three bad bytes
        {"\xf4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        const std::string kept = valid_utf8(c.text);
        EXPECT_EQ(kept, c.kept);
        std::string written;
        EXPECT_TRUE(append_json_string(written, kept));
        std::string replaced;
        append_json_string(replaced, c.text);
        EXPECT_EQ(written, replaced);
    }
}

// A long text is made in pieces that, laid end to end, are the whole text.
TEST(JsonOutPieces, ALongTextInPiecesIsTheWholeText) {
    const auto write_long = [](JsonOut& out) {
        out.begin_array();
        for (int i = 0; i < 1'000'000; ++i) out.f64(i + 0.5);  // about 13 MB
        out.end_array();
    };
    JsonOut whole;
    write_long(whole);
    const std::string text = whole.take();
    JsonOut pieced;
    write_long(pieced);
    const std::vector<std::string> pieces = pieced.take_pieces();
    EXPECT_GT(pieces.size(), 1u);
    std::string joined;
    for (const std::string& piece : pieces) joined += piece;
    EXPECT_EQ(joined, text);
    EXPECT_TRUE(text.ends_with(",\n  999999.5\n]"));

    // Room reserved for the whole text keeps it in one piece.
    JsonOut reserved(JsonOut::Layout::Indented, text.size() + 100000);
    write_long(reserved);
    const std::vector<std::string> one = reserved.take_pieces();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], text);
}


TEST(JsonOutDeathTest, MisuseIsAFault) {
    EXPECT_DEATH(
        {
            JsonOut out;
            out.begin_object();
            out.u64(1);  // a value without its key
        },
        "without its key");
    EXPECT_DEATH(
        {
            JsonOut out;
            out.begin_array();
            out.end_object();
        },
        "does not match");
    EXPECT_DEATH(
        {
            JsonOut out;
            out.begin_array();
            (void)out.take();
        },
        "before it is complete");
}

}  // namespace
}  // namespace vq::json
