#pragma once
// The three page fonts and how wide a text is in each. Every layout decision
// of the documents (alignment, wrapping, table cells) and the /Widths of the
// embedded fonts use these fixed tables; no font file is read to measure.

#include <array>
#include <cstdint>
#include <string_view>

namespace vq::pdf {

// A page font by its resource name: F1, F2, F3.
enum class PdfFont : std::uint8_t { Regular = 0, Bold = 1, Mono = 2 };

// "F1", "F2" or "F3".
std::string_view font_resource_name(PdfFont font);

// The advance of one character in thousandths of the font size. Accented
// Latin letters and the no-break spaces are measured as their base letter or
// space; characters outside the printable ASCII range have fixed widths.
std::uint32_t char_width_units(PdfFont font, char32_t c);

// The advances of the characters U+0000 to U+00FF in a font, by code, for
// loops that measure a text while they read it for something else.
const std::array<std::uint16_t, 256>& low_char_widths(PdfFont font);

// The width in points of a UTF-8 text at a size: each character counted once,
// without kerning; 0 for an empty text.
double text_width(PdfFont font, double size, std::string_view text);

// The sum of `char_width_units` over the text, to which a caller measuring a
// growing text adds character by character.
std::uint64_t text_width_units(PdfFont font, std::string_view text);

// How far the three faces reach above and below the baseline, in thousandths
// of the size, as their font descriptors state it: the box a reader gives a
// run of text.
inline constexpr std::uint32_t font_ascent_units = 905;
inline constexpr std::uint32_t font_descent_units = 212;

// Thousandths of the font size as points.
inline double width_from_units(std::uint64_t units, double size) { return size * static_cast<double>(units) / 1000; }

}  // namespace vq::pdf
