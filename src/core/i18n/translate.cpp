#include "translate.h"

#include "format/language.h"

namespace vq {

TranslationMap build_main_translations(std::span<const TranslationTable> sources) {
    TranslationMap map;
    for (const TranslationTable& table : sources) {
        for (const TranslationRow& row : table) map[row.text[0]] = &row;
    }
    return map;
}

TranslationMap build_word_translations(TranslationTable rows) {
    TranslationMap map;
    map.reserve(rows.size());
    for (const TranslationRow& row : rows) map[row.text[0]] = &row;
    return map;
}

// Function-local statics give exactly the one-time guard the lookup needs:
// concurrent first callers wait for the builder, and a build that throws leaves
// the map unbuilt so that the next caller builds it anew.
const TranslationMap& main_translations() {
    static const TranslationMap map = build_main_translations(main_translation_sources());
    return map;
}

const TranslationMap& word_translations() {
    static const TranslationMap map = build_word_translations(word_translation_rows());
    return map;
}

bool is_main_translation_key(std::string_view text) { return main_translations().contains(text); }

namespace {
std::string_view cell_or_source(const TranslationRow& row, std::string_view text, Language language) {
    const std::string_view cell = row[language];
    return cell.empty() ? text : cell;
}
}  // namespace

std::string_view translate_with(std::string_view text, Language language, const TranslationMap& main,
                                const TranslationMap& words) {
    if (language == Language::French) return text;
    if (auto found = main.find(text); found != main.end()) return cell_or_source(*found->second, text, language);
    if (auto found = words.find(text); found != words.end()) return cell_or_source(*found->second, text, language);
    return text;
}

std::string_view translate(std::string_view text, Language language) {
    if (language == Language::French) return text;  // builds neither map
    const TranslationMap& main = main_translations();
    if (auto found = main.find(text); found != main.end()) return cell_or_source(*found->second, text, language);
    const TranslationMap& words = word_translations();  // built only when the main table cannot answer
    if (auto found = words.find(text); found != words.end()) return cell_or_source(*found->second, text, language);
    return text;
}

std::string translated(std::string_view text) { return std::string(translate(text, current_language())); }

}  // namespace vq
