#pragma once
// A text as a spreadsheet saves it in "Unicode text": UTF-16 in either byte
// order, with or without its byte-order mark.

#include <string>
#include <string_view>

#include "format/unicode.h"

namespace vq::test {

inline std::string utf16_bytes(std::string_view utf8, bool big_endian, bool mark = true) {
    std::string out;
    const auto unit = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        out += big_endian ? high : low;
        out += big_endian ? low : high;
    };
    if (mark) unit(0xFEFF);
    while (!utf8.empty()) {
        const CodePoint c = decode_utf8(utf8);
        unit(c.value);  // the texts of the tests stay within the first 65536 characters
        utf8.remove_prefix(c.size);
    }
    return out;
}

}  // namespace vq::test
