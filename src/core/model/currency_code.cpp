/*
 * Converts between currency codes and Currency values by position: the index of a code in its
 * table is the enum's number.
 */
#include "model/currency_code.h"

#include <cstddef>

#include "format/unicode.h"

namespace vq {

namespace {

// Both tables must keep the order of Currency's values: " chf " is trimmed, matches index 5 and is
// cast to the value 5.
constexpr std::string_view codes[] = {"eur", "usd", "gbp", "cad", "aud", "chf"};
constexpr std::string_view capital_codes[] = {"EUR", "USD", "GBP", "CAD", "AUD", "CHF"};

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `text` is lowered, so `code` must already be in lower case.
bool same_code(std::string_view text, std::string_view code) {
    if (text.size() != code.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ascii_lower(text[i]) != code[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<Currency> parse_currency_code(std::string_view text) {
    const std::string_view code = trim_white_space(text);
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        if (same_code(code, codes[i])) return static_cast<Currency>(i);
    }
    return std::nullopt;
}

std::string_view currency_code(Currency currency) {
    const auto index = static_cast<std::size_t>(currency);
    // A value beyond the table falls back to "EUR".
    return index < std::size(capital_codes) ? capital_codes[index] : capital_codes[0];
}

}  // namespace vq
