#include "format/windows_1252.h"

#include <array>

#include "format/unicode.h"

namespace vq {

namespace windows_1252 {

// The characters of the bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr std::array<char32_t, 32> high_controls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
};

}  // namespace windows_1252

unsigned char windows_1252_byte(char32_t c) {
    if (c <= 0x7F || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    // The code page has no minus sign of its own; the documents' notes write
    // one ("intérieur − 2 mm"), which must not print as "?".
    if (c == 0x2212) return '-';
    if (c > 0xFF) {
        for (std::size_t i = 0; i < windows_1252::high_controls.size(); ++i) {
            if (windows_1252::high_controls[i] == c) return static_cast<unsigned char>(0x80 + i);
        }
    }
    return '?';
}

std::string windows_1252_bytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        // A stretch of ASCII is copied whole.
        std::size_t ascii = 0;
        while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
        out.append(text.substr(0, ascii));
        text.remove_prefix(ascii);
        if (text.empty()) break;
        const CodePoint cp = decode_utf8(text);
        out.push_back(static_cast<char>(windows_1252_byte(cp.value)));
        text.remove_prefix(cp.size);
    }
    return out;
}

char32_t windows_1252_character(unsigned char byte) {
    if (byte < 0x80 || byte > 0x9F) return byte;
    const char32_t c = windows_1252::high_controls[byte - 0x80];
    return c != 0 ? c : byte;
}

}  // namespace vq
