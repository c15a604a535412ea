#include "number.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "format/language.h"
#include "format/plain_digits.h"

namespace vq {

namespace {
constexpr std::string_view no_break_space = "\u00a0";

// The exact decimal digits of a whole finite value (2^64 gives
// "18446744073709551616").
std::string exact_whole_digits(double value) {
    char buffer[330];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return std::string(buffer, written.ptr);
}

std::string plain_number_text(double value) {
    // From 2^52 on every double is whole: rounding to hundredths could only
    // overflow (value × 100 beyond the largest double).
    double rounded = std::fabs(value) >= 4503599627370496.0 ? value : std::round(value * 100.0) / 100.0;
    if (rounded == 0.0) rounded = 0.0;  // drops the sign of a negative zero
    if (std::isnan(rounded)) return "NaN";
    if (std::isinf(rounded)) return rounded > 0 ? "inf" : "-inf";
    // Whole values keep their exact digits, beyond the 64-bit integers too
    // (2^64 is 18446744073709551616, not its shortest digits padded with
    // zeros, nor the largest integer); the rest, the shortest digits that
    // read back as the same double, never with an exponent.
    const double whole = std::round(rounded);
    if (std::fabs(rounded - whole) < 1e-9) return exact_whole_digits(whole);
    return shortest_plain_text(rounded);
}

// A plain number text without its trailing zeros after the point, nor a
// point left alone.
void drop_fraction_zeros(std::string& text) {
    if (text.find('.') == std::string::npos) return;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
}
}  // namespace

std::string format_number_beside(double value, double bound) {
    std::string text = format_number(value);
    if (!std::isfinite(value) || !std::isfinite(bound) || value == bound || text != format_number(bound)) return text;
    // The fewest decimals that tell the two apart.
    char digits[400];
    for (int decimals = 3; decimals <= 20; ++decimals) {
        const auto fixed = [&](double v) {
            const auto written = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, decimals);
            std::string plain(digits, written.ptr);
            drop_fraction_zeros(plain);
            return plain;
        };
        std::string plain = fixed(value);
        if (plain != fixed(bound)) return localise_number_text(plain);
    }
    return localise_number_text(shortest_plain_text(value));
}

std::string shortest_plain_text(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : value > 0 ? "inf" : "-inf";
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    std::string out;
    if (text.starts_with('-')) {
        out.push_back('-');
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e)) {
        if (c != '.') digits.push_back(c);
    }
    std::string_view exponent_text = text.substr(e + 1);
    if (exponent_text.starts_with('+')) exponent_text.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
    // The digits stand for 0.ddd × 10^(exponent + 1).
    const long point = exponent + 1L;
    const long count = static_cast<long>(digits.size());
    if (point <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else if (point >= count) {
        out += digits;
        out.append(static_cast<std::size_t>(point - count), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(point));
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(point));
    }
    return out;
}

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

namespace {

constexpr char pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The point and the `decimals` digits of `fraction`, less its zeros at the
// end; nothing for no fraction.
char* write_decimals(char* at, std::uint64_t fraction, unsigned decimals) {
    if (fraction == 0) return at;
    *at++ = '.';
    // Hundredths, a PDF page's numbers, are one pair.
    if (decimals == 2) {
        *at++ = pairs[fraction * 2];
        if (pairs[fraction * 2 + 1] == '0') return at;
        *at++ = pairs[fraction * 2 + 1];
        return at;
    }
    unsigned places = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    for (char* p = at + places; p != at; fraction /= 10) *--p = static_cast<char>('0' + fraction % 10);
    return at + places;
}

}  // namespace

char* write_counted_decimals(char* at, bool negative, std::uint64_t count, unsigned decimals) {
    static constexpr std::uint64_t powers[] = {1u,
                                               10u,
                                               100u,
                                               1000u,
                                               10000u,
                                               100000u,
                                               1000000u,
                                               10000000u,
                                               100000000u,
                                               1000000000u,
                                               10000000000u,
                                               100000000000u,
                                               1000000000000u,
                                               10000000000000u,
                                               100000000000000u,
                                               1000000000000000u,
                                               10000000000000000u,
                                               100000000000000000u,
                                               1000000000000000000u,
                                               10000000000000000000u};
    // The usual counts of tenths, hundredths and ten-thousandths divide by a constant.
    std::uint64_t whole = 0;
    std::uint64_t fraction = 0;
    if (decimals == 4) {
        whole = count / 10000;
        fraction = count % 10000;
    } else if (decimals == 2) {
        whole = count / 100;
        fraction = count % 100;
    } else if (decimals == 1) {
        whole = count / 10;
        fraction = count % 10;
    } else {
        whole = count / powers[decimals];
        fraction = count % powers[decimals];
    }
    if (negative) *at++ = '-';
    // A page's coordinates, the numbers written most, are below a thousand:
    // their digits are the pairs' without a division loop.
    if (whole < 1000) {
        if (whole >= 100) {
            const std::size_t pair = static_cast<std::size_t>(whole % 100) * 2;
            *at++ = static_cast<char>('0' + whole / 100);
            *at++ = pairs[pair];
            *at++ = pairs[pair + 1];
        } else if (whole >= 10) {
            *at++ = pairs[whole * 2];
            *at++ = pairs[whole * 2 + 1];
        } else {
            *at++ = static_cast<char>('0' + whole);
        }
        return write_decimals(at, fraction, decimals);
    }
    // The digits of the whole part, written from the last one backwards,
    // two at a time.
    std::size_t digits = 1;
    while (digits < std::size(powers) && whole >= powers[digits]) ++digits;
    char* p = at + digits;
    at = p;
    while (whole >= 100) {
        const std::size_t pair = static_cast<std::size_t>(whole % 100) * 2;
        whole /= 100;
        *--p = pairs[pair + 1];
        *--p = pairs[pair];
    }
    if (whole >= 10) {
        const std::size_t pair = static_cast<std::size_t>(whole) * 2;
        *--p = pairs[pair + 1];
        *--p = pairs[pair];
    } else {
        *--p = static_cast<char>('0' + whole);
    }
    return write_decimals(at, fraction, decimals);
}

std::optional<double> read_short_decimal(std::string_view text) {
    // The digits as a whole number below 10^15 and the power of ten are both
    // exact in a double: their quotient is rounded once, to the nearest.
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = text.starts_with('-');
    std::size_t i = negative ? 1 : 0;
    std::uint64_t whole = 0;
    int digits = 0;
    int after_point = -1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
            if (after_point >= 0) ++after_point;
        } else if (c == '.' && after_point < 0 && digits > 0) {
            after_point = 0;
        } else {
            return std::nullopt;
        }
        if (digits > 15) return std::nullopt;
    }
    if (digits == 0 || after_point == 0) return std::nullopt;
    const double value = static_cast<double>(whole) / powers[after_point < 0 ? 0 : after_point];
    return negative ? -value : value;
}

void append_counted_decimals(std::string& out, bool negative, std::uint64_t count, unsigned decimals) {
    char text[counted_decimals_room];
    out.append(text, static_cast<std::size_t>(write_counted_decimals(text, negative, count, decimals) - text));
}

}  // namespace vq
