#pragma once
// Millimetre measures written inside names and labels ("19mm", "18,5mm") and
// decimal words ("2,5"): recognised, and rewritten for a language.

#include <optional>
#include <string>
#include <string_view>

#include "format/language.h"

namespace vq {

// The value of a measure word: digits with at most one "," or "." inside
// (neither first nor last), followed by "mm". None for any other word.
std::optional<double> parse_mm_measure(std::string_view word);

// A word with exactly one "," or "." that would be a measure word with "mm" after it.
bool is_plain_decimal(std::string_view word);

// The text with its measure words written "<number><no-break space>mm" and the
// decimal mark of every measure and decimal word turned into the language's
// mark; the text unchanged when it holds neither kind of word. Words are
// separated by single spaces, which are all kept.
std::string localise_measures(std::string_view text, Language language);

// Whether the label mentions the measure (within 0.01 mm): as a measure word,
// or as a number followed by the word "mm". Words are separated by spaces and
// no-break spaces.
bool label_mentions_measure(std::string_view label, double measure);

}  // namespace vq
