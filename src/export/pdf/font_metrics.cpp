#include "export/pdf/font_metrics.h"

#include <array>
#include <cstdint>

#include "format/unicode.h"

namespace vq::pdf {

namespace font_metrics {

#include "export/pdf/font_widths.inc"

// The character a letter or space is measured as; itself when not folded.
constexpr char32_t folded(char32_t c) {
    switch (c) {
        case 0x00A0:
        case 0x2009:
        case 0x202F:
            return U' ';
        case U'Ç':
            return U'C';
        case U'Ñ':
            return U'N';
        case U'ç':
            return U'c';
        case U'ñ':
            return U'n';
        case 0x2212:
            return U'-';  // drawn as the hyphen-minus, its code-page byte
        default:
            break;
    }
    // Runs of accented capitals and small letters, by their base letter.
    struct Run {
        char32_t first;
        char32_t last;
        char32_t base;
    };
    constexpr std::array<Run, 10> runs{{
        {U'À', U'Å', U'A'},
        {U'È', U'Ë', U'E'},
        {U'Ì', U'Ï', U'I'},
        {U'Ò', U'Ö', U'O'},
        {U'Ù', U'Ü', U'U'},
        {U'à', U'å', U'a'},
        {U'è', U'ë', U'e'},
        {U'ì', U'ï', U'i'},
        {U'ò', U'ö', U'o'},
        {U'ù', U'ü', U'u'},
    }};
    for (const Run& run : runs) {
        if (c >= run.first && c <= run.last) return run.base;
    }
    return c;
}

constexpr std::uint32_t sans_width(bool bold, char32_t c) {
    const char32_t f = folded(c);
    if (f >= 0x20 && f <= 0x7E) return (bold ? bold_widths : regular_widths)[f - 0x20];
    switch (f) {
        case U'Ø':
            return 778;
        case U'ø':
            return 611;
        case U'Œ':
        case U'œ':
            return 944;
        case U'—':
        case U'…':
            return 1000;
        default:
            return 556;
    }
}

// The widths of the characters U+0000 to U+00FF of one sans face, looked up
// directly: a malformed byte reads as the character of its value, so the
// same table serves it.
using LowWidths = std::array<std::uint16_t, 256>;

constexpr LowWidths low_widths(bool bold) {
    LowWidths table{};
    for (char32_t c = 0; c < 256; ++c) table[c] = static_cast<std::uint16_t>(sans_width(bold, c));
    return table;
}

constexpr std::array<LowWidths, 2> sans_low_widths{low_widths(false), low_widths(true)};

constexpr std::uint32_t mono_width = 600;

constexpr LowWidths mono_low_widths = [] {
    LowWidths table{};
    table.fill(mono_width);
    return table;
}();

}  // namespace font_metrics

std::string_view font_resource_name(PdfFont font) {
    switch (font) {
        case PdfFont::Bold:
            return "F2";
        case PdfFont::Mono:
            return "F3";
        case PdfFont::Regular:
            break;
    }
    return "F1";
}

const std::array<std::uint16_t, 256>& low_char_widths(PdfFont font) {
    if (font == PdfFont::Mono) return font_metrics::mono_low_widths;
    return font_metrics::sans_low_widths[font == PdfFont::Bold];
}

std::uint32_t char_width_units(PdfFont font, char32_t c) {
    if (font == PdfFont::Mono) return font_metrics::mono_width;
    if (c < 256) return font_metrics::sans_low_widths[font == PdfFont::Bold][c];
    return font_metrics::sans_width(font == PdfFont::Bold, c);
}

std::uint64_t text_width_units(PdfFont font, std::string_view text) {
    // Texts are mostly ASCII: a byte below 0x80 is a whole character, and
    // only the others are decoded.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::uint64_t units = 0;
    if (font == PdfFont::Mono) {
        std::uint64_t characters = 0;
        for (std::size_t i = 0; i < size; ++characters) {
            i += bytes[i] < 0x80 ? 1 : decode_utf8(text.substr(i)).size;
        }
        return characters * font_metrics::mono_width;
    }
    const font_metrics::LowWidths& low = font_metrics::sans_low_widths[font == PdfFont::Bold];
    for (std::size_t i = 0; i < size;) {
        if (bytes[i] < 0x80) {
            units += low[bytes[i]];
            ++i;
            continue;
        }
        const CodePoint cp = decode_utf8(text.substr(i));
        units += cp.value < 256 ? low[cp.value] : font_metrics::sans_width(font == PdfFont::Bold, cp.value);
        i += cp.size;
    }
    return units;
}

double text_width(PdfFont font, double size, std::string_view text) {
    return width_from_units(text_width_units(font, text), size);
}

}  // namespace vq::pdf
