/*
 * Byte-level helpers that join, split, replace and adjust texts, and read a bounded decimal count.
 * Splitting hands back views into the caller's text, so that text must outlive the pieces; joining
 * and replacing build new strings. The line reader is built on the splitter, trimming around it,
 * and both joins share one template. Nothing here keeps state between calls.
 */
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
        // An empty separator is found at offset 0 and would never shorten the text, so the loop
        // ends at once and the whole text is the only piece.
        if (found == std::string_view::npos || separator.empty()) break;
        pieces.push_back(text.substr(0, found));
        text.remove_prefix(found + separator.size());
    }
    // What is left is pushed even when empty: "a," split at "," gives "a" and "".
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> typed_lines(std::string_view text) {
    // Just one line feed goes, and before the split: "a\n" gives one line, "a\n\n" gives "a" and
    // "".
    if (text.ends_with('\n')) text.remove_suffix(1);
    std::vector<std::string_view> lines = split_text(text, "\n");
    for (std::string_view& line : lines) {
        if (line.ends_with('\r')) line.remove_suffix(1);
    }
    return lines;
}

std::string replace_text(std::string_view text, std::string_view pattern, std::string_view replacement) {
    // An empty pattern would match at offset 0 forever.
    if (pattern.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    for (;;) {
        const std::size_t found = text.find(pattern);
        if (found == std::string_view::npos) break;
        result.append(text.substr(0, found));
        result.append(replacement);
        // The search resumes after the match in the source, so inserted text is never searched
        // again: "aaa" with "aa" replaced by "b" gives "ba".
        text.remove_prefix(found + pattern.size());
    }
    result.append(text);
    return result;
}

std::string flatten_line_breaks(std::string_view text) {
    std::string out(text);
    // Each byte is replaced in place, so the length stays the same and a CR LF pair leaves two
    // spaces.
    for (char& c : out) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

std::string with_capital_first(std::string_view text) {
    std::string out(text);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

std::optional<std::uint64_t> parse_unsigned_decimal(std::string_view text, std::uint64_t max) {
    if (text.starts_with('+')) text.remove_prefix(1);
    // Checked after the sign is dropped, so a lone "+" is refused as well as an empty text.
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (max - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace vq
