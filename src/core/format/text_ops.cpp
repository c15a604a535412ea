#include "text_ops.h"

namespace vq {

namespace {
template <class Item>
std::string join(std::span<const Item> items, std::string_view separator) {
    std::string result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) result.append(separator);
        result.append(std::string_view(items[i]));
    }
    return result;
}
}  // namespace

std::string join_with_separator(std::span<const std::string> items, std::string_view separator) {
    return join(items, separator);
}

std::string join_with_separator(std::span<const std::string_view> items, std::string_view separator) {
    return join(items, separator);
}

std::vector<std::string_view> split_text(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t found = text.find(separator);
        if (found == std::string_view::npos || separator.empty()) break;
        pieces.push_back(text.substr(0, found));
        text.remove_prefix(found + separator.size());
    }
    pieces.push_back(text);
    return pieces;
}

std::string replace_text(std::string_view text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    for (;;) {
        const std::size_t found = text.find(pattern);
        if (found == std::string_view::npos) break;
        result.append(text.substr(0, found));
        result.append(replacement);
        text.remove_prefix(found + pattern.size());
    }
    result.append(text);
    return result;
}

}  // namespace vq
