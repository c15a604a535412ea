/*
 * Decodes and encodes UTF-8, and classifies, lower-cases and trims text by looking code points up
 * in constant tables. The text functions walk their input by decoding one code point at the front
 * and dropping as many bytes as it reports. A malformed byte comes back with size 1 and a value of
 * 0x80 or more, a pair no valid character gives, and the callers test for it before trusting a
 * table lookup. The lookups are binary searches, so the included tables must stay in ascending
 * order.
 */
#include "unicode.h"

#include <algorithm>

namespace vq {

namespace {
// Both ends belong to the range.
struct Range {
    char32_t first;
    char32_t last;
};

// Ranges must be ascending and must not overlap, since the lookup examines a single candidate.
constexpr Range alphabetic_ranges[] = {
#include "unicode_alphabetic.inc"
};

constexpr Range decimal_digit_ranges[] = {
#include "unicode_decimal_digit.inc"
};

// Finds the first range that starts after the character; only the one before it can hold the
// character. With ranges 41-5A and 61-7A, 5B lands on the second, and the first ends at 5A, so the
// answer is false. A character before every range has no candidate.
template <std::size_t N>
bool in_ranges(const Range (&ranges)[N], char32_t c) {
    const auto after = std::upper_bound(std::begin(ranges), std::end(ranges), c,
                                        [](char32_t value, const Range& range) { return value < range.first; });
    return after != std::begin(ranges) && c <= (after - 1)->last;
}

constexpr char32_t white_space[] = {
#include "unicode_white_space.inc"
};

struct LowerCase {
    char32_t from;
    char32_t to;
};
constexpr LowerCase lower_case[] = {
#include "unicode_lower_case.inc"
};

// A mapping to up to three code points; unused places hold 0, which the lower-casing skips.
struct LowerCaseSpecial {
    char32_t from;
    char32_t to[3];
};
constexpr LowerCaseSpecial lower_case_special[] = {
#include "unicode_lower_case_special.inc"
};
}  // namespace

// Size 0 comes back for an empty text alone. Any other input gives 1 to 4, so loops that drop that
// many bytes always end.
CodePoint decode_utf8(std::string_view text) {
    if (text.empty()) return {};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t size = 0;
    char32_t value = 0;
    if (lead < 0x80) return {lead, 1};
    // C0 and C1 could only begin overlong forms, 80 to BF are continuation bytes, and leads above
    // F4 would pass U+10FFFF; all of them fall through to the malformed case.
    if (lead >= 0xC2 && lead <= 0xDF)
        size = 2, value = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        size = 3, value = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        size = 4, value = lead & 0x07;
    else
        return {lead, 1};
    // A sequence cut short consumes its lead byte alone, so decoding resumes at the very next byte
    // and no following character is swallowed.
    if (text.size() < size) return {lead, 1};
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {lead, 1};
        // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 × 64 + 0x29 gives 0xE9,
        // "é".
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((size == 3 && value < 0x800) || (size == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
        (value >= 0xD800 && value <= 0xDFFF))
        return {lead, 1};
    return {value, size};
}

bool is_white_space(char32_t c) { return std::binary_search(std::begin(white_space), std::end(white_space), c); }

int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The lead byte takes the top bits and each later byte six more: U+20AC becomes E2 82 AC. The
// value is not checked, so surrogates are encoded like any other number.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string to_lower_case(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const CodePoint cp = decode_utf8(text);
        // Taken before the text moves on, so that a character without a mapping can be copied byte
        // for byte.
        const std::string_view bytes = text.substr(0, cp.size);
        text.remove_prefix(cp.size);
        if (cp.size == 1 && cp.value < 0x80) {
            const char c = bytes[0];
            result.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
            continue;
        }
        // Must come before the table lookups: a lone byte C0 has the value of "À" and would
        // otherwise be turned into a valid "à".
        if (cp.size == 1) {  // a malformed byte
            result.append(bytes);
            continue;
        }
        // The special table is consulted first, so its entry wins if a character is in both.
        const auto special =
            std::lower_bound(std::begin(lower_case_special), std::end(lower_case_special), cp.value,
                             [](const LowerCaseSpecial& entry, char32_t value) { return entry.from < value; });
        if (special != std::end(lower_case_special) && special->from == cp.value) {
            for (char32_t c : special->to) {
                if (c != 0) append_utf8(result, c);
            }
            continue;
        }
        const auto simple = std::lower_bound(std::begin(lower_case), std::end(lower_case), cp.value,
                                             [](const LowerCase& entry, char32_t value) { return entry.from < value; });
        if (simple != std::end(lower_case) && simple->from == cp.value)
            append_utf8(result, simple->to);
        else
            result.append(bytes);
    }
    return result;
}

bool is_alphabetic(char32_t c) { return in_ranges(alphabetic_ranges, c); }

bool is_decimal_digit(char32_t c) { return in_ranges(decimal_digit_ranges, c); }

std::size_t count_alphabetic(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        const CodePoint cp = decode_utf8(text);
        // The size test keeps out malformed bytes whose value happens to be a letter's, such as a
        // lone E9, which reads as "é".
        if (is_alphabetic(cp.value) && !(cp.size == 1 && cp.value >= 0x80)) ++count;
        text.remove_prefix(cp.size);
    }
    return count;
}

// Same test as the count, but it stops at the first letter.
bool has_alphabetic(std::string_view text) {
    while (!text.empty()) {
        const CodePoint cp = decode_utf8(text);
        if (is_alphabetic(cp.value) && !(cp.size == 1 && cp.value >= 0x80)) return true;
        text.remove_prefix(cp.size);
    }
    return false;
}

// Gives a view into the caller's text, which may be empty; nothing is copied.
std::string_view trim_white_space(std::string_view text) {
    while (!text.empty()) {
        const CodePoint cp = decode_utf8(text);
        // A lone byte A0 has the value of the no-break space but is malformed, so trimming stops
        // there and keeps it.
        if (!is_white_space(cp.value) || (cp.size == 1 && cp.value >= 0x80)) break;
        text.remove_prefix(cp.size);
    }
    // From the end: step back over continuation bytes to the start of the last character.
    while (!text.empty()) {
        // Looks back over at most four bytes, the longest UTF-8 form, so each step is bounded even
        // in a long run of continuation bytes.
        std::size_t start = text.size() - 1;
        while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        const CodePoint cp = decode_utf8(text.substr(start));
        // The decoded character must end exactly where the text ends. In C2 A0 A0 the step back
        // reaches C2, which decodes to two bytes and leaves the last A0 over: that byte is
        // malformed, and trimming stops.
        if (start + cp.size != text.size() || !is_white_space(cp.value) || (cp.size == 1 && cp.value >= 0x80)) break;
        text.remove_suffix(cp.size);
    }
    return text;
}

std::optional<char32_t> first_control_character(std::string_view text) {
    while (!text.empty()) {
        // Bytes below 0x80 are whole characters in UTF-8, so they are judged without decoding.
        const auto byte = static_cast<unsigned char>(text.front());
        if (byte < 0x20 || byte == 0x7F) return byte;
        if (byte < 0x80) {
            text.remove_prefix(1);
            continue;
        }
        const CodePoint cp = decode_utf8(text);
        // C1 controls are two bytes long; a lone byte of that value is malformed.
        if (cp.size == 2 && cp.value >= 0x80 && cp.value <= 0x9F) return cp.value;
        text.remove_prefix(cp.size);
    }
    return std::nullopt;
}

}  // namespace vq
