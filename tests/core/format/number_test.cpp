#include "format/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "format/language.h"

namespace vq {
namespace number_test {

// "_" in the expectations stands for the no-break space between digit groups.
std::string nbsp(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '_') out += "\u00a0";
        else out += c;
    }
    return out;
}

struct NumberCase {
    double value;
    const char* other_languages;
    const char* english;
};

TEST(FormatNumber, RoundsGroupsAndMarksTheDecimals) {
    const double inf = std::numeric_limits<double>::infinity();
    const NumberCase cases[] = {
        {12.5, "12,5", "12.5"},
        {123, "123", "123"},
        {1234.5, "1_234,5", "1_234.5"},
        {1500, "1_500", "1_500"},
        {100000, "100_000", "100_000"},
        {1234567.891, "1_234_567,89", "1_234_567.89"},
        {-1234.5, "-1_234,5", "-1_234.5"},
        {0.1 + 0.2, "0,3", "0.3"},
        {999.999, "1_000", "1_000"},
        {0.125, "0,13", "0.13"},
        {-0.125, "-0,13", "-0.13"},
        {2.675, "2,68", "2.68"},
        {1.005, "1", "1"},
        {0.145, "0,14", "0.14"},
        {0.005, "0,01", "0.01"},
        {-0.004, "0", "0"},
        {-0.0, "0", "0"},
        {1e21, "9_223_372_036_854_775_807", "9_223_372_036_854_775_807"},
        {-1e19, "-9_223_372_036_854_775_808", "-9_223_372_036_854_775_808"},
        {inf, "inf", "inf"},
        {2e306, "inf", "inf"},
        {-inf, "-inf", "-inf"},
        {std::nan(""), "NaN", "NaN"},
        {-std::nan(""), "NaN", "NaN"},
    };
    for (const NumberCase& c : cases) {
        {
            LanguageOverride french(Language::French);
            EXPECT_EQ(format_number(c.value), nbsp(c.other_languages)) << c.value;
        }
        {
            LanguageOverride german(Language::German);
            EXPECT_EQ(format_number(c.value), nbsp(c.other_languages)) << c.value;
        }
        LanguageOverride english(Language::English);
        EXPECT_EQ(format_number(c.value), nbsp(c.english)) << c.value;
    }
}

struct TextCase {
    const char* text;
    const char* other_languages;
    const char* english;
};

TEST(LocaliseNumberText, GroupsTheIntegerPartAndReplacesThePoint) {
    const TextCase cases[] = {
        {"", "", ""},
        {"-", "-", "-"},
        {"--5", "--5", "--5"},
        {"12.", "12,", "12."},
        {".5", ",5", ".5"},
        {"1.2.3", "1,2.3", "1.2.3"},
        {"1234.", "1_234,", "1_234."},
        {"123456", "123_456", "123_456"},
        {"1234567", "1_234_567", "1_234_567"},
        {"-1234567.25", "-1_234_567,25", "-1_234_567.25"},
        {"inf", "inf", "inf"},
        {"-inf", "-inf", "-inf"},
        {"NaN", "NaN", "NaN"},
    };
    for (const TextCase& c : cases) {
        {
            LanguageOverride italian(Language::Italian);
            EXPECT_EQ(localise_number_text(c.text), nbsp(c.other_languages)) << c.text;
        }
        LanguageOverride english(Language::English);
        EXPECT_EQ(localise_number_text(c.text), nbsp(c.english)) << c.text;
    }
}

}  // namespace
}  // namespace vq
