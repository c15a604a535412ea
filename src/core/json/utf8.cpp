#include "json/utf8.h"

#include <cstdint>
#include <cstring>

namespace vq {

namespace {

bool in_range(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// The sequence at the start of a text: the length its lead byte announces
// (0: no lead byte) and how many of its bytes could still belong to it, the
// second byte's range depending on the lead byte, which is what excludes
// overlong forms, surrogates and values beyond U+10FFFF.
struct SequenceStart {
    std::size_t announced = 0;
    std::size_t fitting = 0;
};

SequenceStart sequence_start(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {1, 1};
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (in_range(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (lead == 0xE0) {
        length = 3;
        low = 0xA0;
    } else if (in_range(lead, 0xE1, 0xEC) || in_range(lead, 0xEE, 0xEF)) {
        length = 3;
    } else if (lead == 0xED) {
        length = 3;
        high = 0x9F;
    } else if (lead == 0xF0) {
        length = 4;
        low = 0x90;
    } else if (in_range(lead, 0xF1, 0xF3)) {
        length = 4;
    } else if (lead == 0xF4) {
        length = 4;
        high = 0x8F;
    } else {
        return {};
    }
    std::size_t fitting = 1;
    if (text.size() > 1 && in_range(byte(1), low, high)) {
        fitting = 2;
        while (fitting < length && fitting < text.size() && in_range(byte(fitting), 0x80, 0xBF)) ++fitting;
    }
    return {length, fitting};
}

}  // namespace

std::size_t utf8_sequence_length(std::string_view text) {
    if (text.empty()) return 0;
    const SequenceStart start = sequence_start(text);
    return start.announced != 0 && start.fitting == start.announced ? start.announced : 0;
}

std::string utf8_with_replacements(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    while (!text.empty()) {
        const SequenceStart start = sequence_start(text);
        if (start.announced != 0 && start.fitting == start.announced) {
            kept.append(text.substr(0, start.announced));
            text.remove_prefix(start.announced);
        } else {
            kept += "\xEF\xBF\xBD";
            text.remove_prefix(start.announced != 0 ? start.fitting : 1);
        }
    }
    return kept;
}

bool is_valid_utf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        // Plain ASCII runs are checked eight bytes at a time.
        if (i + 8 <= size) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = utf8_sequence_length(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace vq
