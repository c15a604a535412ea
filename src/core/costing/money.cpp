/*
 * Turns amounts into saturated whole cents and writes them as text for the current language. Both
 * number formatters split a magnitude into whole digits and two decimals and hand these to one
 * localising step; the money variants then put the currency symbol beside the result. Priced lines
 * are rounded to cents first and their double amount is derived back from the cents, so that the
 * two agree. Separators follow the current language, while counted texts take their language from
 * the caller.
 */
#include "costing/money.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "format/unicode.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/library_prices.h"
#include "materials/library_updates.h"

namespace vq {

namespace {

constexpr std::int64_t money_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t money_min = std::numeric_limits<std::int64_t>::min();

// The views refer to string literals, so they stay valid after the function returns.
struct AmountSeparators {
    std::string_view decimal;
    std::string_view thousands;
};

AmountSeparators amount_separators(Language language) {
    switch (language) {
        case Language::English:
            return {".", ","};
        case Language::Spanish:
        case Language::German:
        case Language::Italian:
            return {",", "."};
        case Language::French:
        case Language::Portuguese:
            break;
    }
    // French and Portuguese end here. The no-break space keeps a number from being split where a
    // line wraps.
    return {",", "\u00A0"};
}

// Whole digits and two decimals of a magnitude, written with the current
// language's separators, a minus first when asked.
std::string localise_amount(bool negative, std::string_view whole, std::string_view decimals) {
    const AmountSeparators sep = amount_separators(current_language());
    std::string out;
    if (negative) out += '-';
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes before a digit when the digits left, this one included, are a multiple
        // of three: "1234567" gets one at i = 1 (6 left) and at i = 4 (3 left). The test on i
        // keeps "123" from starting with one.
        if (i > 0 && (whole.size() - i) % 3 == 0) out += sep.thousands;
        out += whole[i];
    }
    out += sep.decimal;
    out += decimals;
    return out;
}

std::string with_currency_symbol(Currency currency, std::string amount) {
    const std::string_view symbol = currency_symbol(currency);
    if (currency == Currency::Eur || currency == Currency::Chf) return amount + " " + std::string(symbol);
    return std::string(symbol) + amount;
}

}  // namespace

std::int64_t round_cents(double amount) {
    if (!std::isfinite(amount)) return 0;
    // Multiplying hundredths by 100 can land just beside a whole number: 1.15 * 100 is
    // 114.99999999999999 in doubles. std::round brings it to 115, where the cast below would cut
    // it to 114.
    const double cents = std::round(round_to_scale(amount, 100) * 100);
    // A very large finite amount can overflow in the multiplication; the sign of the amount then
    // picks the limit.
    if (!std::isfinite(cents)) return amount < 0 ? money_min : money_max;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    if (cents >= 9223372036854775808.0) return money_max;
    // Both ends are tested before the cast, which is undefined for a value outside the 64-bit
    // range.
    if (cents <= -9223372036854775808.0) return money_min;
    return static_cast<std::int64_t>(cents);
}

std::int64_t add_cents(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which
    // limit was passed.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? money_max : money_min;
    return sum;
}

std::int64_t sub_cents(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    // A difference overflows upwards only when b is negative, hence the test opposite to the one
    // for sums.
    if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? money_max : money_min;
    return difference;
}

std::string_view currency_symbol(Currency currency) {
    switch (currency) {
        case Currency::Eur:
            return "€";
        case Currency::Usd:
            return "$";
        case Currency::Gbp:
            return "£";
        case Currency::Cad:
            return "C$";
        case Currency::Aud:
            return "A$";
        case Currency::Chf:
            return "CHF";
    }
    // Reached only by a value outside the enumerators.
    return "€";
}

double indicative_rate(Currency currency) { return market_rate_per_euro(currency); }

std::string format_amount(double amount) {
    if (!std::isfinite(amount)) amount = 0;
    // The largest double has 309 digits before the point, so 312 characters are enough with the
    // point and two decimals.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(amount), std::chars_format::fixed, 2);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t point = text.find('.');
    // The sign is decided on the rounded text: -0.004 gives "0.00" and gets no minus, -0.006 gives
    // "0.01" and gets one.
    return localise_amount(amount < 0 && text != "0.00", text.substr(0, point), text.substr(point + 1));
}

std::string format_cents(std::int64_t cents) {
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude
    // does not fit a signed integer.
    const std::uint64_t magnitude =
        cents < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const std::string whole = std::to_string(magnitude / 100);
    const std::uint64_t fraction = magnitude % 100;
    // Both digits are written even below ten: -1205 cents gives whole "12" and fraction 5, hence
    // "05" and "-12.05" in English.
    const char decimals[2] = {static_cast<char>('0' + fraction / 10), static_cast<char>('0' + fraction % 10)};
    return localise_amount(cents < 0, whole, std::string_view(decimals, 2));
}

std::string format_money(Currency currency, double amount) {
    return with_currency_symbol(currency, format_amount(amount));
}

std::string format_money_cents(Currency currency, std::int64_t cents) {
    return with_currency_symbol(currency, format_cents(cents));
}

CostLine make_cost_line(std::string label, double quantity, std::string unit, double unit_price) {
    CostLine line;
    line.label = translate_display_name(label);
    line.unit = std::move(unit);
    line.quantity = quantity;
    line.unit_price = unit_price;
    line.amount_cents = round_cents(quantity * unit_price);
    // Taken from the cents, not from the product: 3 × 4.999 = 14.997 gives 1500 cents and an
    // amount of 15.
    line.amount = static_cast<double>(line.amount_cents) / 100;
    return line;
}

std::string plural_text(Language language, std::string_view singular, std::string_view plural, std::uint64_t count,
                        std::span<const std::string> values) {
    const bool zero_is_singular = language == Language::French || language == Language::Portuguese;
    const bool use_singular = count == 1 || (count == 0 && zero_is_singular);
    std::vector<std::string> arguments;
    arguments.reserve(values.size() + 1);
    arguments.push_back(std::to_string(count));
    arguments.insert(arguments.end(), values.begin(), values.end());
    return fill_placeholders(translate(use_singular ? singular : plural, language), arguments);
}

void push_labelled_line(std::vector<std::string>& lines, std::string_view template_text, std::string_view value) {
    const std::string_view trimmed = trim_white_space(value);
    if (trimmed.empty()) return;
    lines.push_back(fill_placeholders(translate(template_text, current_language()), {trimmed}));
}

}  // namespace vq
