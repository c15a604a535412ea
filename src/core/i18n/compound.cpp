#include "compound.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "format/text_ops.h"
#include "format/unicode.h"
#include "measures.h"
#include "placeholders.h"

namespace vq {

namespace {

// The marker that begins the names of internal materials, drawn but not made.
constexpr std::string_view internal_material_marker = "zz-";

bool all_ascii_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number, a measure or a symbol, with its decimal mark written the language's way.
std::string keep_word(std::string_view word, std::string_view core, Language language) {
    std::string result(word);
    if (language == Language::English) {
        std::replace(result.begin(), result.end(), ',', '.');
        return result;
    }
    const std::size_t point = core.find('.');
    if (point != std::string_view::npos && point > 0 && point + 1 < core.size() &&
        all_ascii_digits(core.substr(0, point)) && all_ascii_digits(core.substr(point + 1)))
        result[point] = ',';
    return result;
}

// The name run of words by run of words (up to four words a run), numbers and
// symbols kept; nothing when a word holding a letter is unknown.
std::optional<std::string> translate_word_runs(std::string_view name, Language language, const TranslationMap& words) {
    const std::vector<std::string_view> parts = split_text(name, " ");
    std::vector<std::string> output;
    std::size_t p = 0;
    while (p < parts.size()) {
        bool matched = false;
        for (std::size_t n = std::min<std::size_t>(4, parts.size() - p); n >= 1 && !matched; --n) {
            // The n words from p, rejoined with single spaces: a view of the name itself.
            const std::size_t begin = static_cast<std::size_t>(parts[p].data() - name.data());
            const std::size_t end =
                static_cast<std::size_t>(parts[p + n - 1].data() - name.data()) + parts[p + n - 1].size();
            const std::string_view phrase = name.substr(begin, end - begin);
            if (auto found = words.find(phrase); found != words.end()) {
                const std::string_view cell = (*found->second)[language];
                output.emplace_back(cell.empty() ? phrase : cell);
                p += n;
                matched = true;
            }
        }
        if (matched) continue;
        const std::string_view word = parts[p];
        const std::string_view core = word.size() >= 2 && word.ends_with("mm") ? word.substr(0, word.size() - 2) : word;
        if (has_alphabetic(core)) return std::nullopt;
        output.push_back(keep_word(word, core, language));
        ++p;
    }
    return join_with_separator(output, " ");
}

std::optional<std::string_view> table_text(std::string_view text, Language language, const TranslationMap& main,
                                           const TranslationMap& words) {
    if (!main.contains(text) && !words.contains(text)) return std::nullopt;
    return translate_with(text, language, main, words);
}

// One ", "-separated part of what follows a known name: a row of the tables,
// a row written with "{}" in place of its one number ("ouverture 100°"), or
// known words and numbers.
std::optional<std::string> translate_listed_part(std::string_view part, Language language, const TranslationMap& main,
                                                 const TranslationMap& words) {
    if (auto row = table_text(part, language, main, words)) return std::string(*row);
    const auto digit = std::find_if(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digit != part.end()) {
        const auto after = std::find_if(digit, part.end(), [](char c) { return !((c >= '0' && c <= '9') || c == ',' || c == '.'); });
        const std::size_t at = static_cast<std::size_t>(digit - part.begin());
        const std::size_t length = static_cast<std::size_t>(after - digit);
        const std::string pattern = std::string(part.substr(0, at)) + "{}" + std::string(part.substr(at + length));
        if (auto row = table_text(pattern, language, main, words)) {
            const std::string_view number = part.substr(at, length);
            return fill_placeholders(*row, {keep_word(number, number, language)});
        }
    }
    return translate_word_runs(part, language, words);
}

// What follows a known name: words given one by one (a number, "(copie)",
// "(2)"), then parts after ", ".
std::optional<std::string> translate_name_ending(std::string_view ending, Language language,
                                                 const TranslationMap& main, const TranslationMap& words) {
    std::string output;
    const std::size_t comma = ending.find(", ");
    for (std::string_view word : split_text(ending.substr(0, comma), " ")) {
        if (word.empty()) continue;
        output += ' ';
        const bool bracketed = word.size() > 2 && word.front() == '(' && word.back() == ')';
        const std::string_view inner = bracketed ? word.substr(1, word.size() - 2) : word;
        std::optional<std::string> shown;
        if (auto row = table_text(inner, language, main, words)) {
            shown = std::string(*row);
        } else {
            shown = translate_word_runs(inner, language, words);
        }
        if (!shown) return std::nullopt;
        output += bracketed ? "(" + *shown + ")" : *shown;
    }
    if (comma == std::string_view::npos) return output;
    for (std::string_view part : split_text(ending.substr(comma + 2), ", ")) {
        auto shown = translate_listed_part(part, language, main, words);
        if (!shown) return std::nullopt;
        output += ", " + *shown;
    }
    return output;
}

// A known name followed by what a copy, a number or a variant adds to it
// ("Charnière à cuvette Ø35 (copie), recouvrement partiel"): the longest
// beginning that is a row of the main table, then its ending.
std::optional<std::string> translate_known_beginning(std::string_view name, Language language,
                                                     const TranslationMap& main, const TranslationMap& words) {
    for (std::size_t at = name.rfind(' '); at != std::string_view::npos && at > 0; at = name.rfind(' ', at - 1)) {
        const std::size_t end = name[at - 1] == ',' ? at - 1 : at;
        const std::string_view beginning = name.substr(0, end);
        if (!main.contains(beginning)) continue;
        auto ending = translate_name_ending(name.substr(end), language, main, words);
        if (!ending) return std::nullopt;
        return std::string(translate_with(beginning, language, main, words)) + *ending;
    }
    return std::nullopt;
}

std::string translate_words(std::string_view name, Language language, const TranslationMap& main,
                            const TranslationMap& words) {
    if (language == Language::French) {
        if (name == "Coulisses de tiroir (paire)") return "Coulisses du coffre métal (paire)";
        return std::string(name);
    }
    // The marker of an internal material ("zz-Four encastré") is no French
    // word: the name after it is translated, and the marker kept before it.
    if (name.size() > internal_material_marker.size() && name.starts_with(internal_material_marker)) {
        return std::string(internal_material_marker) +
               translate_words(name.substr(internal_material_marker.size()), language, main, words);
    }
    if (main.contains(name)) return std::string(translate_with(name, language, main, words));
    if (auto by_words = translate_word_runs(name, language, words)) return std::move(*by_words);
    if (auto by_beginning = translate_known_beginning(name, language, main, words)) return std::move(*by_beginning);
    return std::string(name);
}
}  // namespace

std::string translate_compound_with(std::string_view name, Language language, const TranslationMap& main,
                                    const TranslationMap& words) {
    return localise_measures(translate_words(name, language, main, words), language);
}

std::string translate_compound(std::string_view name, Language language) {
    if (language == Language::French) return translate_compound_with(name, language, {}, {});
    return translate_compound_with(name, language, main_translations(), word_translations());
}

std::string translate_display_name(std::string_view name) {
    if (name.starts_with(internal_material_marker)) name.remove_prefix(internal_material_marker.size());
    return translate_compound(name, current_language());
}

}  // namespace vq
