/*
 * Decodes base64 text in two passes. The first counts the characters that are not blank and
 * settles the length, so the second can rely on complete groups of four; it looks each character
 * up in a table built at compile time and emits a group's bytes at its fourth character.
 */
#include "model/decor_base64.h"

#include <array>
#include <cstddef>

namespace vq::decor {

namespace {

constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

constexpr std::uint8_t not_in_alphabet = 0xFF;
constexpr std::uint8_t padding = 0xFE;

// Covers all 256 byte values, so a lookup needs no range check. Both markers lie above 63, the
// largest real sextet, and cannot be mistaken for data.
constexpr std::array<std::uint8_t, 256> sextets = [] {
    std::array<std::uint8_t, 256> table{};
    table.fill(not_in_alphabet);
    for (int i = 0; i < 26; ++i) {
        table['A' + i] = static_cast<std::uint8_t>(i);
        table['a' + i] = static_cast<std::uint8_t>(26 + i);
    }
    for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<std::uint8_t>(52 + i);
    table['+'] = 62;
    table['/'] = 63;
    table['='] = padding;
    return table;
}();

}  // namespace

Result<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
    // Counted in bytes: a character beyond ASCII is refused anyway, so only
    // which of the two messages it brings depends on this.
    std::size_t count = 0;
    for (char c : text) count += is_blank(c) ? 0 : 1;
    if (count % 4 != 0) return std::unexpected(Error{"base64 : longueur invalide", {}});

    std::vector<std::uint8_t> bytes;
    bytes.reserve(count / 4 * 3);
    std::uint32_t bits = 0;
    int in_group = 0;
    int pads = 0;
    for (char c : text) {
        if (is_blank(c)) continue;
        // Where char is signed, a byte such as 0xC3 would be a negative index without this cast.
        const std::uint8_t sextet = sextets[static_cast<unsigned char>(c)];
        if (sextet == not_in_alphabet) return std::unexpected(Error{"base64 : caractère invalide", {}});
        if (sextet == padding) ++pads;
        bits = (bits << 6) | (sextet == padding ? 0u : sextet);
        if (++in_group < 4) continue;
        const int given = pads == 0 ? 3 : pads == 1 ? 2 : 1;
        // For "TQ==", T is 19 and Q is 16, so bits is 0x4D0000; two pads leave one byte, 0x4D.
        for (int i = 0; i < given; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (16 - 8 * i)));
        bits = 0;
        in_group = 0;
        pads = 0;
    }
    return bytes;
}

}  // namespace vq::decor
