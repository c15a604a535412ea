/*
 * Words the description of a milling and rewrites metric screw sizes in hardware names in inches.
 * The milling text fills a translated template with rounded sizes. The imperial rewrite decodes a
 * name into code points, tries at each position to read a diameter, a cross and a length, and
 * copies whatever does not match byte for byte. A matched diameter becomes a screw gauge or a
 * fraction of an inch, the length a fraction in sixteenths.
 */
#include "costing/machining_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "format/language.h"
#include "format/lengths.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace {

struct ScrewGauge {
    std::uint32_t gauge;
    double diameter;
};

// Tried in this order; the first within 0.35 mm wins.
constexpr std::array<ScrewGauge, 7> screw_gauges = {{
    {4, 2.84},
    {6, 3.51},
    {8, 4.17},
    {10, 4.83},
    {12, 5.49},
    {14, 6.15},
    {16, 6.81},
}};

constexpr double millimetres_per_inch = 25.4;

bool is_number_character(char32_t c) { return (c >= U'0' && c <= U'9') || c == U'.' || c == U','; }

// Code points of the text with where each starts, so that untouched text is
// copied byte for byte.
struct DecodedHardwareText {
    std::u32string characters;
    std::vector<std::size_t> offsets;  // one more than characters: the end
};

DecodedHardwareText decode_hardware_text(std::string_view text) {
    DecodedHardwareText out;
    std::size_t at = 0;
    while (at < text.size()) {
        const CodePoint c = decode_utf8(text.substr(at));
        out.characters.push_back(c.value);
        out.offsets.push_back(at);
        // A decoded size of 0 still moves on by one byte, so the loop always ends.
        at += c.size == 0 ? 1 : c.size;
    }
    // With the end stored too, the bytes of character i run from offsets[i] to offsets[i + 1], the
    // last character included.
    out.offsets.push_back(text.size());
    return out;
}

std::size_t skip_imperial_spaces(std::u32string_view characters, std::size_t at) {
    while (at < characters.size() && characters[at] == U' ') ++at;
    return at;
}

std::string screw_diameter_text(double diameter) {
    // Within 0.35 mm, both ends included: the difference of two decimal
    // figures 0.35 apart comes out a hair above 0.35 in binary (7.16 − 6.81).
    constexpr double reach = 0.35 + 1e-9;
    // Neighbouring gauges lie about 0.67 apart, so their ranges overlap slightly and the order
    // decides: 3.18 is within reach of both 2.84 and 3.51 and becomes #4.
    for (const ScrewGauge& g : screw_gauges) {
        if (std::fabs(diameter - g.diameter) <= reach) return fill_placeholders("#{}", {std::to_string(g.gauge)});
    }
    // A diameter out of reach of every gauge is given in inches: 35 mm is 44 thirty-seconds,
    // written Ø1-3/8".
    return fill_placeholders("Ø{}", {inch_fraction(diameter, 32)});
}

}  // namespace

std::string_view milling_default_label(MillingKind kind) {
    switch (kind) {
        case MillingKind::Groove:
            return "Rainure";
        case MillingKind::Rebate:
            return "Feuillure";
        case MillingKind::Pocket:
            return "Poche";
        case MillingKind::Through:
            return "Découpe";
    }
    return "Rainure";
}

std::string machining_description(MillingKind kind, std::string_view label, double width, double depth) {
    const Language language = current_language();
    // A label of the milling's own is translated too; an empty one falls back to the kind's
    // default name.
    const std::string_view name = translate(label.empty() ? milling_default_label(kind) : label, language);
    return fill_placeholders(translate("{} : largeur {} mm, profondeur {} mm", language),
                             {name, format_rounded_length(width), format_rounded_length(depth)});
}

std::optional<std::pair<double, std::size_t>> parse_number_at(std::u32string_view characters, std::size_t start) {
    // A number has to begin with a digit, so a leading point or comma is not read as part of one.
    // This also ensures that text is not empty when its last character is checked.
    if (start >= characters.size() || characters[start] < U'0' || characters[start] > U'9') return std::nullopt;
    std::size_t end = start;
    std::string text;
    while (end < characters.size() && is_number_character(characters[end])) {
        // from_chars accepts only a point as decimal separator, so a comma is converted.
        text += characters[end] == U',' ? '.' : static_cast<char>(characters[end]);
        ++end;
    }
    // A separator at the end belongs to the sentence, not the number: "16," gives 16 and the
    // returned position is that of the comma.
    if (text.back() == '.') {
        text.pop_back();
        --end;
    }
    double value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The whole run must parse: "1.2.3" stops at its second point and is refused.
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return std::nullopt;
    return std::pair{value, end};
}

std::string inch_fraction(double length_mm, std::uint32_t denominator) {
    // The length as a whole number of fractions: 50 mm in sixteenths is 31.496, rounded to 31,
    // hence 1-15/16".
    const double scaled = std::round(static_cast<double>(denominator) * (length_mm / millimetres_per_inch));
    // The negated test sends zero, negative and not-a-number lengths to 0, and the upper cap keeps
    // the conversion to an integer defined.
    const std::uint64_t n = !(scaled > 0)            ? 0
                            : scaled >= 4294967295.0 ? 4294967295ULL
                                                     : static_cast<std::uint64_t>(scaled);
    std::uint64_t d = denominator == 0 ? 1 : denominator;
    const std::uint64_t whole = n / d;
    std::uint64_t rest = n % d;
    // Halving both numbers reduces the fraction, 12/32 to 3/8. This relies on the denominator
    // being a power of two, as the 16 and 32 used in this code are.
    while (rest != 0 && rest % 2 == 0) {
        rest /= 2;
        d /= 2;
    }
    if (n < (denominator == 0 ? 1 : denominator)) {
        return rest == 0 ? std::string("0\"") : std::to_string(rest) + "/" + std::to_string(d) + "\"";
    }
    if (rest == 0) return std::to_string(whole) + "\"";
    return std::to_string(whole) + "-" + std::to_string(rest) + "/" + std::to_string(d) + "\"";
}

// "Vis 4 x 30 mm" becomes "Vis #8 × 1-3/16"": 4 is within reach of 4.17, and 30 mm rounds to 19
// sixteenths.
std::string imperial_hardware_text(std::string_view text) {
    const DecodedHardwareText decoded = decode_hardware_text(text);
    const std::u32string_view chars = decoded.characters;
    std::string out;
    std::size_t i = 0;
    while (i < chars.size()) {
        const bool diameter_mark = chars[i] == U'Ø';
        const auto first = parse_number_at(chars, diameter_mark ? i + 1 : i);
        std::optional<std::pair<double, std::size_t>> second;
        std::size_t resume = 0;
        if (first) {
            std::size_t at = skip_imperial_spaces(chars, first->second);
            if (at < chars.size() && (chars[at] == U'x' || chars[at] == U'×')) {
                second = parse_number_at(chars, skip_imperial_spaces(chars, at + 1));
            }
            if (second) {
                resume = second->second;
                // Without the Ø sign, two numbers around a cross count as a screw size only when
                // "mm" follows, so that other figures in a name stay as they are.
                if (!diameter_mark) {
                    // A measure written the language's way has a no-break space before "mm".
                    if (chars.substr(resume, 3) == U" mm" || chars.substr(resume, 3) == U"\u00A0mm")
                        resume += 3;
                    else
                        second.reset();
                }
            }
        }
        if (!second) {
            // No pair starts here, so one character is copied through its byte offsets and the
            // search goes on at the next.
            out.append(text.substr(decoded.offsets[i], decoded.offsets[i + 1] - decoded.offsets[i]));
            ++i;
            continue;
        }
        out += screw_diameter_text(first->first);
        out += " × ";
        out += inch_fraction(second->first, 16);
        // Continues after the replaced text, so its digits are not read a second time.
        i = resume;
    }
    return out;
}

}  // namespace vq
