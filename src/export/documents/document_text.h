#pragma once
// The documents' French texts in the current language.

#include <string>
#include <string_view>

#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

inline std::string document_text(std::string_view french) { return std::string(translate(french, current_language())); }

}  // namespace vq
