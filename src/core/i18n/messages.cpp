/*
 * Translates messages whose values are already filled in. The French rows that hold "{}" are cut
 * into their fixed pieces and sorted by length; a message is compared with each in turn, and the
 * values found between the pieces are put into the row's translation. A whole-text key is tried
 * before the templates, and splitting into lines comes last.
 */
#include "messages.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "format/text_ops.h"
#include "format/unicode.h"
#include "placeholders.h"

namespace vq {

namespace {
// Marks a French text already judged too short to serve as a template.
constexpr std::size_t no_template = static_cast<std::size_t>(-1);

std::size_t total_size(const MessageTemplate& message_template) {
    std::size_t size = 0;
    for (std::string_view piece : message_template.pieces) size += piece.size();
    return size;
}

// The values a template was filled with, when the text was made from it.
std::optional<std::vector<std::string>> match(const MessageTemplate& message_template, std::string_view text) {
    const std::vector<std::string_view>& pieces = message_template.pieces;
    if (!text.starts_with(pieces.front())) return std::nullopt;
    std::string_view rest = text.substr(pieces.front().size());
    std::vector<std::string> values;
    // Each middle piece is taken at its first occurrence, so a value ends as early as possible.
    // With the pieces "", " sur " and " mm", the text "3 sur 8 mm" gives "3" and "8". With a
    // single placeholder the loop does not run.
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        const std::size_t found = rest.find(pieces[i]);
        if (found == std::string_view::npos) return std::nullopt;
        values.emplace_back(rest.substr(0, found));
        rest.remove_prefix(found + pieces[i].size());
    }
    // The last piece is tested on what remains, so it cannot overlap the pieces already consumed,
    // and it must stand at the very end of the text.
    if (!rest.ends_with(pieces.back())) return std::nullopt;
    values.emplace_back(rest.substr(0, rest.size() - pieces.back().size()));
    return values;
}
}  // namespace

MessageTemplateList build_message_templates(std::span<const TranslationTable> sources) {
    MessageTemplateList templates;
    // A French text repeated in a later table takes that table's translations,
    // as the lookup does, and keeps the place of its first row.
    std::unordered_map<std::string_view, std::size_t> seen;
    for (const TranslationTable& table : sources) {
        for (const TranslationRow& row : table) {
            const std::string_view french = row.text[0];
            if (french.find("{}") == std::string_view::npos) continue;
            if (auto found = seen.find(french); found != seen.end()) {
                // Only the row is replaced: the pieces come from the same French text and stay
                // correct.
                if (found->second != no_template) templates[found->second].row = &row;
                continue;
            }
            // The pieces are views into the row's text and the row is held by pointer, so the
            // source tables must outlive the list.
            MessageTemplate message_template{split_text(french, "{}"), &row};
            std::size_t letters = 0;
            for (std::string_view piece : message_template.pieces) letters += count_alphabetic(piece);
            // A template that begins and ends with text of its own only matches
            // texts that begin and end as it does, so three letters are enough:
            // « {} » : {} à {} mm. is told apart where {} × {} mm is not.
            const bool anchored = !message_template.pieces.front().empty() && !message_template.pieces.back().empty();
            if (letters > 3 || (anchored && letters == 3)) {
                // The size before the insertion is the index the new template will have.
                seen.emplace(french, templates.size());
                templates.push_back(std::move(message_template));
            } else {
                seen.emplace(french, no_template);
            }
        }
    }
    // Sorting has to wait until all rows are read, because `seen` holds positions in the unsorted
    // list. Longer templates come first so that a specific sentence is tried before a looser one
    // that would also match it.
    std::stable_sort(templates.begin(), templates.end(),
                     [](const MessageTemplate& a, const MessageTemplate& b) { return total_size(a) > total_size(b); });
    return templates;
}

const MessageTemplateList& message_templates() {
    static const MessageTemplateList templates = build_message_templates(main_translation_sources());
    return templates;
}

std::string translate_message_with(std::string_view text, Language language, const MessageTemplateList& templates,
                                   const TranslationMap& main, const TranslationMap& words) {
    if (language == Language::French) return std::string(text);
    if (main.contains(text)) return std::string(translate_with(text, language, main, words));
    for (const MessageTemplate& message_template : templates) {
        // The first match is final. If its cell for the language is empty, the French text is
        // filled with the same values, which gives the message back in French. The values
        // themselves are not translated.
        if (auto values = match(message_template, text)) {
            const std::string_view translated = (*message_template.row)[language];
            return fill_placeholders(translated.empty() ? message_template.row->text[0] : translated, *values);
        }
    }
    // This also ends the recursion below, since a line cut at "\n" holds no further one.
    if (text.find('\n') == std::string_view::npos) return std::string(text);
    std::vector<std::string> lines;
    for (std::string_view line : split_text(text, "\n")) {
        // Each line goes through the whole process again, so different lines may use different
        // templates, and an unknown line stays French among translated ones.
        lines.push_back(translate_message_with(line, language, templates, main, words));
    }
    return join_with_separator(lines, "\n");
}

std::string translate_message(std::string_view text, Language language) {
    // Returning here keeps a French session from building the templates at all.
    if (language == Language::French) return std::string(text);
    return translate_message_with(text, language, message_templates(), main_translations(), word_translations());
}

}  // namespace vq
