#include "export/pdf/text_encoding.h"

#include <array>
#include <cstdint>

#include "format/unicode.h"
#include "json/utf8.h"

namespace vq::pdf {

namespace text_encoding {

// The characters of the bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr std::array<char32_t, 32> high_controls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
};

}  // namespace text_encoding

unsigned char win_ansi_byte(char32_t c) {
    if (c <= 0x7F || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    if (c > 0xFF) {
        for (std::size_t i = 0; i < text_encoding::high_controls.size(); ++i) {
            if (text_encoding::high_controls[i] == c) return static_cast<unsigned char>(0x80 + i);
        }
    }
    return '?';
}

std::string pdf_win_ansi_bytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const CodePoint cp = decode_utf8(text);
        out.push_back(static_cast<char>(win_ansi_byte(cp.value)));
        text.remove_prefix(cp.size);
    }
    return out;
}

char32_t win_ansi_character(unsigned char byte) {
    if (byte < 0x80 || byte > 0x9F) return byte;
    const char32_t c = text_encoding::high_controls[byte - 0x80];
    return c != 0 ? c : byte;
}

std::string decode_text_bytes(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (is_valid_utf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char b : bytes) append_utf8(out, win_ansi_character(static_cast<unsigned char>(b)));
    return out;
}

}  // namespace vq::pdf
