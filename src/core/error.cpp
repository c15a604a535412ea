/*
 * Translates an error's template before filling it, since the translation key is the text with its
 * markers.
 */
#include "error.h"

#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

std::string error_message(const Error& error, Language language) {
    return fill_placeholders(translate(error.text, language), error.args);
}

std::string error_message(const Error& error) { return error_message(error, current_language()); }

}  // namespace vq
