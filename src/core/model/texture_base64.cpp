#include "model/texture_base64.h"

#include <cstdint>

namespace vq::materials {

namespace {

// The value of a base64 digit, -1 for a byte that is skipped, -2 for one that is refused.
int digit_value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    switch (c) {
        case '+':
            return 62;
        case '/':
            return 63;
        case '\r':
        case '\n':
        case ' ':
        case '=':
            return -1;
        default:
            return -2;
    }
}

}  // namespace

Result<std::string> base64_decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t pending = 0;  // the bits not yet given out, lowest bits last
    int pending_bits = 0;
    for (const char c : text) {
        const int value = digit_value(static_cast<unsigned char>(c));
        if (value == -1) continue;
        if (value < 0) return std::unexpected(Error{"base64 invalide", {}});
        pending = (pending << 6) | static_cast<std::uint32_t>(value);
        pending_bits += 6;
        if (pending_bits >= 8) {
            pending_bits -= 8;
            bytes.push_back(static_cast<char>((pending >> pending_bits) & 0xFF));
            pending &= (1u << pending_bits) - 1;
        }
    }
    return bytes;
}

}  // namespace vq::materials
