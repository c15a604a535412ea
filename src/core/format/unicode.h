#pragma once
// Character classes of UTF-8 text: white space and letters, as the keyword
// readers, the name translation and the message matching need them.

#include <cstddef>
#include <string_view>

namespace vq {

// One code point read from the front of `text`: its value and its length in
// bytes. A malformed byte reads as itself (a value of 0x80 to 0xFF), one byte long.
struct CodePoint {
    char32_t value = 0;
    std::size_t size = 0;
};
CodePoint decode_utf8(std::string_view text);

// Unicode white space (space, tabs, line breaks, no-break spaces, the typographic spaces…).
bool is_white_space(char32_t c);

// Letters: ASCII letters and the letters of the Latin, Greek, Cyrillic,
// Armenian, Hebrew, Arabic and East-Asian scripts, with letter-like symbols.
bool is_alphabetic(char32_t c);

// The number of letters in a text, and whether it holds any.
std::size_t count_alphabetic(std::string_view text);
bool has_alphabetic(std::string_view text);

// The text without white space at either end.
std::string_view trim_white_space(std::string_view text);

}  // namespace vq
