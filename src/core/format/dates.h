#pragma once
// Calendar dates read from the forms users type and written for a language.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vq {

// No check of the month's length is made (31 February is accepted).
struct CalendarDate {
    std::int64_t year = 0;
    std::uint32_t month = 1;  // 1 to 12
    std::uint32_t day = 1;    // 1 to 31

    bool operator==(const CalendarDate&) const = default;
};

// "2025-03-07" (year first), "07/03/2025" or "7.3.2025" (day first); white
// space around the text and around each number is ignored. None when the text
// is not such a date or its month or day is out of range.
std::optional<CalendarDate> parse_date(std::string_view text);

// The date `days` calendar days later in the proleptic Gregorian calendar
// (months and years carry over, leap years by the 4/100/400 rule); a day past
// the month's end counts on into the next month. None for a year beyond a
// billion either way.
std::optional<CalendarDate> add_days(const CalendarDate& date, std::int64_t days);

// Today's date, a UTC day of the system clock; a clock before 1970 counts
// as 1970-01-01.
CalendarDate utc_today();
// The same as year-month-day ("2026-03-14"), as file names carry it.
std::string today_iso_date();

// The date written for the current language: 2025-03-07 in English,
// 07.03.2025 in German, 07/03/2025 in the other languages.
std::string format_date(std::int64_t year, std::uint32_t month, std::uint32_t day);

// A stored date text as shown: month first (03/07/2025) for the United States
// market, else `format_date`; a text that is not a date comes back trimmed.
std::string format_date_text(std::string_view text, bool united_states);

}  // namespace vq
