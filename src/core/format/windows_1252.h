#pragma once
// The Windows-1252 code page: the single-byte encoding of the PDF page texts
// (WinAnsi), of the DXF files and of the spreadsheet and text exports that
// older programs read, and its reverse for files read back.

#include <string>
#include <string_view>

namespace vq {

// The byte of a character: itself for U+0000 to U+007F and U+00A0 to U+00FF,
// its code-page byte for the 27 typographic characters of 0x80 to 0x9F
// (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ), "-" for the minus
// sign U+2212, "?" for anything else (U+0080 to U+009F included).
unsigned char windows_1252_byte(char32_t c);

// One byte per character of the UTF-8 text. A malformed byte counts as the
// character of the same value.
std::string windows_1252_bytes(std::string_view text);

// The character that a byte stands for; the five bytes the code page leaves
// undefined (81, 8D, 8F, 90, 9D) stand for the control characters of the
// same value.
char32_t windows_1252_character(unsigned char byte);

}  // namespace vq
