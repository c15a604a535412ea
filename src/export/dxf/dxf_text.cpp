#include "export/dxf/dxf_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "format/display_steps.h"
#include "format/plain_digits.h"
#include "format/unicode.h"

namespace vq {

namespace dxf_text {

// `value` in fixed notation with that many decimals (correctly rounded).
std::string fixed_text(double value, int decimals) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

// Trailing zeros, then the trailing point, removed; a zero left without
// digits or with a minus sign becomes "0".
std::string strip_zeros(std::string text) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    while (!text.empty() && text.back() == '.') text.pop_back();
    if (text.empty() || text == "-" || text == "-0") return "0";
    return text;
}

// Characters that symbol-table names cannot hold.
bool refused_ascii(char32_t c) {
    switch (c) {
        case '"': case '\'': case '*': case ',': case '/': case ':': case ';': case '<': case '=': case '>':
        case '?': case '\\': case '`': case '|': return true;
        default: return c < 0x20 || c == 0x7F;
    }
}

// The ASCII spelling of a Latin-1 letter or of Œ œ; empty for any other character.
std::string_view transliteration(char32_t c) {
    if (c >= 0xC0 && c <= 0xC5) return "A";
    if (c >= 0xE0 && c <= 0xE5) return "a";
    if (c >= 0xC8 && c <= 0xCB) return "E";
    if (c >= 0xE8 && c <= 0xEB) return "e";
    if (c >= 0xCC && c <= 0xCF) return "I";
    if (c >= 0xEC && c <= 0xEF) return "i";
    if (c >= 0xD2 && c <= 0xD6) return "O";
    if (c >= 0xF2 && c <= 0xF6) return "o";
    if (c >= 0xD9 && c <= 0xDC) return "U";
    if (c >= 0xF9 && c <= 0xFC) return "u";
    switch (c) {
        case 0xC6: return "AE";
        case 0xE6: return "ae";
        case 0xC7: return "C";
        case 0xE7: return "c";
        case 0xD1: return "N";
        case 0xF1: return "n";
        case 0xDF: return "ss";
        case 0x152: return "OE";
        case 0x153: return "oe";
        default: return {};
    }
}

// Whether the text is already a safe name: plain ASCII that tables accept, 1 to 255 characters.
bool already_safe(std::string_view text) {
    if (text.empty() || text.size() > 255) return false;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80 || refused_ascii(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace dxf_text

std::string dxf_coord(double value) {
    std::string text;
    append_dxf_coord(text, value);
    return text;
}

void append_dxf_coord(std::string& out, double value) {
    const bool hundredths = cnc_step() == CncStep::HundredthMm;
    const double scale = hundredths ? 100 : 10;
    const double bias = std::signbit(value) ? -0.000001 : 0.000001;
    const double steps = std::round(value * scale + bias);
    // Below 10^13 steps, the quotient steps / scale lies within 10^-4 of the
    // decimal number it stands for, so its three decimals are that number's:
    // the text is the integer's digits with the point put in.
    if (std::fabs(steps) < 1e13) {
        const auto whole = static_cast<std::uint64_t>(std::fabs(steps));
        if (whole == 0) {
            out.push_back('0');
        } else {
            append_counted_decimals(out, steps < 0, whole, hundredths ? 2 : 1);
        }
        return;
    }
    double rounded = steps / scale;
    // A value that is not a number, or too large once scaled to the step, is
    // written as it stands, so that the read-back check refuses the file
    // instead of drilling at 0.
    if (!std::isfinite(rounded)) {
        out += std::isnan(rounded) ? "NaN" : rounded < 0 ? "-inf" : "inf";
        return;
    }
    out += dxf_text::strip_zeros(dxf_text::fixed_text(rounded, 3));
}

std::string dxf_coord_3d(double value) {
    std::string text;
    append_dxf_coord_3d(text, value);
    return text;
}

void append_dxf_coord_3d(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out.push_back('0');
        return;
    }
    // A model's coordinates are nearly all within the exact count's range:
    // the same digits as below, without the general conversion.
    if (const std::optional<std::uint64_t> count = exact_decimal_count(value, 4)) {
        if (*count == 0) {
            out.push_back('0');
        } else {
            append_counted_decimals(out, std::signbit(value), *count, 4);
        }
        return;
    }
    char buffer[400];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4).ptr;
    // Four decimals always give a point: trailing zeros, then the point, go.
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    out.append(text == "-0" ? std::string_view("0") : text);
}

std::string dxf_bulge_text(double bulge) {
    return dxf_text::fixed_text(std::isfinite(bulge) ? bulge : 0, 8);
}

std::string dxf_safe_name(std::string_view text) {
    if (dxf_text::already_safe(text)) return std::string(text);
    std::string name;
    name.reserve(text.size());
    while (!text.empty() && name.size() < 255) {
        const CodePoint c = decode_utf8(text);
        text.remove_prefix(c.size);
        if (c.value < 0x80) {
            name.push_back(dxf_text::refused_ascii(c.value) ? '_' : static_cast<char>(c.value));
            continue;
        }
        const std::string_view ascii = dxf_text::transliteration(c.value);
        name.append(ascii.empty() ? std::string_view("_") : ascii);
    }
    if (name.empty()) return "0";
    if (name.size() > 255) name.resize(255);
    return name;
}

std::string_view safe_name_view(std::string_view text) {
    if (dxf_text::already_safe(text)) return text;
    struct Made {
        bool used = false;
        std::string name;
        std::string safe;
    };
    thread_local std::array<Made, 8> made;
    thread_local std::size_t next = 0;
    for (const Made& m : made)
        if (m.used && m.name == text) return m.safe;
    Made& slot = made[next];
    next = (next + 1) % made.size();
    slot.used = true;
    slot.name.assign(text);
    slot.safe = dxf_safe_name(text);
    return slot.safe;
}

std::string dxf_file_slug(std::string_view text) {
    const std::string safe = dxf_safe_name(text);
    std::string slug;
    slug.reserve(safe.size());
    for (char c : safe) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (kept)
            slug.push_back(c);
        else if (!slug.empty() && slug.back() != '_')
            slug.push_back('_');
    }
    while (!slug.empty() && slug.back() == '_') slug.pop_back();
    return slug.empty() ? "piece" : slug;
}

bool is_plain_ascii(std::string_view text) {
    // Eight bytes at a time: any of them above ASCII sets a high bit.
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        high |= word;
    }
    for (; i < text.size(); ++i) high |= static_cast<unsigned char>(text[i]);
    return (high & 0x8080808080808080u) == 0;
}

std::string layer_number_text(double value) {
    if (!std::isfinite(value)) return "0.0";
    std::string text = dxf_text::fixed_text(value, 2);
    if (text == "-0.00") text = "0.00";
    if (text.back() == '0') text.pop_back();
    return text;
}

}  // namespace vq
