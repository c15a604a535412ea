#include "format/number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>
#include <string>

#include "format/language.h"
#include "format/plain_digits.h"
#include "core/format/sample_values.h"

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
        {1e19, "10_000_000_000_000_000_000", "10_000_000_000_000_000_000"},
        {1e20, "100_000_000_000_000_000_000", "100_000_000_000_000_000_000"},
        {1e21, "1_000_000_000_000_000_000_000", "1_000_000_000_000_000_000_000"},
        {-1e19, "-10_000_000_000_000_000_000", "-10_000_000_000_000_000_000"},
        // 2^64 - 1 is the double 2^64: its exact digits, not its shortest ones padded with zeros.
        {18446744073709551615.0, "18_446_744_073_709_551_616", "18_446_744_073_709_551_616"},
        {-9223372036854775808.0, "-9_223_372_036_854_775_808", "-9_223_372_036_854_775_808"},
        {9223372036854775808.0, "9_223_372_036_854_775_808", "9_223_372_036_854_775_808"},
        {9007199254740993.0, "9_007_199_254_740_992", "9_007_199_254_740_992"},  // 2^53 + 1 is 2^53
        {0.00005, "0", "0"},
        {inf, "inf", "inf"},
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

// Whole values beyond the 64-bit integers are written with the exact digits
// of the double, grouped like any other.
TEST(FormatNumber, ValuesBeyondTheIntegersKeepTheirDigits) {
    LanguageOverride french(Language::French);
    const std::string hundred_digits = format_number(1e300);
    EXPECT_TRUE(hundred_digits.starts_with(nbsp("1_000_000_000_000_000_052_504_760_255_204_420_248_704")));
    EXPECT_EQ(hundred_digits.size(), 301 + 100 * std::string("\u00a0").size());
    // No overflow on the way to hundredths.
    EXPECT_TRUE(format_number(-2e306).starts_with(nbsp("-2_000_000_000_000_000_034_432_129")));
    EXPECT_EQ(format_number(std::numeric_limits<double>::max()).size(),
              309 + 102 * std::string("\u00a0").size());
}

// Beside the bound it crosses, a value shows the decimals that tell it from
// the bound; otherwise it reads as `format_number` writes it.
TEST(FormatNumber, BesideABoundAValueShowsTheDecimalsThatSetItApart) {
    const struct {
        double value, bound;
        const char* french;
        const char* english;
    } cases[] = {
        {6000.001, 6000, "6_000,001", "6_000.001"},
        {6000.0004, 6000, "6_000,0004", "6_000.0004"},
        {99.9996, 100, "99,9996", "99.9996"},
        {6000.5, 6000, "6_000,5", "6_000.5"},
        {6000, 6000, "6_000", "6_000"},
        {7000, 6000, "7_000", "7_000"},
        {std::nextafter(6000.0, 7000.0), 6000, "6_000,000000000001", "6_000.000000000001"},
        {std::numeric_limits<double>::infinity(), 6000, "inf", "inf"},
    };
    for (const auto& c : cases) {
        {
            LanguageOverride french(Language::French);
            EXPECT_EQ(format_number_beside(c.value, c.bound), nbsp(c.french)) << c.value;
        }
        LanguageOverride english(Language::English);
        EXPECT_EQ(format_number_beside(c.value, c.bound), nbsp(c.english)) << c.value;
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

// Counts of tenths and hundredths give the digits of the count with the
// point put in and the zeros after it dropped, as a plain division and a
// zero-padded remainder write them, from 0 up to the largest count.
TEST(CountedDecimals, TheCountsDigitsWithThePointPutIn) {
    const auto reference = [](bool negative, std::uint64_t count, unsigned decimals) {
        std::uint64_t per_unit = 1;
        for (unsigned d = 0; d < decimals; ++d) per_unit *= 10;
        char text[64];
        std::snprintf(text, sizeof text, "%s%" PRIu64, negative ? "-" : "", count / per_unit);
        std::string out = text;
        if (count % per_unit != 0) {
            std::snprintf(text, sizeof text, ".%0*" PRIu64, static_cast<int>(decimals), count % per_unit);
            std::string fraction = text;
            while (fraction.back() == '0') fraction.pop_back();
            out += fraction;
        }
        return out;
    };
    std::vector<std::uint64_t> counts{0, 1, 9, 10, 11, 99, 100, 101, 109, 110, 1000, 1005, 123456789, 1234567890123,
                                      std::numeric_limits<std::uint64_t>::max()};
    SampleStream samples(88172645463325252u);
    for (std::uint64_t k = 1; k <= 2000; ++k) counts.push_back(samples.next() >> (k % 64));
    // Every whole part below a thousand, and the first ones above, with each
    // kind of fraction: the counts a page's coordinates make most.
    for (std::uint64_t count = 0; count <= 10'020'000; count += count < 120'000 ? 1 : 9973) counts.push_back(count);
    for (const std::uint64_t count : counts) {
        for (const unsigned decimals : {0u, 1u, 2u, 3u, 4u}) {
            for (const bool negative : {false, true}) {
                std::string out = "x";
                append_counted_decimals(out, negative, count, decimals);
                EXPECT_EQ(out, "x" + reference(negative, count, decimals)) << count << " " << decimals;
            }
        }
    }
    std::string out;
    append_counted_decimals(out, false, 1230, 2);
    append_counted_decimals(out, true, 5, 1);
    EXPECT_EQ(out, "12.3-0.5");
}


// The count of 10^-decimals is the one printf's "%.Nf" prints for the value's
// magnitude, ties of the binary value going to the even count, up to the
// limit; beyond it, and for values that are not finite, there is none.
TEST(ExactDecimalCount, CountsWhatPrintfPrints) {
    const auto printed = [](double value, unsigned decimals) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(decimals), std::fabs(value));
        std::uint64_t count = 0;
        for (const char* c = text; *c != 0; ++c)
            if (*c != '.') count = count * 10 + static_cast<std::uint64_t>(*c - '0');
        return count;
    };
    std::vector<double> values{0.0, -0.0, 0.5, 2.5, 3.5, 0.03125, -0.03125, 0.00005, 1e-300, 5e-324, 0.125, -1200.05,
                               999999999.99995, std::nextafter(1e9, 0.0)};
    SampleStream samples(0x2545F4914F6CDD1Du);
    const auto next = [&samples] { return samples.next(); };
    for (int k = 0; k < 20000; ++k) {
        // Exact binary ties at every precision: multiples of 2^-6 and 2^-11.
        const double tie = static_cast<double>(next() % 4000001) / 64.0 - 31250.0;
        const double fine = static_cast<double>(next() % 2000001) / 2048.0 - 500.0;
        const double unit = static_cast<double>(next() % 200000001) / 100000.0 - 1000.0;
        for (const double v : {tie, fine, unit}) push_with_neighbours(values, v);
        values.push_back(static_cast<double>(next() >> 34) / 1e1);             // up to a thousand million
        values.push_back(std::ldexp(static_cast<double>(next() >> 11), -80));  // small magnitudes
    }
    for (const double v : values) {
        for (const unsigned decimals : {0u, 1u, 2u, 3u, 4u}) {
            const std::optional<std::uint64_t> count = exact_decimal_count(v, decimals);
            ASSERT_TRUE(count.has_value()) << v;
            ASSERT_EQ(*count, printed(v, decimals)) << v << " " << decimals;
        }
    }
    for (const double v : {1e9, -1e9, 1e15, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(exact_decimal_count(v, 2).has_value()) << v;
    }
    EXPECT_FALSE(exact_decimal_count(1.5, 5).has_value());
}


// A short decimal reads as the general decimal reading reads it, to the
// bit; any other text is left to that reading.
TEST(ReadShortDecimal, ReadsAsTheGeneralReadingOrNotAtAll) {
    std::vector<std::string> texts{"0", "-0", "0.0", "300", "-12.5", "0.0001", "0.1", "0.3", "2.675", "999999999999999",
                                   "-99999999999999.9", "0.00000000000001", "007.50", "900719925474.099"};
    SampleStream samples(0x9E3779B97F4A7C15u);
    for (int k = 0; k < 50000; ++k) {
        const std::uint64_t x = samples.next();
        const int digits = 1 + static_cast<int>(x % 15);
        std::string text = (x >> 8) % 2 == 0 ? "-" : "";
        std::string number = std::to_string(x >> 12).substr(0, static_cast<std::size_t>(digits));
        const std::size_t point = (x >> 20) % number.size();
        if (point > 0) number.insert(point, ".");
        texts.push_back(text + number);
    }
    for (const std::string& text : texts) {
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const std::optional<double> read = read_short_decimal(text);
        ASSERT_TRUE(read.has_value()) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(expected)) << text;
    }
    for (const char* other : {"", "-", "12.", ".5", "-.5", "1e5", "+1", "1.2.3", " 1", "1 ", "0x10", "inf", "NaN",
                              "1234567890123456", "0.1234567890123456", "1,5"}) {
        EXPECT_FALSE(read_short_decimal(other).has_value()) << other;
    }
}

}  // namespace
}  // namespace vq
