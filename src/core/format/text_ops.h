#pragma once
// Joining and replacing within texts, reading plain decimal counts, and the
// number of a free "<name> (n)".

#include <cstdint>
#include <optional>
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
// The lines of a text typed over several (an address): parted at each line
// feed, a carriage return before it dropped, a final line feed starting no
// empty line; an empty text is one empty line.
std::vector<std::string_view> typed_lines(std::string_view text);

// A copy of the text with every non-overlapping occurrence of the pattern,
// from left to right, replaced. An empty pattern replaces nothing.
std::string replace_text(std::string_view text, std::string_view pattern, std::string_view replacement);

// Every carriage return and line feed made one space each: a text written
// on one line of a file stays on its line.
std::string flatten_line_breaks(std::string_view text);

// The text with its first character made a capital when it is a small ASCII
// letter, for a text that starts a line or a cell: an English template may
// begin with the small word it is filled with ("{} edge" giving "top edge").
std::string with_capital_first(std::string_view text);

// The value of an optional "+" followed by ASCII digits only (leading zeros
// allowed), when it is at most `max`; none for any other text.
std::optional<std::uint64_t> parse_unsigned_decimal(std::string_view text, std::uint64_t max);

// The first n from 2 up to `last` for which `taken(n)` is false, the number
// of a free "<name> (n)"; none when every one is taken. Every search for a
// free numbered name has such a bound: among the names of a list of k,
// n = 2 … k + 2 always holds a free one, and a folder may answer every name
// as taken.
template <class Taken>
std::optional<std::uint64_t> first_free_number(std::uint64_t last, Taken&& taken) {
    for (std::uint64_t n = 2; n <= last; ++n) {
        if (!taken(n)) return n;
    }
    return std::nullopt;
}

}  // namespace vq
