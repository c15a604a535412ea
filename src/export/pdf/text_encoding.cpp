/*
 * Maps characters to PDFDocEncoding bytes through direct ranges and two lookup tables, builds
 * information strings from that mapping with a UTF-16 fallback, and turns file bytes into UTF-8
 * text. The choice between the two encodings is made for a whole string: one character without a
 * byte discards the single-byte result. No state is kept between calls.
 */
#include "export/pdf/text_encoding.h"

#include <array>
#include <cstdint>

#include "format/unicode.h"
#include "format/windows_1252.h"
#include "json/utf8.h"

namespace vq::pdf {

namespace text_encoding {

// The characters of the PDFDocEncoding bytes that differ from Latin-1:
// 0x18 to 0x1F and 0x80 to 0xA0; 0 where the encoding has none.
constexpr std::array<char32_t, 8> pdf_doc_accents{0x02D8, 0x02C7, 0x02C6, 0x02D9, 0x02DD, 0x02DB, 0x02DA, 0x02DC};
// Entry i stands for byte 0x80 + i, so the order is the mapping: U+20AC at index 32 gives 0xA0.
constexpr std::array<char32_t, 33> pdf_doc_high{
    0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044,  // 80
    0x2039, 0x203A, 0x2212, 0x2030, 0x201E, 0x201C, 0x201D, 0x2018,  // 88
    0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02, 0x0141, 0x0152, 0x0160,  // 90
    0x0178, 0x017D, 0x0131, 0x0142, 0x0153, 0x0161, 0x017E, 0,       // 98
    0x20AC,                                                          // A0
};

// High byte first, as the FE FF mark announces; a unit must fit in 16 bits.
void append_utf16_unit(std::string& out, char32_t unit) {
    out.push_back(static_cast<char>(unit >> 8));
    out.push_back(static_cast<char>(unit & 0xFF));
}

}  // namespace text_encoding

std::optional<unsigned char> pdf_doc_byte(char32_t c) {
    if (c == U'\t' || c == U'\n' || c == U'\r' || (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFF && c != 0xAD)) {
        return static_cast<unsigned char>(c);
    }
    for (std::size_t i = 0; i < text_encoding::pdf_doc_accents.size(); ++i) {
        if (text_encoding::pdf_doc_accents[i] == c) return static_cast<unsigned char>(0x18 + i);
    }
    // The guard keeps U+0000 from matching the 0 that marks a byte without a character, which
    // would return 0x9F.
    if (c > 0xFF) {
        for (std::size_t i = 0; i < text_encoding::pdf_doc_high.size(); ++i) {
            if (text_encoding::pdf_doc_high[i] == c) return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::string pdf_info_string_bytes(std::string_view text) {
    std::string single;
    single.reserve(text.size());
    bool encodable = true;
    for (std::string_view rest = text; encodable && !rest.empty();) {
        const CodePoint cp = decode_utf8(rest);
        rest.remove_prefix(cp.size);
        const auto byte = pdf_doc_byte(cp.value);
        if (byte) single.push_back(static_cast<char>(*byte));
        encodable = byte.has_value();
    }
    // An empty text ends here as an empty string without a mark.
    if (encodable) return single;

    std::string utf16 = "\xFE\xFF";
    for (std::string_view rest = text; !rest.empty();) {
        const CodePoint cp = decode_utf8(rest);
        rest.remove_prefix(cp.size);
        if (cp.value >= 0x10000) {
            // U+1F600 gives v = 0xF600, hence the units D83D and DE00.
            const char32_t v = cp.value - 0x10000;
            text_encoding::append_utf16_unit(utf16, 0xD800 + (v >> 10));
            text_encoding::append_utf16_unit(utf16, 0xDC00 + (v & 0x3FF));
        } else {
            text_encoding::append_utf16_unit(utf16, cp.value);
        }
    }
    return utf16;
}

std::string decode_text_bytes(std::string_view bytes) {
    bytes = without_byte_order_mark(bytes);
    if (is_valid_utf8(bytes)) return std::string(bytes);
    std::string out;
    // A Windows-1252 character takes one to three bytes in UTF-8, so two per byte is an estimate
    // that the text may outgrow.
    out.reserve(bytes.size() * 2);
    for (const char b : bytes) append_utf8(out, windows_1252_character(static_cast<unsigned char>(b)));
    return out;
}

}  // namespace vq::pdf
