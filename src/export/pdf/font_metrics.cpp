#include "export/pdf/font_metrics.h"

#include <array>
#include <cstdint>

#include "format/unicode.h"

namespace vq::pdf {

namespace font_metrics {

#include "export/pdf/font_widths.inc"

// The character a letter or space is measured as; itself when not folded.
char32_t folded(char32_t c) {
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

std::uint32_t char_width_units(PdfFont font, char32_t c) {
    if (font == PdfFont::Mono) return 600;
    const char32_t f = font_metrics::folded(c);
    if (f >= 0x20 && f <= 0x7E) {
        const auto& table = font == PdfFont::Bold ? font_metrics::bold_widths : font_metrics::regular_widths;
        return table[f - 0x20];
    }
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

std::uint64_t text_width_units(PdfFont font, std::string_view text) {
    std::uint64_t units = 0;
    while (!text.empty()) {
        const CodePoint cp = decode_utf8(text);
        units += char_width_units(font, cp.value);
        text.remove_prefix(cp.size);
    }
    return units;
}

double text_width(PdfFont font, double size, std::string_view text) {
    return width_from_units(text_width_units(font, text), size);
}

}  // namespace vq::pdf
