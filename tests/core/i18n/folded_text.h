#pragma once
// Texts of the six languages compared letter by letter: UTF-8 decoded, the
// case of the Latin letters they use lowered, and cut into words.

#include <string>
#include <string_view>
#include <vector>

namespace vq::test {

// Decodes UTF-8 (the tables are valid UTF-8, their own test checks it) and
// lowers the case of the Latin letters the six languages use.
inline std::u32string folded(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : 4;
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
        if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7)) code += 0x20;
        if (code >= 0x100 && code <= 0x17F && code % 2 == 0) code += 1;  // Latin Extended-A pairs (Œ)
        out.push_back(code);
        i += length;
    }
    return out;
}

inline bool is_letter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// The folded runs of letters of a text, in order.
inline std::vector<std::u32string> folded_words(std::string_view text) {
    std::vector<std::u32string> words;
    std::u32string word;
    for (const char32_t c : folded(text)) {
        if (is_letter(c)) {
            word.push_back(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace vq::test
