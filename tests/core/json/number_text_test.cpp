#include "json/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace vq {
namespace number_text_test {

TEST(JsonNumberText, ShortestRoundTripInPlainOrScientificForm) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {100, "100.0"},
        {19, "19.0"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {0.25, "0.25"},
        {1.5e15, "1500000000000000.0"},
        {9999999999999998, "9999999999999998.0"},
        {1e16, "1e+16"},
        {1.5e16, "1.5e+16"},
        {18446744073709551616.0, "1.8446744073709552e+19"},
        {0.00001, "0.00001"},
        {0.000015, "0.000015"},
        {0.000001, "1e-6"},
        {1e-7, "1e-7"},
        {-1.25e-7, "-1.25e-7"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(json_f64_text(c.value), c.text) << c.text;
}


// The significant digits of a number's text (its mantissa without sign,
// point, leading or trailing zeros) and the exponent of its first digit.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits significant(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    int exponent = e == std::string_view::npos ? 0 : std::atoi(std::string(text.substr(e + 1)).c_str());
    const std::size_t point = mantissa.find('.');
    const int whole = static_cast<int>(point == std::string_view::npos ? mantissa.size() : point);
    std::string all;
    for (const char c : mantissa) {
        if (c != '.') all.push_back(c);
    }
    const std::size_t first = all.find_first_not_of('0');
    Digits found;
    found.exponent = exponent + whole - 1 - static_cast<int>(first);
    found.digits = all.substr(first);
    while (found.digits.size() > 1 && found.digits.back() == '0') found.digits.pop_back();
    return found;
}

// What the C library gives with `count` significant digits, correctly rounded.
template <class F>
std::string rounded_to(F value, int count) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, static_cast<double>(value));
    return buffer;
}

template <class F>
F read_back(const std::string& text) {
    if constexpr (sizeof(F) == 4) {
        return std::strtof(text.c_str(), nullptr);
    } else {
        return std::strtod(text.c_str(), nullptr);
    }
}

// Checks one finite, non-zero value against the C library: the text reads
// back to the same bits, has as few digits as any text that does, and those
// digits are the nearest ones; plain notation exactly for exponents in [low, high].
template <class F, class Bits>
::testing::AssertionResult is_shortest_layout(F value, const std::string& text, int low, int high) {
    Bits original;
    Bits again;
    const F back = read_back<F>(text);
    std::memcpy(&original, &value, sizeof value);
    std::memcpy(&again, &back, sizeof back);
    if (original != again) return ::testing::AssertionFailure() << text << " does not read back";
    const Digits ours = significant(text);
    const int count = static_cast<int>(ours.digits.size());
    const std::string nearest = rounded_to(value, count);
    if (significant(nearest).digits != ours.digits) {
        return ::testing::AssertionFailure() << text << " is not the nearest: " << nearest;
    }
    if (count > 1 && read_back<F>(rounded_to(value, count - 1)) == value) {
        return ::testing::AssertionFailure() << text << " is not the shortest";
    }
    const bool plain = text.find('e') == std::string::npos;
    if (plain != (ours.exponent >= low && ours.exponent <= high)) {
        return ::testing::AssertionFailure() << text << " has the wrong notation";
    }
    if (plain && text.find('.') == std::string::npos) return ::testing::AssertionFailure() << text << " has no point";
    return ::testing::AssertionSuccess();
}

// Random bit patterns reach every exponent, subnormals included; every other
// value is drawn around the plain range and its two borders instead.
TEST(JsonNumberTextRandom, AMillionDoublesAndFloatsAreShortestAndNearest) {
    std::mt19937_64 random(20240517);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> power(-9, 19);
    int checked = 0;
    while (checked < 1000000) {
        std::uint64_t bits = random();
        if (checked % 2 == 1) {
            const double near_plain = unit(random) * std::pow(10.0, power(random));
            std::memcpy(&bits, &near_plain, sizeof bits);
        }
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value) || value == 0) continue;
        ASSERT_TRUE((is_shortest_layout<double, std::uint64_t>(value, json_f64_text(value), -5, 15)));

        const auto float_bits = static_cast<std::uint32_t>(bits >> 32);
        float single;
        std::memcpy(&single, &float_bits, sizeof single);
        if (checked % 2 == 1) single = static_cast<float>(value);
        if (std::isfinite(single) && single != 0) {
            ASSERT_TRUE((is_shortest_layout<float, std::uint32_t>(single, json_f32_text(single), -6, 12)));
        }
        ++checked;
    }
}

// Values with a few decimals, the common case of lengths in mm, drawn up to
// and past the magnitude where neighbouring values lie closer than their
// last decimal, and a table of the borders.
TEST(JsonNumberTextRandom, FewDecimalsAreShortestAndNearest) {
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> decimals(0, 4);
    std::uniform_int_distribution<int> magnitude(0, 17);
    for (int i = 0; i < 200000; ++i) {
        const double scale = std::pow(10.0, decimals(random));
        const auto limit = static_cast<std::uint64_t>(std::pow(10.0, magnitude(random))) + 1;
        const auto units = static_cast<double>(random() % limit);
        for (const double value : {units / scale, -units / scale}) {
            if (value == 0) continue;
            ASSERT_TRUE((is_shortest_layout<double, std::uint64_t>(value, json_f64_text(value), -5, 15)));
            const auto single = static_cast<float>(value);
            if (std::isfinite(single) && single != 0) {
                ASSERT_TRUE((is_shortest_layout<float, std::uint32_t>(single, json_f32_text(single), -6, 12)));
            }
        }
    }
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.001, "0.001"},
        {0.0015, "0.0015"},
        {321.5, "321.5"},
        {-0.25, "-0.25"},
        {1e3, "1000.0"},
        {2251799813685247.0, "2251799813685247.0"},  // 2^51 - 1, whole
        {225179981368524.7, "225179981368524.7"},    // near 2^51 / 10
        {4503599627370495.5, "4503599627370495.5"},  // 2^52 - 0.5: the last value with a half
    };
    for (const Case& c : cases) EXPECT_EQ(json_f64_text(c.value), c.text) << c.text;
}

}  // namespace number_text_test
}  // namespace vq
