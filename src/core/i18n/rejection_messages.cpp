/*
 * Builds the sentences shown for refused numbers and names by choosing a French template,
 * translating it where asked, and filling in the label, the value and the bounds. Refused values
 * and bounds both start from format_bound_value, so small magnitudes read alike on either side of
 * a message. No text is kept between calls.
 */
#include "rejection_messages.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "format/language.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "placeholders.h"
#include "translate.h"

namespace vq {

std::string format_bound_value(double value) {
    // The negated comparison sends a NaN to format_number along with zero and ordinary magnitudes,
    // since a comparison with NaN is false.
    if (value == 0 || !(std::fabs(value) < 0.01)) return format_number(value);
    // All the significant decimals of the value: the shortest plain digits
    // that read back as it (0.00005 stays 0.00005, never rounded to 0.0001).
    char buffer[400];
    // The longest fixed forms, for magnitudes near 5e-324, take about 326 characters, so the
    // buffer is large enough and the error code is not consulted.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, written.ptr);
    if (current_language() != Language::English) {
        for (char& c : text) {
            if (c == '.') c = ',';
        }
    }
    return text;
}

namespace rejection_messages_detail {

std::string with_unit(std::string number, std::string_view unit) {
    if (unit.empty()) return number;
    if (unit == "°") return number + "°";
    return number + " " + std::string(unit);
}

// A refused value beside the bound it crosses: with the decimals that set it
// apart (6000,001 above 6 000, not 6 000).
std::string refused_value_text(double value, double min, double max) {
    std::string text = format_bound_value(value);
    const double bound = value > max ? max : min;
    // Rounding could print the value exactly like the bound it crosses; only then is the longer
    // form used, so 3000 against 2400 keeps its usual text.
    if (text == format_bound_value(bound)) text = format_number_beside(value, bound);
    return text;
}

}  // namespace rejection_messages_detail

std::string format_value_with_unit(double value, std::string_view unit) {
    return rejection_messages_detail::with_unit(format_bound_value(value), unit);
}

std::string rejection_message(const NumericInputResult& rejection, std::string_view field_name) {
    using namespace rejection_messages_detail;
    const Language language = current_language();
    const std::string_view label = field_name.empty() ? param_kind_label(rejection.kind) : field_name;
    const std::string low = format_value_with_unit(rejection.min, rejection.unit);
    const std::string high = format_value_with_unit(rejection.max, rejection.unit);
    if (rejection.variant == NumericInputResult::Variant::Unreadable) {
        return fill_placeholders(
            translate("{} : valeur vide ou non numérique refusée. Saisissez une valeur de {} à {}.", language),
            {label, low, high});
    }
    const double value = rejection.value;
    // The whole-number wording is kept for values inside the bounds: with 1 to 10, 2.5 is told to
    // be whole, while 12.5 gets the range message below.
    if (rejection.whole && rejection.min <= value && value <= rejection.max && value != std::trunc(value)) {
        return fill_placeholders(
            translate("{} : {} refusé, un nombre entier est attendu. Saisissez un entier de {} à {}.", language),
            {label, format_bound_value(value), low, high});
    }
    return fill_placeholders(
        translate("{} : {} refusé. Saisissez une valeur de {} à {}.", language),
        {label, with_unit(refused_value_text(value, rejection.min, rejection.max), rejection.unit), low, high});
}

std::string argument_rejections_message(std::span<const ArgumentViolation> violations) {
    const std::string_view item = translate("« {} » : {}", current_language());
    std::vector<std::string> pieces;
    pieces.reserve(violations.size());
    for (const ArgumentViolation& violation : violations) {
        // The inner message is a temporary that the list only views; it lives until the outer fill
        // has copied it.
        pieces.push_back(fill_placeholders(item, {violation.name, rejection_message(violation.result)}));
    }
    return join_with_separator(pieces, " ; ");
}

std::optional<std::string> control_character_refusal(std::string_view name, bool in_french) {
    const std::optional<char32_t> found = first_control_character(name);
    if (!found) return std::nullopt;
    constexpr std::string_view text = "Nom refusé : il contient le caractère de contrôle {}.";
    // Room for "U+", up to eight hexadecimal digits and the terminator; code 7 is written as
    // U+0007.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*found));
    return in_french ? fill_placeholders(text, {code}) : translate_and_fill(text, {code});
}

}  // namespace vq
