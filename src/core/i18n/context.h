#pragma once
// Translation of short words whose meaning depends on where they stand
// ("Fond" is a drawer bottom in the drawer context, a back panel elsewhere).

#include <span>
#include <string_view>

#include "translation_row.h"

namespace vq {

// One row of the context table: the context word and the translations.
struct ContextRow {
    std::string_view context;
    TranslationRow row;
};

// The fixed context table, in its order.
std::span<const ContextRow> context_translation_rows();

// The text in the current language: the context table's cell for the pair
// (context, text) when it has one, else `translate` of the text.
std::string_view translate_in_context(std::string_view context, std::string_view text);

}  // namespace vq
