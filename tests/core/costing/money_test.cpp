/*
 * Checks the arithmetic and wording of money: halves rounded to the even cent, sums that saturate,
 * and text whose separators, symbols and plurals follow the currency and the language. An amount
 * starts as a double, is rounded to an integer count of cents, and can be written from either
 * form. Formatting reads the calling thread's language, so tests whose text depends on it hold a
 * ThreadLanguage while they call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "../no_break_space.h"
#include "costing/money.h"
#include "format/language.h"

namespace money_test {

using vq::Currency;
using vq::Language;
using vq::test::nbsp;

// Sets the calling thread's language for the life of the object.
struct ThreadLanguage {
    explicit ThreadLanguage(Language l) { vq::set_language_override(static_cast<std::uint8_t>(l)); }
    // Clears the override instead of restoring an earlier one, so an outer object's language is
    // lost once a nested one ends.
    ~ThreadLanguage() { vq::set_language_override(vq::no_language_override); }
};

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(MoneyFormatAmount, SeparatorsFollowTheLanguage) {
    struct Case {
        double amount;
        Language language;
        const char* text;  // "_" is the no-break space
    };
    // A value that rounds to zero loses its sign: -0.004 reads 0.00. Infinite and not-a-number
    // amounts are written as zero.
    const Case cases[] = {
        {1234567.891, Language::French, "1_234_567,89"},
        {1234567.891, Language::English, "1,234,567.89"},
        {1234567.891, Language::German, "1.234.567,89"},
        {1000, Language::French, "1_000,00"},
        {999, Language::Portuguese, "999,00"},
        {-1234.5, Language::English, "-1,234.50"},
        {-0.004, Language::English, "0.00"},
        {-0.0, Language::Spanish, "0,00"},
        {inf, Language::French, "0,00"},
        {nan, Language::French, "0,00"},
        {123.45, Language::Italian, "123,45"},
    };
    for (const Case& c : cases) {
        ThreadLanguage language(c.language);
        EXPECT_EQ(vq::format_amount(c.amount), nbsp(c.text)) << c.amount << " in language " << int(c.language);
    }
}

TEST(MoneyFormatAmount, CentsAreWrittenExactly) {
    ThreadLanguage language(Language::English);
    // 2.675 is held as 2.67499999…: its decimal text is 2.67, yet it costs 268
    // cents; written from the cents it reads 2.68 wherever it is shown.
    EXPECT_EQ(vq::format_amount(2.675), "2.67");
    EXPECT_EQ(vq::format_cents(vq::round_cents(2.675)), "2.68");
    EXPECT_EQ(vq::format_cents(-123456789), "-1,234,567.89");
    // The whole part is 0 here, so the sign can't come from it and has to be written separately.
    EXPECT_EQ(vq::format_cents(-5), "-0.05");
    // This value has no positive counterpart in 64 bits, so simply negating it to print the digits
    // would overflow.
    EXPECT_EQ(vq::format_cents(std::numeric_limits<std::int64_t>::min()), "-92,233,720,368,547,758.08");
}

TEST(MoneyFormatMoney, SymbolInItsPlace) {
    struct Case {
        Currency currency;
        Language language;
        const char* text;
    };
    // The currency sets the symbol and its side, the language the separators: pounds in French
    // keep £ in front but take the no-break space and the comma.
    const Case cases[] = {
        {Currency::Eur, Language::French, "1_234,50 €"},   {Currency::Usd, Language::English, "$1,234.50"},
        {Currency::Chf, Language::German, "1.234,50 CHF"}, {Currency::Gbp, Language::French, "£1_234,50"},
        {Currency::Cad, Language::English, "C$1,234.50"},  {Currency::Aud, Language::English, "A$1,234.50"},
    };
    for (const Case& c : cases) {
        ThreadLanguage language(c.language);
        EXPECT_EQ(vq::format_money(c.currency, 1234.5), nbsp(c.text));
        EXPECT_EQ(vq::format_money_cents(c.currency, 123450), nbsp(c.text));
    }
}

TEST(MoneyIndicativeRates, UnitsPerEuro) {
    const std::pair<Currency, double> cases[] = {{Currency::Eur, 1.0}, {Currency::Usd, 1.1},  {Currency::Gbp, 0.85},
                                                 {Currency::Cad, 1.5}, {Currency::Aud, 1.65}, {Currency::Chf, 0.95}};
    for (const auto& [currency, rate] : cases) EXPECT_EQ(vq::indicative_rate(currency), rate);
}

TEST(MoneyRoundCents, HalvesGoToTheEvenCent) {
    struct Case {
        double amount;
        std::int64_t cents;
    };
    // In cents, 12.5 goes down to 12 and 13.5 up to 14, both even; 36.9 is no half and goes to 37.
    // Beyond the 64-bit range the result stops at the nearest limit.
    const Case cases[] = {
        {0.125, 12},
        {0.135, 14},
        {-0.125, -12},
        {2.675, 268},
        {12.345, 1234},
        {1.005, 100},
        {0.123 * 3, 37},
        {inf, 0},
        {nan, 0},
        {1e300, std::numeric_limits<std::int64_t>::max()},
        {-1e300, std::numeric_limits<std::int64_t>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(vq::round_cents(c.amount), c.cents) << c.amount;
}

// Only what lies on a half, give or take its last digits, is a half: a large
// amount keeps its odd cent, and one just off a half goes to the nearest.
TEST(MoneyRoundCents, LargeAmountsAreHalvesOnlyOnAHalf) {
    struct Case {
        double amount;
        std::int64_t cents;
    };
    // 3204.9252 is 320492.52 cents: a tolerance growing too fast with the amount would take it for
    // a half and give the even 320492. 50000.015 is a half, 5000001.5, and goes up to 5000002.
    const Case cases[] = {
        {123456.79, 12345679},
        {60000.01, 6000001},
        {3204.9252, 320493},  // a 33.3 % deposit of 9,624.4 units
        {1000.1249, 100012},
        {1000.1251, 100013},
        {1000.125, 100012},  // true halves still go to the even cent
        {50000.015, 5000002},
        {9999.995, 1000000},
        {-60000.01, -6000001},
    };
    for (const Case& c : cases) EXPECT_EQ(vq::round_cents(c.amount), c.cents) << c.amount;
}

TEST(MoneyRoundCents, SumsSaturate) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(vq::add_cents(max - 1, 5), max);
    EXPECT_EQ(vq::add_cents(min + 1, -5), min);
    EXPECT_EQ(vq::sub_cents(min, 1), min);
    // 0 minus the minimum is one more than the maximum can hold, so it stops at the maximum.
    EXPECT_EQ(vq::sub_cents(0, min), max);
    EXPECT_EQ(vq::add_cents(40, -2), 38);
}

TEST(MoneyCostLine, AmountInWholeCents) {
    struct Case {
        double unit_price;
        std::int64_t cents;
    };
    // Quantity 3: 37.5 cents is halfway and goes to 38; 34.5 to 34; 36.9 to 37.
    const Case cases[] = {{0.125, 38}, {0.115, 34}, {0.123, 37}, {-0.125, -38}, {inf, 0}};
    // The product is rounded, not the unit price: 0.125 rounded first would be 12 cents and give
    // 36 for three. The amount in units must equal the cents divided by 100, so the two agree.
    for (const Case& c : cases) {
        const vq::CostLine line = vq::make_cost_line("Vis", 3, "u", c.unit_price);
        EXPECT_EQ(line.amount_cents, c.cents) << c.unit_price;
        EXPECT_EQ(line.amount, static_cast<double>(c.cents) / 100);
        EXPECT_TRUE(line.detail.empty());
        EXPECT_EQ(line.unit, "u");
    }
}

TEST(MoneyCostLine, LabelIsTranslated) {
    ThreadLanguage language(Language::English);
    EXPECT_EQ(vq::make_cost_line("Clip de plinthe", 1, "u", 1).label, "Plinth clip");
}

TEST(MoneyPluralText, ZeroIsSingularOnlyInFrenchAndPortuguese) {
    const std::string values[] = {"2800", "2070"};
    // The first {} takes the count and the others the values in order.
    const char* singular = "{} panneau {} × {} acheté";
    const char* plural = "{} panneaux {} × {} achetés";
    EXPECT_EQ(vq::plural_text(Language::French, singular, plural, 0, values), "0 panneau 2800 × 2070 acheté");
    EXPECT_EQ(vq::plural_text(Language::French, singular, plural, 1, values), "1 panneau 2800 × 2070 acheté");
    EXPECT_EQ(vq::plural_text(Language::French, singular, plural, 2, values), "2 panneaux 2800 × 2070 achetés");
    const char* one = "{} correction appliquée.";
    const char* many = "{} corrections appliquées.";
    // Passing one template in both places gives the text of that form whatever the count, so the
    // form chosen is checked without spelling out its translation.
    EXPECT_EQ(vq::plural_text(Language::Portuguese, one, many, 0, {}),
              vq::plural_text(Language::Portuguese, one, one, 0, {}));
    EXPECT_EQ(vq::plural_text(Language::English, one, many, 0, {}),
              vq::plural_text(Language::English, many, many, 0, {}));
    // One takes the singular, so its text must differ from the plural's; were both forms
    // translated alike, the English equality above would prove nothing.
    EXPECT_NE(vq::plural_text(Language::English, one, many, 1, {}),
              vq::plural_text(Language::English, many, many, 1, {}));
    EXPECT_EQ(vq::plural_text(Language::French, one, many, 12345, {}), "12345 corrections appliquées.");
}

TEST(MoneyLabelledLine, BlankValuesWriteNothing) {
    std::vector<std::string> lines;
    vq::push_labelled_line(lines, "Tél. {}", "  ");
    // No-break spaces and tabs count as blank too, not just plain spaces.
    vq::push_labelled_line(lines, "Tél. {}", "\u00a0\t");
    EXPECT_TRUE(lines.empty());
    vq::push_labelled_line(lines, "Tél. {}", "  123 ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Tél. 123");
}

}  // namespace money_test
