// The streaming JSON text writer: the indented layout of the project file,
// the compact layout of the clipboard, strings and the number forms.

#include "json/json_out.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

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
