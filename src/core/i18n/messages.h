#pragma once
// Translation of finished French messages: the template a message was filled
// from is recognised, its values taken out and put into the translation.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/language.h"
#include "translate.h"

namespace vq {

// One template of the main table: its French text cut at every "{}".
struct MessageTemplate {
    std::vector<std::string_view> pieces;  // k + 1 pieces for k placeholders, possibly empty
    const TranslationRow* row = nullptr;
};

using MessageTemplateList = std::vector<MessageTemplate>;

// Templates of the given rows, in row order, that hold "{}" and more than three
// letters in their pieces, ordered longest first (total bytes of the pieces);
// equal lengths keep the row order.
MessageTemplateList build_message_templates(std::span<const TranslationTable> sources);

// The templates of the main table, built once on first use.
const MessageTemplateList& message_templates();

// The message in `language`: the main table's text when the whole message is a
// key; else the first template that matches, its translation filled with the
// values taken from the message; else, for several lines, each line on its
// own; else the message unchanged.
std::string translate_message(std::string_view text, Language language);

// The same over the given tables.
std::string translate_message_with(std::string_view text, Language language, const MessageTemplateList& templates,
                                   const TranslationMap& main, const TranslationMap& words);

}  // namespace vq
