/*
 * Looks a text up under its context and French wording, and falls back to the context-free
 * `translate` when the pair is absent or its cell for the language is empty. French is answered
 * with the text itself before the index is touched. The index is built on first use and points
 * into the constant rows.
 */
#include "context.h"

#include <map>
#include <utility>

#include "translate.h"

namespace vq {

namespace {
constexpr ContextRow context_rows[] = {
#include "context_table.inc"
};

using ContextMap = std::map<std::pair<std::string_view, std::string_view>, const TranslationRow*>;

const ContextMap& context_map() {
    static const ContextMap map = [] {
        ContextMap built;
        // A pair listed twice keeps its later row, because the assignment overwrites the earlier
        // pointer.
        for (const ContextRow& row : context_rows) built[{row.context, row.row.text[0]}] = &row.row;
        return built;
    }();
    return map;
}
}  // namespace

std::span<const ContextRow> context_translation_rows() { return context_rows; }

std::string_view translate_in_context(std::string_view context, std::string_view text) {
    const Language language = current_language();
    if (language == Language::French) return text;
    const ContextMap& map = context_map();
    if (auto found = map.find({context, text}); found != map.end()) {
        const std::string_view cell = (*found->second)[language];
        if (!cell.empty()) return cell;
    }
    return translate(text, language);
}

}  // namespace vq
