/*
 * Two lookups, the language code and then the text, can each miss; either miss ends in the
 * program's `translate`, and the caller gets its own string.
 */
#include "app/ui/shared_helpers.h"

#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

std::string extension_text(const ExtensionTranslations& table, std::string_view text) {
    const Language language = current_language();
    if (const auto entry = table.find(language_code(language)); entry != table.end()) {
        if (const auto found = entry->second.find(text); found != entry->second.end()) return found->second;
    }
    return std::string(translate(text, language));
}

}  // namespace vq
