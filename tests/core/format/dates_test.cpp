/*
 * Covers dates from typed text to display and day arithmetic. Parsing yields a CalendarDate or
 * nothing, and it may yield a day that its month does not have; add_days turns such a day into a
 * real one. Display depends on the language in force, set here through LanguageOverride, unless
 * the United States form is asked for.
 */
#include "format/dates.h"

#include <gtest/gtest.h>

#include "format/language.h"

namespace vq {
namespace dates_test {

// Dashes mean year first; slashes and dots mean day first. Spaces around a piece and a leading
// plus are accepted. Months above 12, days outside 1 to 31, and years too large for a signed
// 64-bit integer are refused, while the largest such integer itself passes.
TEST(ParseDate, FormsAndRefusals) {
    const CalendarDate march7{2025, 3, 7};
    struct Case {
        const char* text;
        std::optional<CalendarDate> expected;
    };
    const Case cases[] = {
        {"2025-03-07", march7},
        {"07/03/2025", march7},
        {"7.3.2025", march7},
        {" 7 / 3 / 2025 ", march7},
        {"+2025-3-7", march7},
        {"2025-02-31", CalendarDate{2025, 2, 31}},  // the month's length is not checked
        {"2025-13-01", std::nullopt},
        {"32/01/2025", std::nullopt},
        {"0/01/2025", std::nullopt},
        {"2025-03", std::nullopt},
        {"07/03/2025/1", std::nullopt},
        {"7-mars-2025", std::nullopt},
        {"-5-1-1", std::nullopt},  // the first piece is empty
        {"2025 03 07", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999-1-1", std::nullopt},
        {"1/1/+9223372036854775807", CalendarDate{INT64_MAX, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_date(c.text), c.expected) << c.text;
}

// English pads the year to four digits after any sign, so -5 becomes "-0005"; the French form
// leaves year 5 as "5". Day and month have two digits in every language.
TEST(FormatDate, ByLanguage) {
    struct Case {
        Language language;
        std::int64_t year;
        const char* expected;
    };
    const Case cases[] = {
        {Language::English, 2025, "2025-03-07"}, {Language::German, 2025, "07.03.2025"},
        {Language::French, 2025, "07/03/2025"},  {Language::Spanish, 2025, "07/03/2025"},
        {Language::Italian, 2025, "07/03/2025"}, {Language::Portuguese, 2025, "07/03/2025"},
        {Language::English, 5, "0005-03-07"},    {Language::French, 5, "07/03/5"},
        {Language::English, -5, "-0005-03-07"},  {Language::English, 12345, "12345-03-07"},
    };
    for (const Case& c : cases) {
        LanguageOverride language(c.language);
        EXPECT_EQ(format_date(c.year, 3, 7), c.expected);
    }
}

// The flag puts the month first whatever the language. Text that is not a date comes back trimmed
// but otherwise unchanged.
TEST(FormatDateText, UnitedStatesFormAndPlainTexts) {
    for (Language language : {Language::French, Language::English, Language::German}) {
        LanguageOverride l(language);
        EXPECT_EQ(format_date_text("2025-03-07", true), "03/07/2025");
        EXPECT_EQ(format_date_text("  fin mars  ", false), "fin mars");
    }
    {
        LanguageOverride french(Language::French);
        EXPECT_EQ(format_date_text("2025-03-07", false), "07/03/2025");
    }
    LanguageOverride english(Language::English);
    EXPECT_EQ(format_date_text(" 7.3.2025 ", false), "2025-03-07");
}

// From 31 January 2024, 29 days reach 29 February and the 30th reaches 1 March. 2100 is not a leap
// year but 2000 is, and year 0 follows year -1. Adding 0 to 31 February 2025 gives 3 March, three
// days past the 28th. A century from 2025 is 36500 days plus 24 leap days, as 2100 has none.
TEST(AddDays, CarriesOverMonthsYearsAndLeapDays) {
    struct Case {
        CalendarDate from;
        std::int64_t days;
        CalendarDate to;
    };
    const Case cases[] = {
        {{2024, 1, 31}, 30, {2024, 3, 1}},   {{2100, 2, 28}, 1, {2100, 3, 1}},  {{2000, 2, 28}, 1, {2000, 2, 29}},
        {{2024, 12, 31}, 1, {2025, 1, 1}},   {{2025, 3, 7}, 0, {2025, 3, 7}},   {{2025, 3, 1}, -1, {2025, 2, 28}},
        {{2025, 2, 31}, 0, {2025, 3, 3}},    {{-1, 12, 31}, 1, {0, 1, 1}},      {{2025, 1, 1}, 36524, {2125, 1, 1}},
    };
    for (const Case& c : cases) {
        const auto to = add_days(c.from, c.days);
        // Stops the test here when there is no date, since the next line dereferences it.
        ASSERT_TRUE(to.has_value());
        EXPECT_EQ(*to, c.to) << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.days;
    }
    // The year fits its 64-bit field, yet it is beyond what add_days handles, so the result is
    // empty.
    EXPECT_FALSE(add_days({4'000'000'000, 1, 1}, 1).has_value());
}

}  // namespace
}  // namespace vq
