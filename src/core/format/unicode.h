#pragma once
// Character classes and lower case of UTF-8 text, from tables generated out of
// the Unicode Character Database (scripts/gen-unicode-tables): every place
// that trims, lower-cases or asks whether a character is a letter uses them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vq {

// One code point read from the front of `text`: its value and its length in
// bytes. A malformed byte reads as itself (a value of 0x80 to 0xFF), one byte long.
struct CodePoint {
    char32_t value = 0;
    std::size_t size = 0;
};
CodePoint decode_utf8(std::string_view text);

// The White_Space property (space, tabs, line breaks, no-break spaces, the typographic spaces…).
bool is_white_space(char32_t c);

// The Alphabetic property: the letters of every script, with letter-like marks and symbols.
bool is_alphabetic(char32_t c);

// The decimal digits of every script (general category Nd): 0-9, ٠-٩, ०-९, ０-９…
bool is_decimal_digit(char32_t c);

// The text with every character replaced by its full lower-case mapping (one
// character may give several, as İ gives i and a combining dot). Malformed
// bytes are kept as they are.
std::string to_lower_case(std::string_view text);

// The value of a hexadecimal digit (0-9, a-f, A-F); -1 for any other character.
int hex_digit_value(char c);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t c);

// The number of letters in a text, and whether it holds any.
std::size_t count_alphabetic(std::string_view text);
bool has_alphabetic(std::string_view text);

// The text without white space at either end.
std::string_view trim_white_space(std::string_view text);

// The text without the UTF-8 byte-order mark that Windows editors put before
// what they save; a text without one is given back unchanged.
inline std::string_view without_byte_order_mark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// The first control character of the text (U+0000 to U+001F, U+007F to
// U+009F), none when it holds none; a malformed byte is not one. No file or
// folder name may hold one: the system stops reading a name at its first
// zero byte, and the others cannot be typed, shown or passed on a line.
std::optional<char32_t> first_control_character(std::string_view text);
inline bool has_control_characters(std::string_view text) { return first_control_character(text).has_value(); }

}  // namespace vq
