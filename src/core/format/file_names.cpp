#include "format/file_names.h"

#include "format/unicode.h"

namespace vq {

namespace file_names {

bool kept_in_file_name(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '\'' ||
               c == '(' || c == ')' || c == '-' || c == '_';
    }
    return is_alphabetic(c);
}

}  // namespace file_names

std::string safe_file_name(std::string_view text) {
    // Spaces and dots at either end go first: a name never starts hidden or
    // ends in a dot.
    const std::size_t first = text.find_first_not_of(" .");
    if (first == std::string_view::npos) return "projet";
    text = text.substr(first, text.find_last_not_of(" .") - first + 1);
    std::string out;
    while (!text.empty()) {
        const CodePoint point = decode_utf8(text);
        const std::string_view bytes = text.substr(0, point.size);
        // A malformed byte reads as a value of 0x80 to 0xFF, one byte long.
        const bool malformed = point.size == 1 && point.value >= 0x80;
        if (!malformed && file_names::kept_in_file_name(point.value)) {
            out += bytes;
        } else {
            out += '_';
        }
        text.remove_prefix(point.size);
    }
    return out;
}

}  // namespace vq
