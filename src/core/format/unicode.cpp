#include "unicode.h"

#include <algorithm>
#include <array>

namespace vq {

namespace {
struct Range {
    char32_t first;
    char32_t last;
};

// Sorted and disjoint.
constexpr Range alphabetic_ranges[] = {
    {0x41, 0x5A},     {0x61, 0x7A},       {0xAA, 0xAA},     {0xB5, 0xB5},     {0xBA, 0xBA},     {0xC0, 0xD6},
    {0xD8, 0xF6},     {0xF8, 0x2C1},      {0x2C6, 0x2D1},   {0x2E0, 0x2E4},   {0x2EC, 0x2EC},   {0x2EE, 0x2EE},
    {0x345, 0x345},   {0x370, 0x374},     {0x376, 0x377},   {0x37A, 0x37D},   {0x37F, 0x37F},   {0x386, 0x386},
    {0x388, 0x38A},   {0x38C, 0x38C},     {0x38E, 0x3A1},   {0x3A3, 0x3F5},   {0x3F7, 0x481},   {0x48A, 0x52F},
    {0x531, 0x556},   {0x559, 0x559},     {0x560, 0x588},   {0x5B0, 0x5BD},   {0x5BF, 0x5BF},   {0x5C1, 0x5C2},
    {0x5C4, 0x5C5},   {0x5C7, 0x5C7},     {0x5D0, 0x5EA},   {0x5EF, 0x5F2},   {0x610, 0x61A},   {0x620, 0x657},
    {0x659, 0x65F},   {0x66E, 0x6D3},     {0x6D5, 0x6DC},   {0x6E1, 0x6E8},   {0x6ED, 0x6EF},   {0x6FA, 0x6FC},
    {0x6FF, 0x6FF},   {0x1E00, 0x1F15},   {0x1F18, 0x1F1D}, {0x1F20, 0x1F45}, {0x1F48, 0x1F4D}, {0x1F50, 0x1F57},
    {0x1F59, 0x1F59}, {0x1F5B, 0x1F5B},   {0x1F5D, 0x1F5D}, {0x1F5F, 0x1F7D}, {0x1F80, 0x1FB4}, {0x1FB6, 0x1FBC},
    {0x1FBE, 0x1FBE}, {0x1FC2, 0x1FC4},   {0x1FC6, 0x1FCC}, {0x1FD0, 0x1FD3}, {0x1FD6, 0x1FDB}, {0x1FE0, 0x1FEC},
    {0x1FF2, 0x1FF4}, {0x1FF6, 0x1FFC},   {0x2071, 0x2071}, {0x207F, 0x207F}, {0x2090, 0x209C}, {0x2102, 0x2102},
    {0x2107, 0x2107}, {0x210A, 0x2113},   {0x2115, 0x2115}, {0x2119, 0x211D}, {0x2124, 0x2124}, {0x2126, 0x2126},
    {0x2128, 0x2128}, {0x212A, 0x212D},   {0x212F, 0x2139}, {0x213C, 0x213F}, {0x2145, 0x2149}, {0x214E, 0x214E},
    {0x2160, 0x2188}, {0x24B6, 0x24E9},   {0x2C00, 0x2CE4}, {0x2CEB, 0x2CEE}, {0x2D00, 0x2D25}, {0x3005, 0x3007},
    {0x3021, 0x3029}, {0x3031, 0x3035},   {0x3038, 0x303C}, {0x3041, 0x3096}, {0x309D, 0x309F}, {0x30A1, 0x30FA},
    {0x30FC, 0x30FF}, {0x3105, 0x312F},   {0x3131, 0x318E}, {0x31A0, 0x31BF}, {0x31F0, 0x31FF}, {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF}, {0xA000, 0xA48C},   {0xA640, 0xA66E}, {0xA722, 0xA788}, {0xA78B, 0xA7CA}, {0xAC00, 0xD7A3},
    {0xF900, 0xFA6D}, {0xFB00, 0xFB06},   {0xFB1D, 0xFB28}, {0xFB2A, 0xFB4F}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A},
    {0xFF66, 0xFFBE}, {0x20000, 0x2A6DF},
};

constexpr char32_t white_space[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680,
                                    0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                                    0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
}  // namespace

CodePoint decode_utf8(std::string_view text) {
    if (text.empty()) return {};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t size = 0;
    char32_t value = 0;
    if (lead < 0x80) return {lead, 1};
    if (lead >= 0xC2 && lead <= 0xDF)
        size = 2, value = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        size = 3, value = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        size = 4, value = lead & 0x07;
    else
        return {lead, 1};
    if (text.size() < size) return {lead, 1};
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {lead, 1};
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((size == 3 && value < 0x800) || (size == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
        (value >= 0xD800 && value <= 0xDFFF))
        return {lead, 1};
    return {value, size};
}

bool is_white_space(char32_t c) {
    return std::find(std::begin(white_space), std::end(white_space), c) != std::end(white_space);
}

bool is_alphabetic(char32_t c) {
    const auto after = std::upper_bound(std::begin(alphabetic_ranges), std::end(alphabetic_ranges), c,
                                        [](char32_t value, const Range& range) { return value < range.first; });
    return after != std::begin(alphabetic_ranges) && c <= (after - 1)->last;
}

std::size_t count_alphabetic(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        const CodePoint cp = decode_utf8(text);
        if (is_alphabetic(cp.value) && !(cp.size == 1 && cp.value >= 0x80)) ++count;
        text.remove_prefix(cp.size);
    }
    return count;
}

bool has_alphabetic(std::string_view text) {
    while (!text.empty()) {
        const CodePoint cp = decode_utf8(text);
        if (is_alphabetic(cp.value) && !(cp.size == 1 && cp.value >= 0x80)) return true;
        text.remove_prefix(cp.size);
    }
    return false;
}

std::string_view trim_white_space(std::string_view text) {
    while (!text.empty()) {
        const CodePoint cp = decode_utf8(text);
        if (!is_white_space(cp.value) || (cp.size == 1 && cp.value >= 0x80)) break;
        text.remove_prefix(cp.size);
    }
    // From the end: step back over continuation bytes to the start of the last character.
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        const CodePoint cp = decode_utf8(text.substr(start));
        if (start + cp.size != text.size() || !is_white_space(cp.value) || (cp.size == 1 && cp.value >= 0x80)) break;
        text.remove_suffix(cp.size);
    }
    return text;
}

}  // namespace vq
