/*
 * Both functions walk the bytes one decoded code point at a time and recognise a bad byte by the
 * same test.
 */
#include "app/tools/utf8_text.h"

#include "format/unicode.h"

namespace vq::mcp {

bool is_valid_utf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const CodePoint point = decode_utf8(bytes.substr(at));
        // A one-byte character is ASCII, below 0x80, so size 1 with a higher value marks a byte
        // outside any character.
        if (point.size == 1 && point.value >= 0x80) return false;
        at += point.size;
    }
    return true;
}

std::string utf8_or_replaced(std::string_view bytes) {
    std::string text;
    for (std::size_t at = 0; at < bytes.size();) {
        const CodePoint point = decode_utf8(bytes.substr(at));
        if (point.size == 1 && point.value >= 0x80) {
            text += "\xEF\xBF\xBD";
        } else {
            text.append(bytes.substr(at, point.size));
        }
        at += point.size;
    }
    return text;
}

}  // namespace vq::mcp
