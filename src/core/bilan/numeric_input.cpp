/*
 * Turns what is typed in a numeric field into a value and a verdict against the field's range. The
 * text is stripped of its unit and white space, checked as a plain decimal, converted, then judged
 * as accepted, refused or unreadable. Text that gives no number travels as NaN, so one judgement
 * covers typed text and ready values alike.
 */
#include "numeric_input.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "format/unicode.h"
#include "i18n/rejection_messages.h"

namespace vq {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The decimal order of magnitude of a plain decimal text: positive when it
// is at least 1, so that a value beyond a double's range tells an overflow
// from an underflow.
long long decimal_order(std::string_view text) {
    // Reads the first character unchecked, so the text must already have passed
    // `is_decimal_number`.
    std::size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    long long order = 0;
    bool leading = true;
    bool after_point = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            after_point = true;
        } else if (leading && text[i] == '0') {
            // Zeros before the first significant digit count only after the point: "0.05" gives
            // -1, "12.5" gives 2.
            if (after_point) --order;
        } else {
            leading = false;
            if (!after_point) ++order;
        }
    }
    if (i < text.size()) {
        long long exponent = 0;
        const char* first = text.data() + i + 1;
        // `from_chars` takes a minus sign but no plus sign.
        if (*first == '+') ++first;
        const auto [end, error] = std::from_chars(first, text.data() + text.size(), exponent);
        if (error == std::errc::result_out_of_range) {
            // An exponent too long for `long long` is held to the `int` limits, which leaves room
            // to add the digit count.
            exponent = *first == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        }
        order += exponent;
    }
    return order;
}

}  // namespace

bool is_decimal_number(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && is_digit(text[i])) ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // "5." and ".5" pass, a lone "." does not.
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

std::optional<double> read_typed_number(std::string_view typed) {
    const std::string_view text = trim_white_space(typed);
    // Cutting after the last digit, comma or point drops a trailing unit: "1 200,5 mm" becomes
    // "1200.5". "1.200,5" ends up with two points and is refused.
    const std::size_t last = text.find_last_of("0123456789,.");
    if (last == std::string_view::npos) return std::nullopt;

    std::string number;
    number.reserve(last + 1);
    std::string_view rest = text.substr(0, last + 1);
    while (!rest.empty()) {
        const CodePoint cp = decode_utf8(rest);
        // Valid one-byte characters are below 0x80. A broken byte is kept, not skipped as white
        // space, so the number check refuses the text.
        const bool malformed = cp.size == 1 && cp.value >= 0x80;
        if (malformed || !is_white_space(cp.value)) {
            const std::string_view character = rest.substr(0, cp.size);
            number += character == "," ? std::string_view(".") : character;
        }
        rest.remove_prefix(cp.size);
    }
    if (!is_decimal_number(number)) return std::nullopt;

    const bool negative = number[0] == '-';
    // The sign is taken off here, as `from_chars` refuses a plus, and a minus is applied at the
    // end.
    const char* first = number.data() + (number[0] == '+' || negative ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // The same error reports too large and too small: "1e400" has order 401 and gives
        // infinity, "1e-400" has order -399 and gives zero.
        value = decimal_order(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

NumericInputResult judge_numeric_value(ParameterKind kind, double value, double field_min, double field_max) {
    const UnitRange range = narrow_range(unit_label(kind), field_min, field_max);
    NumericInputResult result{NumericInputResult::Variant::Accepted, value, range.unit, range.min, range.max,
                              range.integer, kind};
    // Tested first because comparisons with NaN are false and could let it through as accepted.
    // Infinity is unreadable too.
    if (!std::isfinite(value)) {
        result.variant = NumericInputResult::Variant::Unreadable;
        // Both limits are themselves accepted. A refused value stays in the result.
        result.value = 0;
    } else if (value < range.min || value > range.max || (range.integer && value != std::trunc(value))) {
        result.variant = NumericInputResult::Variant::Refused;
    }
    return result;
}

NumericInputResult parse_numeric_input(ParameterKind kind, std::string_view text, double field_min,
                                       double field_max) {
    const std::optional<double> value = read_typed_number(text);
    return judge_numeric_value(kind, value.value_or(std::numeric_limits<double>::quiet_NaN()), field_min,
                               field_max);
}

std::function<std::optional<double>(std::string_view)> numeric_field_parser(ParameterKind kind, double field_min,
                                                                            double field_max,
                                                                            NumericMessageSlot slot,
                                                                            std::string field_name) {
    // Captures copies, so the parser can outlive this call. An accepted value leaves the slot's
    // message as it was.
    return [=](std::string_view text) -> std::optional<double> {
        const NumericInputResult result = parse_numeric_input(kind, text, field_min, field_max);
        if (result.variant == NumericInputResult::Variant::Accepted) return result.value;
        if (slot) *slot = rejection_message(result, field_name);
        return std::nullopt;
    };
}

}  // namespace vq
