/*
 * Packs bytes three at a time into 24-bit groups and writes each group as four 6-bit letters; both
 * public overloads hand their bytes to one helper.
 */
#include "format/base64.h"

#include <cstddef>

namespace vq {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string encode(const unsigned char* bytes, std::size_t size) {
    std::string text;
    text.reserve((size + 2) / 3 * 4);
    std::size_t at = 0;
    for (; at + 3 <= size; at += 3) {
        const std::uint32_t group = std::uint32_t{bytes[at]} << 16 | std::uint32_t{bytes[at + 1]} << 8 | bytes[at + 2];
        text.push_back(alphabet[group >> 18]);
        text.push_back(alphabet[(group >> 12) & 63]);
        text.push_back(alphabet[(group >> 6) & 63]);
        text.push_back(alphabet[group & 63]);
    }
    const std::size_t rest = size - at;
    // A single byte left over, "M" (77), makes the group 0x4D0000 and the text "TQ=="; two bytes
    // left over fill three letters and need one "=".
    if (rest > 0) {
        std::uint32_t group = std::uint32_t{bytes[at]} << 16;
        if (rest == 2) group |= std::uint32_t{bytes[at + 1]} << 8;
        text.push_back(alphabet[group >> 18]);
        text.push_back(alphabet[(group >> 12) & 63]);
        text.push_back(rest == 2 ? alphabet[(group >> 6) & 63] : '=');
        text.push_back('=');
    }
    return text;
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
    // Read as unsigned, a byte from 0x80 up is not sign-extended into the higher bits of its
    // group.
    return encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string base64_encode(std::span<const std::uint8_t> bytes) { return encode(bytes.data(), bytes.size()); }

}  // namespace vq
