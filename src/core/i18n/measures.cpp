/*
 * Works on names word by word: `parse_mm_measure` defines what a measure is, and the other
 * functions build on it. `localise_measures` rewrites the matching words and leaves the rest as
 * they are. `label_mentions_measure` reads a label in either spelling, "19mm" or the rewritten
 * form with a no-break space before "mm".
 */
#include "measures.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "format/text_ops.h"

namespace vq {

namespace {
constexpr std::string_view no_break_space = "\u00a0";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The whole text must be consumed, so "12x" gives none. `from_chars` ignores the locale and knows
// only the point as decimal mark, which is why callers turn commas into points first.
std::optional<double> read_decimal(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string with_commas_as_points(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c == ',') c = '.';
    }
    return result;
}

std::string replace_mark(std::string_view word, char from, char to) {
    std::string result(word);
    for (char& c : result) {
        if (c == from) c = to;
    }
    return result;
}
}  // namespace

std::optional<double> parse_mm_measure(std::string_view word) {
    // Three characters guarantee at least one before "mm", so `front()` and `back()` below are
    // valid.
    if (word.size() < 3 || !word.ends_with("mm")) return std::nullopt;
    const std::string_view number = word.substr(0, word.size() - 2);
    int marks = 0;
    for (char c : number) {
        if (c == ',' || c == '.')
            ++marks;
        else if (!is_digit(c))
            return std::nullopt;
    }
    // "18,5mm" passes and gives 18.5; ",5mm", "5,mm" and "1.234,5mm" do not.
    if (marks > 1 || !is_digit(number.front()) || !is_digit(number.back())) return std::nullopt;
    return read_decimal(with_commas_as_points(number));
}

bool is_plain_decimal(std::string_view word) {
    int marks = 0;
    for (char c : word) {
        if (c == ',' || c == '.') ++marks;
    }
    // The mark is required here although a measure can do without one: a bare "19" may be a count
    // or a reference and must not be taken for a decimal.
    return marks == 1 && parse_mm_measure(std::string(word) + "mm").has_value();
}

std::string localise_measures(std::string_view text, Language language) {
    const std::vector<std::string_view> words = split_text(text, " ");
    bool any = false;
    for (std::string_view word : words) {
        if (parse_mm_measure(word) || is_plain_decimal(word)) {
            any = true;
            break;
        }
    }
    // Leaving early returns the text exactly as given when there is nothing to rewrite.
    if (!any) return std::string(text);
    const bool english = language == Language::English;
    const char from = english ? ',' : '.';
    const char to = english ? '.' : ',';
    std::vector<std::string> rebuilt;
    rebuilt.reserve(words.size());
    for (std::string_view word : words) {
        if (parse_mm_measure(word)) {
            // In French "18.5mm" becomes "18,5" and "mm" joined by a no-break space, which keeps
            // the number and its unit on one line. The result is no longer a single measure word.
            rebuilt.push_back(replace_mark(word.substr(0, word.size() - 2), from, to) + std::string(no_break_space) +
                              "mm");
        } else if (is_plain_decimal(word)) {
            rebuilt.push_back(replace_mark(word, from, to));
        } else {
            rebuilt.emplace_back(word);
        }
    }
    return join_with_separator(rebuilt, " ");
}

bool label_mentions_measure(std::string_view label, double measure) {
    // Words end at spaces and at no-break spaces alike.
    std::vector<std::string_view> words;
    for (std::string_view piece : split_text(label, " ")) {
        for (std::string_view word : split_text(piece, no_break_space)) words.push_back(word);
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::optional<double> value = parse_mm_measure(words[i]);
        // Handles a number whose unit is the next word, as in "19 mm"; the bound check keeps the
        // last word from looking past the end.
        if (!value && i + 1 < words.size() && words[i + 1] == "mm")
            value = read_decimal(with_commas_as_points(words[i]));
        // Decimals read from text are compared with a tolerance, since exact equality of doubles
        // could fail.
        if (value && std::fabs(*value - measure) < 0.01) return true;
    }
    return false;
}

}  // namespace vq
