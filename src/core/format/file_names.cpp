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

std::string_view utf8_prefix(std::string_view text, std::size_t size) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + decode_utf8(text.substr(end)).size;
        if (next > size) break;
        end = next;
    }
    return text.substr(0, end);
}

std::string fitted_file_name(const FileNameParts& parts, std::size_t limit) {
    std::string_view head = parts.head;
    std::string_view middle = parts.middle;
    const std::size_t whole = head.size() + middle.size() + parts.tail.size();
    if (whole > limit) {
        // What the cut part is left ending with: a name never ends in a dot,
        // and a cut that falls on a space would leave it before the next part.
        const auto cut = [](std::string_view part, std::size_t room) {
            part = utf8_prefix(part, room);
            const std::size_t last = part.find_last_not_of(" .");
            return last == std::string_view::npos ? std::string_view{} : part.substr(0, last + 1);
        };
        const std::size_t kept = middle.size() + parts.tail.size();
        head = cut(head, limit > kept ? limit - kept : 0);
        if (head.size() + kept > limit) {
            const std::size_t tail = parts.tail.size();
            middle = cut(middle, limit > head.size() + tail ? limit - head.size() - tail : 0);
        }
    }
    std::string name;
    name.reserve(head.size() + middle.size() + parts.tail.size());
    name += head;
    name += middle;
    name += parts.tail;
    return name;
}

}  // namespace vq
