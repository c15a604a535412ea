#include "compound.h"

#include <algorithm>
#include <vector>

#include "format/text_ops.h"
#include "format/unicode.h"
#include "measures.h"

namespace vq {

namespace {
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

std::string translate_words(std::string_view name, Language language, const TranslationMap& main,
                            const TranslationMap& words) {
    if (language == Language::French) {
        if (name == "Coulisses de tiroir (paire)") return "Coulisses du coffre métal (paire)";
        return std::string(name);
    }
    if (main.contains(name)) return std::string(translate_with(name, language, main, words));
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
        if (has_alphabetic(core)) return std::string(name);
        output.push_back(keep_word(word, core, language));
        ++p;
    }
    return join_with_separator(output, " ");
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
    if (name.size() >= 3 && name.starts_with("zz-")) name.remove_prefix(3);
    return translate_compound(name, current_language());
}

}  // namespace vq
