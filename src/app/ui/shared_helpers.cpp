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

std::string image_size_preset_label(int preset) {
    switch (preset) {
        case 1: return "1280 × 720";
        case 2: return "1920 × 1080";
        case 3: return "3840 × 2160 (4K)";
        default: return std::string(translate("Comme la vue 3D", current_language()));
    }
}

}  // namespace vq
