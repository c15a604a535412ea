#pragma once
// Texts several windows share: an extension's own translations.

#include <map>
#include <string>
#include <string_view>

namespace vq {

// An extension's translations: language code → French text → its text.
using ExtensionTranslations = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

// The extension's text for the interface language when its table has one
// (French included), else the program's translation of `text`.
std::string extension_text(const ExtensionTranslations& table, std::string_view text);

}  // namespace vq
