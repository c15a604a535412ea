#pragma once
// One row of a translation table: a French source text and its translations,
// in the order of `Language`. Rows live in static read-only tables.

#include <array>
#include <span>
#include <string_view>

#include "format/language.h"

namespace vq {

struct TranslationRow {
    std::array<std::string_view, language_count> text;  // French first; French is the key

    constexpr std::string_view operator[](Language language) const { return text[static_cast<int>(language)]; }
};

using TranslationTable = std::span<const TranslationRow>;

// The twenty source tables of the main translation table, in build order.
std::span<const TranslationTable> main_translation_sources();

// The material, finish and colour words, in table order.
TranslationTable word_translation_rows();

}  // namespace vq
