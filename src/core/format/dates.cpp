/*
 * Reads typed dates into year, month and day, moves them by a number of days and writes them in
 * the order a language uses. Moving a date goes through a serial day count and back, so no table
 * of month lengths is needed. Written dates follow the language in force on the calling thread,
 * read at each call. Stored text is parsed again each time it is shown.
 */
#include "dates.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <vector>

#include "format/language.h"
#include "format/text_ops.h"
#include "format/unicode.h"

namespace vq {

namespace {
// Takes the sign off by hand because std::from_chars refuses a leading "+". A lone sign, a space
// between digits or a value beyond 64 bits gives none.
std::optional<std::int64_t> read_integer(std::string_view text) {
    text = trim_white_space(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // Read with the sign so that the most negative value still fits.
    std::string signed_text = negative ? "-" : "";
    signed_text.append(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(signed_text.data(), signed_text.data() + signed_text.size(), value);
    if (error != std::errc() || end != signed_text.data() + signed_text.size()) return std::nullopt;
    return value;
}

// Two is the least width, not a cut: 123 stays "123", and the buffer has room for any 32-bit
// value.
std::string two_digits(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02u", value);
    return buffer;
}
}  // namespace

std::optional<CalendarDate> parse_date(std::string_view text) {
    text = trim_white_space(text);
    char separator = 0;
    // One separator is chosen for the whole text, so a mix such as "7.3-2025" is refused: split at
    // "-", its piece "7.3" is not an integer.
    if (text.find('-') != std::string_view::npos)
        separator = '-';
    else if (text.find('.') != std::string_view::npos)
        separator = '.';
    else if (text.find('/') != std::string_view::npos)
        separator = '/';
    else
        return std::nullopt;
    std::vector<std::int64_t> numbers;
    for (std::string_view piece : split_text(text, std::string_view(&separator, 1))) {
        const std::optional<std::int64_t> number = read_integer(piece);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    if (numbers.size() != 3) return std::nullopt;
    const bool year_first = separator == '-';
    const std::int64_t year = year_first ? numbers[0] : numbers[2];
    const std::int64_t month = numbers[1];
    const std::int64_t day = year_first ? numbers[2] : numbers[0];
    // Checked before the casts to 32 bits, which could wrap a huge number into range. The year is
    // kept as typed: "7.3.25" is the year 25.
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    return CalendarDate{year, static_cast<std::uint32_t>(month), static_cast<std::uint32_t>(day)};
}

std::optional<CalendarDate> add_days(const CalendarDate& date, std::int64_t days) {
    constexpr std::int64_t year_limit = 1'000'000'000;
    // These bounds keep the products and sums below well inside 64 bits.
    if (date.year > year_limit || date.year < -year_limit || days > 365 * year_limit || days < -365 * year_limit)
        return std::nullopt;
    // Days from 1970-01-01, counting years from March so that the leap day
    // ends the year.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Division in C++ truncates toward zero, so negative years are shifted first to round down:
    // year -1 falls in era -1 as year 399, never as a negative year of its era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t year_of_era = y - era * 400;
    const std::int64_t month_from_march = date.month > 2 ? date.month - 3 : date.month + 9;
    // The fraction counts the days before a month when March is month 0: 0 for March, 155 / 5 = 31
    // for April, 308 / 5 = 61 for May.
    const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 2024-02-28 the year counts as 2023, giving era 5, day of year 364 and day of era 8764.
    const std::int64_t serial = era * 146097 + day_of_era - 719468 + days;

    const std::int64_t z = serial + 719468;
    const std::int64_t out_era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - out_era * 146097;
    // Takes the leap days out before dividing by 365. Two days after 2024-02-28 is day 8766 of the
    // era: (8766 - 6) / 365 = 24, which leaves day of year 0, so 2024-03-01.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto day = static_cast<std::uint32_t>(doy - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<std::uint32_t>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close a year counted from March, hence the one added to reach their
    // calendar year.
    return CalendarDate{yoe + out_era * 400 + (month <= 2 ? 1 : 0), month, day};
}

CalendarDate utc_today() {
    auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    if (days.time_since_epoch().count() < 0) days = std::chrono::sys_days{};
    const std::chrono::year_month_day date{days};
    return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())};
}

std::string today_iso_date() {
    const CalendarDate date = utc_today();
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(date.year), date.month, date.day);
    return text;
}

std::string format_date(std::int64_t year, std::uint32_t month, std::uint32_t day) {
    switch (current_language()) {
        case Language::English: {
            char buffer[48];
            // At least four digits, the sign (if any) in front of the padding.
            const unsigned long long magnitude =
                year < 0 ? 0ULL - static_cast<unsigned long long>(year) : static_cast<unsigned long long>(year);
            // Negated as unsigned, the magnitude is right even for the lowest 64-bit year; year -5
            // is written "-0005".
            std::snprintf(buffer, sizeof buffer, "%s%04llu", year < 0 ? "-" : "", magnitude);
            return std::string(buffer) + "-" + two_digits(month) + "-" + two_digits(day);
        }
        case Language::German:
            return two_digits(day) + "." + two_digits(month) + "." + std::to_string(year);
        default:
            return two_digits(day) + "/" + two_digits(month) + "/" + std::to_string(year);
    }
}

std::string format_date_text(std::string_view text, bool united_states) {
    const std::optional<CalendarDate> date = parse_date(text);
    if (!date) return std::string(trim_white_space(text));
    // The market outranks the language: even with German in force, the month comes first and
    // slashes are used.
    if (united_states) return two_digits(date->month) + "/" + two_digits(date->day) + "/" + std::to_string(date->year);
    return format_date(date->year, date->month, date->day);
}

}  // namespace vq
