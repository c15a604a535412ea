#include "export/dxf/dxf_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/format/sample_values.h"
#include "format/display_steps.h"

namespace vq {
namespace dxf_text_test {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Puts the default step back whatever a test set.
struct CncStepGuard {
    explicit CncStepGuard(CncStep step) { set_cnc_step(step); }
    ~CncStepGuard() { set_cnc_step(CncStep::TenthMm); }
};

struct NumberCase {
    double value;
    const char* text;
};

TEST(DxfCoord, RoundsToTheTenthHalvesAwayFromZero) {
    const CncStepGuard step(CncStep::TenthMm);
    for (const NumberCase& c : {NumberCase{12.34, "12.3"}, {12.35, "12.4"}, {-12.35, "-12.4"}, {-0.04, "0"},
                                {-0.0, "0"}, {100, "100"}, {2.999, "3"}, {0.05, "0.1"}, {-0.05, "-0.1"}, {1e6, "1000000"}})
        EXPECT_EQ(dxf_coord(c.value), c.text) << c.value;
}

TEST(DxfCoord, FollowsTheHundredthStep) {
    const CncStepGuard step(CncStep::HundredthMm);
    for (const NumberCase& c : {NumberCase{12.345, "12.35"}, {0.5, "0.5"}, {-0.004, "0"}, {7, "7"}})
        EXPECT_EQ(dxf_coord(c.value), c.text) << c.value;
}

// The text as it was made by a decimal conversion of the rounded value: the
// reference of the text made from the integer number of steps.
std::string converted_coord(double value) {
    const double scale = cnc_step() == CncStep::HundredthMm ? 100 : 10;
    const double bias = std::signbit(value) ? -0.000001 : 0.000001;
    double rounded = std::round(value * scale + bias) / scale;
    if (!std::isfinite(rounded)) return rounded < 0 ? "-inf" : "inf";
    if (rounded == 0) rounded = 0;
    char buffer[400];
    std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 3).ptr);
    while (!text.empty() && text.back() == '0') text.pop_back();
    while (!text.empty() && text.back() == '.') text.pop_back();
    if (text.empty() || text == "-" || text == "-0") return "0";
    return text;
}

TEST(DxfCoord, SameTextAsADecimalConversionOfTheRoundedValue) {
    std::mt19937_64 random(7);
    std::vector<double> values{0.05, -0.05, 0.005, -0.005, 0.15, 2.675, 1e-300, -1e-300, 0.949999, 99.995,
                               999999999999.95, 1e12, -1e12, 9.99e12, 1e13, -1e13, 4.5e15, 1e18, 1e300};
    for (int i = 0; i < 20000; ++i) {
        // Coordinates of a few millimetres to a few metres, steps and their
        // halves, and numbers up to where the steps pass 10^13.
        const double magnitude = std::pow(10.0, static_cast<double>(random() % 16) - 2);
        const double value = (static_cast<double>(random() % 2000001) - 1000000.0) / 1000000.0 * magnitude;
        values.push_back(value);
        values.push_back(std::round(value * 200) / 200);
    }
    for (const CncStep step : {CncStep::TenthMm, CncStep::HundredthMm}) {
        const CncStepGuard guard(step);
        for (const double value : values) {
            ASSERT_EQ(dxf_coord(value), converted_coord(value)) << value;
            std::string appended = "x";
            append_dxf_coord(appended, value);
            ASSERT_EQ(appended, "x" + converted_coord(value)) << value;
        }
    }
}

// A machining coordinate that is not a number, or too large once scaled to
// the step, is written as it stands for the read-back check to refuse; the
// other numbers are written finite.
TEST(DxfNumbers, OnlyMachiningCoordinatesAreWrittenNonFinite) {
    struct Case {
        double value;
        const char* coord;
    };
    for (const Case& c : {Case{inf, "inf"}, {-inf, "-inf"}, {nan, "NaN"}, {1.7e308, "inf"}, {-1.7e308, "-inf"}}) {
        for (const CncStep step : {CncStep::TenthMm, CncStep::HundredthMm}) {
            const CncStepGuard guard(step);
            EXPECT_EQ(dxf_coord(c.value), c.coord) << c.value;
        }
        if (std::isfinite(c.value)) continue;
        EXPECT_EQ(dxf_coord_3d(c.value), "0");
        EXPECT_EQ(layer_number_text(c.value), "0.0");
    }
    EXPECT_EQ(dxf_bulge_text(nan), "0.00000000");
}

TEST(DxfCoord3d, KeepsFourDecimalsWhateverTheStep) {
    const CncStepGuard step(CncStep::TenthMm);
    for (const NumberCase& c : {NumberCase{1234.56789, "1234.5679"}, {-0.00004, "0"}, {2.5, "2.5"}, {-3, "-3"},
                                {0.00005, "0.0001"}, {100, "100"}, {-0.0, "0"}, {0, "0"}, {1e20, "100000000000000000000"},
                                {-1200.05, "-1200.05"}}) {
        EXPECT_EQ(dxf_coord_3d(c.value), c.text) << c.value;
        std::string appended = "10 ";
        append_dxf_coord_3d(appended, c.value);
        EXPECT_EQ(appended, "10 " + std::string(c.text)) << c.value;
    }
}

// Four decimals of to_chars' fixed notation, the zeros after the point and
// a point left alone dropped, "-0" written "0", for coordinates of every size.
TEST(DxfCoord3d, GivesTheFourDecimalsOfFixedNotation) {
    const auto reference = [](double value) {
        char buffer[400];
        char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4).ptr;
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
        const std::string text(buffer, end);
        return text == "-0" ? std::string("0") : text;
    };
    std::vector<double> values{0.03125, -0.03125, 0.00005, -0.00005, 0.00015, 2.5e-5, 1e-300, 999999999.99995,
                               1e9, -1e9 - 0.00005, 4503599627370496.5, 1e20};
    SampleStream samples(0x9E3779B97F4A7C15u);
    const auto next = [&samples] { return samples.next(); };
    for (int k = 0; k < 20000; ++k) {
        const double tie = static_cast<double>(next() % 4000001) / 2048.0 - 1000.0;  // exact ties at the fifth decimal
        const double room = static_cast<double>(next() % 20000001) / 1000.0 - 10000.0;
        for (const double v : {tie, room, room * 0.7071067811865476}) push_with_neighbours(values, v);
    }
    for (const double v : values) ASSERT_EQ(dxf_coord_3d(v), reference(v)) << v;
}

TEST(DxfBulgeAndLayerNumbers, FixedDecimals) {
    EXPECT_EQ(dxf_bulge_text(0.5), "0.50000000");
    EXPECT_EQ(dxf_bulge_text(-1), "-1.00000000");
    for (const NumberCase& c : {NumberCase{8, "8.0"}, {12.5, "12.5"}, {3.25, "3.25"}, {0, "0.0"}, {-0.0, "0.0"},
                                {19, "19.0"}, {0.25, "0.25"}})
        EXPECT_EQ(layer_number_text(c.value), c.text) << c.value;
}

TEST(DxfSafeName, TransliteratesAndReplaces) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"Côté", "Cote"}, {"Mélaminé blanc", "Melamine blanc"}, {"Œuvre ÆSSß", "OEuvre AESSss"},
                          {"a:b;c/d<e>f", "a_b_c_d_e_f"}, {"\"'*,=?\\`|", "_________"}, {"tab\there\x7F", "tab_here_"},
                          {"Ø×€ÿŸ", "_____"}, {"", "0"}, {"#[]{}~@$%&()+-._^!", "#[]{}~@$%&()+-._^!"}}) {
        EXPECT_EQ(dxf_safe_name(c.in), c.out) << c.in;
    }
    const std::string long_accented(200, 'a');
    EXPECT_EQ(dxf_safe_name(long_accented + std::string(100, 'b')).size(), 255u);
    // A two-letter spelling at the limit is cut too.
    EXPECT_EQ(dxf_safe_name(std::string(254, 'x') + "Æ"), std::string(254, 'x') + "A");
}

// Names asked in turn, more of them than the thread keeps made: each view is
// the safe name of the text asked, a safe text is given back itself.
TEST(DxfSafeName, TheViewIsTheSafeNameOfEachTextAsked) {
    std::vector<std::string> names{"", "0", "Plan", "a/b"};
    for (int k = 0; k < 12; ++k) names.push_back("Mélaminé " + std::to_string(k));
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Forwards, then backwards, then every third: hits and misses of the kept names.
            const std::string& name = names[round == 0 ? i : round == 1 ? names.size() - 1 - i : i * 3 % names.size()];
            EXPECT_EQ(safe_name_view(name), dxf_safe_name(name)) << name;
            EXPECT_EQ(safe_name_view(name), dxf_safe_name(name)) << name;
        }
    }
    const std::string plain = "Plan";
    EXPECT_EQ(safe_name_view(plain).data(), plain.data());
}

TEST(DxfFileSlug, OneUnderscorePerRunNoneAtTheEnds) {
    EXPECT_EQ(dxf_file_slug("Côté gauche (2)"), "Cote_gauche_2");
    EXPECT_EQ(dxf_file_slug("???"), "piece");
    EXPECT_EQ(dxf_file_slug(""), "0");
    EXPECT_EQ(dxf_file_slug("  Joue -- droite  "), "Joue_--_droite");
    EXPECT_EQ(dxf_file_slug("Chêne 19 mm"), "Chene_19_mm");
}

// Every place a byte above ASCII can take, in the eight-byte steps and in
// the bytes after them.
TEST(DxfPlainAscii, AnyByteAboveAsciiCounts) {
    EXPECT_TRUE(is_plain_ascii(""));
    for (std::size_t size : {1u, 7u, 8u, 9u, 16u, 23u}) {
        const std::string ascii(size, '\x7F');
        EXPECT_TRUE(is_plain_ascii(ascii)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string text = ascii;
            text[at] = '\x80';
            EXPECT_FALSE(is_plain_ascii(text)) << size << " " << at;
        }
    }
    EXPECT_FALSE(is_plain_ascii("Mélaminé"));
}

}  // namespace dxf_text_test
}  // namespace vq
