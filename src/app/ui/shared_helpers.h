#pragma once
// Texts several windows share: an extension's own translations, and the
// labels of the photo render's image sizes.

#include <map>
#include <string>
#include <string_view>

namespace vq {

// An extension's translations: language code → French text → its text.
using ExtensionTranslations = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

// The extension's text for the interface language when its table has one
// (French included), else the program's translation of `text`.
std::string extension_text(const ExtensionTranslations& table, std::string_view text);

// "1280 × 720", "1920 × 1080", "3840 × 2160 (4K)" for presets 1 to 3; any
// other preset (0: the size of the 3-D view) "Comme la vue 3D", translated.
std::string image_size_preset_label(int preset);

}  // namespace vq
