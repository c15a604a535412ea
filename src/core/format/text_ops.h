#pragma once
// Joining and replacing within texts.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// The items in order with the separator between neighbours ("" for no item).
std::string join_with_separator(std::span<const std::string> items, std::string_view separator);
std::string join_with_separator(std::span<const std::string_view> items, std::string_view separator);

// The pieces between the occurrences of the separator, in order: k
// occurrences give k + 1 pieces, possibly empty. The separator must not be empty.
std::vector<std::string_view> split_text(std::string_view text, std::string_view separator);

// A copy of the text with every non-overlapping occurrence of the pattern,
// from left to right, replaced. An empty pattern replaces nothing.
std::string replace_text(std::string_view text, std::string_view pattern, std::string_view replacement);

}  // namespace vq
