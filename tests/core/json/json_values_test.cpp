// The value layout of the record writer (JSON values with sorted keys, the
// floats widened exactly, integers kept apart from doubles), the printing of
// values, and the numbers of both text layouts read back by another reader.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "json/json_out.h"

namespace vq::json {
namespace json_values_test {

// Feeds JsonOut begin, key, number and end calls in the layouts Value, Indented and Compact and
// checks what comes out: a tree from take_value, or a text from take or take_readable. Number
// kinds, key order and exact texts are compared with literals, and the death tests expect the
// process to end on a number that is not finite. The last test writes random numbers to files and
// lets a Python process compare them with the bits they came from, so the check does not rest on
// the C++ side reading its own output.
TEST(JsonValues, KeysSortedByTheirBytesAndNumbersKeptApart) {
    JsonOut out(JsonOut::Layout::Value);
    out.begin_object();
    // The keys share prefixes on purpose: '_' (0x5F) sorts before 's' (0x73), so back_split comes
    // before backs, and 'Z' (0x5A) comes before every lower-case letter.
    for (const char* key : {"width", "height", "depth", "back_split", "backs", "back", "back_grain_across", "Z"}) {
        out.key(key);
        out.boolean(true);
    }
    out.key("double");
    out.f64(600);
    out.key("integer");
    out.u64(600);
    out.key("negative");
    out.i64(-1);
    out.key("zero");
    // A zero given as a signed integer must still end up unsigned, while -1 above stays signed.
    out.i64(0);
    out.key("minus_zero");
    out.f64(-0.0);
    out.key("float");
    out.f32(0.1f);
    out.key("twice");
    out.u64(1);
    out.key("twice");  // a key written again replaces its value
    out.u64(2);
    out.key("list");
    out.begin_array();
    out.null();
    out.string("é");
    out.end_array();
    out.end_object();
    const nlohmann::json value = out.take_value();

    std::vector<std::string> keys;
    // nlohmann::json keeps an object's members in a sorted map, so items() gives them in key
    // order, not in the order written; "twice" appears once.
    for (const auto& [key, member] : value.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Z", "back", "back_grain_across", "back_split", "backs", "depth",
                                              "double", "float", "height", "integer", "list", "minus_zero", "negative",
                                              "twice", "width", "zero"}));
    EXPECT_TRUE(value["double"].is_number_float());
    EXPECT_TRUE(value["integer"].is_number_unsigned());
    // is_number_integer is also true for unsigned values, so the second half is what proves that
    // -1 is held as signed.
    EXPECT_TRUE(value["negative"].is_number_integer() && !value["negative"].is_number_unsigned());
    EXPECT_TRUE(value["zero"].is_number_unsigned());
    // -0.0 == 0.0 holds, so only the sign bit can show that the minus was kept.
    EXPECT_TRUE(std::signbit(value["minus_zero"].get<double>()));
    // The float's own value, widened: not the double nearest to 0.1.
    EXPECT_EQ(value["float"].get<double>(), static_cast<double>(0.1f));
    EXPECT_NE(value["float"].get<double>(), 0.1);
    EXPECT_EQ(value["twice"], 2);
    EXPECT_EQ(value["list"], nlohmann::json::parse(R"([null, "é"])"));

    // Printed again through the writer: byte order of keys, the writer's number forms.
    EXPECT_EQ(json_value_text(value["list"], JsonOut::Layout::Indented), "[\n  null,\n  \"é\"\n]");
    // 600.0 and the integer 600 print differently, as 600.0 and 600, and the widened 0.1f needs 17
    // digits because it is no longer the double written 0.1.
    nlohmann::json small = {{"b", 0.5}, {"a", 600.0}, {"c", std::uint64_t{600}}, {"d", static_cast<double>(0.1f)}};
    EXPECT_EQ(json_value_text(small, JsonOut::Layout::Compact),
              R"({"a":600.0,"b":0.5,"c":600,"d":0.10000000149011612})");
}

TEST(JsonValuesDeathTest, AValueNeverHoldsANumberThatIsNotFinite) {
    // EXPECT_DEATH runs the block in a child process and matches its error output against a
    // regular expression, hence the escaped brackets. The expected path joins the open key, the
    // index in the array and the inner key: cabinets, [0], width.
    EXPECT_DEATH(
        {
            JsonOut out(JsonOut::Layout::Value);
            out.begin_object();
            out.key("cabinets");
            out.begin_array();
            out.begin_object();
            out.key("width");
            out.f64(std::numeric_limits<double>::quiet_NaN());
            out.end_object();
            out.end_array();
            out.end_object();
            (void)out.take_value();
        },
        "not finite reached a JSON writer at cabinets\\[0\\].width");
    // With an array at the root there is no key to name, so the path starts with the index.
    EXPECT_DEATH(
        {
            JsonOut out(JsonOut::Layout::Compact);
            out.begin_array();
            out.f32(std::numeric_limits<float>::infinity());
            out.end_array();
            (void)out.take_readable();
        },
        "not finite reached a JSON writer at \\[0\\]");
}

// The texts of some numbers at the borders of their plain notation, in both layouts.
TEST(JsonValues, NumberLayoutsAtTheBordersInBothTextForms) {
    // Each border has a value on both sides: doubles are plain at 1e-5 and 1e15 but scientific at
    // 1e-6 and 1e16.
    const double doubles[] = {1e-5, 1e-6, 1e15, 1e16, 0.1, 600, -0.0};
    // Floats have their own borders: plain at 1e-6 and 1e12, scientific at 1e-7 and 1e13.
    const float floats[] = {1e-6f, 1e-7f, 1e12f, 1e13f, 0.1f, 0.8f};
    for (const auto layout : {JsonOut::Layout::Indented, JsonOut::Layout::Compact}) {
        JsonOut out(layout);
        out.begin_array();
        for (const double d : doubles) out.f64(d);
        for (const float f : floats) out.f32(f);
        out.end_array();
        std::string text = out.take();
        // Dropping spaces and line breaks makes the indented text equal to the compact one, so one
        // literal serves both. The array holds no strings that this could alter.
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
        EXPECT_EQ(text,
                  "[0.00001,1e-6,1000000000000000.0,1e+16,0.1,600.0,-0.0,"
                  "0.000001,1e-7,1000000000000.0,1e+13,0.1,0.8]");
    }
}

// Random doubles and floats, their bits drawn at random half of the time and
// around the plain range the other half, never NaN or infinite.
struct Samples {
    std::vector<double> doubles;
    std::vector<float> floats;
};

// The seed is fixed, so a failure can be repeated. The size of the list decides which half is
// drawn next, so a rejected NaN or infinity is drawn again for the same place and both lists end
// with exactly count values.
Samples random_samples(std::size_t count) {
    std::mt19937_64 random(20250301);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> power(-9, 19);
    Samples samples;
    while (samples.doubles.size() < count) {
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // A factor between -1 and 1 times 10^-9 to 10^19 falls on both sides of the plain range's
        // borders, 1e-5 and 1e16.
        if (samples.doubles.size() % 2 == 1) value = unit(random) * std::pow(10.0, power(random));
        if (std::isfinite(value)) samples.doubles.push_back(value);
    }
    while (samples.floats.size() < count) {
        const auto bits = static_cast<std::uint32_t>(random());
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (samples.floats.size() % 2 == 1) value = static_cast<float>(unit(random) * std::pow(10.0, power(random)));
        if (std::isfinite(value)) samples.floats.push_back(value);
    }
    return samples;
}

// Python reads the numbers of the text with its own reader: each double must
// give back its bits, each float text must lie nearest (ties to even) to its
// float, checked in exact fractions. Prints the count of numbers that do not.
constexpr const char* check_script = R"(import json, struct, sys
from fractions import Fraction
doc = json.load(open(sys.argv[1]), parse_float=str)
bits = open(sys.argv[2]).read().split()
nd = int(bits[0])
dbits, fbits = bits[1:1 + nd], bits[1 + nd:]
assert len(doc['d']) == len(dbits) and len(doc['f']) == len(fbits)
bad = sum(struct.pack('>d', float(t)).hex() != b for t, b in zip(doc['d'], dbits))
def fvalue(n):
    return Fraction(2 ** 128) if n >= 0x7f800000 else Fraction(struct.unpack('>f', n.to_bytes(4, 'big'))[0])
for t, b in zip(doc['f'], fbits):
    n = int(b, 16)
    x = Fraction(t)
    if n & 0x80000000:
        n, x = n & 0x7fffffff, -x
    here = abs(x - fvalue(n))
    below = abs(x - fvalue(n - 1)) if n > 0 else None
    above = abs(x - fvalue(n + 1))
    ok = (below is None or here < below or (here == below and n % 2 == 0)) and \
         (here < above or (here == above and n % 2 == 0))
    bad += not ok
print(bad, len(dbits), len(fbits))
)";

// The padding to a fixed width matters for doubles: Python compares these digits as a string with
// the 16 lower-case digits of the packed number, so a missing leading zero would count as a
// difference. The buffer holds 16 digits and the terminator.
std::string hex_of(std::uint64_t bits, int width) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%0*llx", width, static_cast<unsigned long long>(bits));
    return buffer;
}

TEST(JsonValues, RandomNumbersOfBothTextFormsReadBackExactlyInPython) {
    const std::filesystem::path python = "/usr/bin/python3";
    ASSERT_TRUE(std::filesystem::exists(python)) << "/usr/bin/python3 is needed to read the texts back";
    const Samples samples = random_samples(100'000);
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("json_values_test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);

    // The count goes first because the script uses it to split the bits that follow into doubles
    // and floats.
    std::string expected = std::to_string(samples.doubles.size());
    for (const double d : samples.doubles) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        expected += ' ' + hex_of(bits, 16);
    }
    for (const float f : samples.floats) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        expected += ' ' + hex_of(bits, 8);
    }
    // The stream is a temporary, closed at the end of the statement, so the content is written out
    // before Python opens the file.
    std::ofstream(folder / "bits") << expected;
    std::ofstream(folder / "check.py") << check_script;

    for (const auto layout : {JsonOut::Layout::Indented, JsonOut::Layout::Compact}) {
        JsonOut out(layout);
        out.begin_object();
        out.key("d");
        out.begin_array();
        for (const double d : samples.doubles) out.f64(d);
        out.end_array();
        out.key("f");
        out.begin_array();
        for (const float f : samples.floats) out.f32(f);
        out.end_array();
        out.end_object();
        // Opening the file truncates it, so the second layout replaces the first while the bits
        // and the script stay the same.
        std::ofstream(folder / "numbers.json", std::ios::binary) << out.take_readable();

        const std::string command = python.string() + " " + (folder / "check.py").string() + " " +
                                    (folder / "numbers.json").string() + " " + (folder / "bits").string();
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[128] = {};
        const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, pipe);
        // The exit status is not zero when the script fails an assertion or cannot parse the text,
        // which the printed counts alone would not explain.
        EXPECT_EQ(pclose(pipe), 0);
        // The first number counts the values that did not read back; the other two show that none
        // of the 100000 doubles and floats was left out.
        EXPECT_EQ(std::string(buffer, read), "0 100000 100000\n");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace json_values_test
}  // namespace vq::json
