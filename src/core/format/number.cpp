#include "number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "format/language.h"

namespace vq {

namespace {
constexpr std::string_view no_break_space = "\u00a0";

std::string plain_number_text(double value) {
    double rounded = std::round(value * 100.0) / 100.0;
    if (rounded == 0.0) rounded = 0.0;  // drops the sign of a negative zero
    if (std::isnan(rounded)) return "NaN";
    if (std::isinf(rounded)) return rounded > 0 ? "inf" : "-inf";
    const double whole = std::round(rounded);
    if (std::fabs(rounded - whole) < 1e-9) {
        std::int64_t integer;
        if (whole >= 9223372036854775808.0) integer = std::numeric_limits<std::int64_t>::max();
        else if (whole <= -9223372036854775808.0) integer = std::numeric_limits<std::int64_t>::min();
        else integer = static_cast<std::int64_t>(whole);
        return std::to_string(integer);
    }
    // Shortest digits that read back as the same double, never an exponent.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
    return std::string(buffer, written.ptr);
}
}  // namespace

std::string format_number(double value) { return localise_number_text(plain_number_text(value)); }

std::string format_fixed(double value, unsigned decimals) {
    if (!std::isfinite(value)) value = 0;
    std::string text(330 + decimals, '\0');
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed,
                                       static_cast<int>(decimals));
    text.resize(static_cast<std::size_t>(written.ptr - text.data()));
    if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    return localise_number_text(text);
}

std::string localise_number_text(std::string_view plain) {
    std::string result;
    result.reserve(plain.size() + plain.size() / 3 * 2 + 2);
    if (!plain.empty() && plain.front() == '-') {
        result.push_back('-');
        plain.remove_prefix(1);
    }
    const std::size_t point = plain.find('.');
    const std::string_view integer = plain.substr(0, point);
    const std::size_t n = integer.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= 1 && n >= 4 && (n - i) % 3 == 0) result.append(no_break_space);
        result.push_back(integer[i]);
    }
    if (point != std::string_view::npos) {
        result.push_back(current_language() == Language::English ? '.' : ',');
        result.append(plain.substr(point + 1));
    }
    return result;
}

}  // namespace vq
