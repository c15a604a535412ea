#pragma once
// Translation lookup: a French source text is the key of its translations.

#include <string>
#include <string_view>
#include <unordered_map>

#include "translation_row.h"

namespace vq {

// French text (a view of the row's own text) -> its row.
using TranslationMap = std::unordered_map<std::string_view, const TranslationRow*>;

// The text to show in `language`: the French text itself for French, else the
// row's text from the main table, or from the word table when the main table
// has no such key; the given text when no table holds it or the cell is empty.
// The result is either `text` itself or static text: nothing is allocated.
std::string_view translate(std::string_view text, Language language);

// The text to show in the current interface language, as an owned string.
std::string translated(std::string_view text);

// The same lookup over the given maps.
std::string_view translate_with(std::string_view text, Language language, const TranslationMap& main,
                                const TranslationMap& words);

// The main table, built once on first use (safe under concurrent first use).
const TranslationMap& main_translations();
// The word table, built once on first use.
const TranslationMap& word_translations();

// Whether a French text is a key of the main table.
bool is_main_translation_key(std::string_view text);

// Builds a map from tables in order; a later row with the same French text wins.
TranslationMap build_main_translations(std::span<const TranslationTable> sources);
TranslationMap build_word_translations(TranslationTable rows);

}  // namespace vq
