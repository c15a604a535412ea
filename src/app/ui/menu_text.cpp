/*
 * Prepares menu texts and tooltips for drawing; shortcuts are translated key by key, with their
 * separators kept.
 */
#include "app/ui/menu_text.h"

#include <imgui.h>

#include <algorithm>
#include <iterator>

#include "app/ui/interface_fonts.h"
#include "app/ui/ui_text.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

std::string menu_text(std::string_view text) { return ui_text(text); }

std::string menu_text(std::string_view text, std::initializer_list<std::string_view> values) {
    // Translated before filling, so that the lookup sees the source text with its "{}" and the
    // values stay untranslated.
    return interface_text(fill_placeholders(translate(text, current_language()), values));
}

std::string shortcut_text(std::string_view keys) {
    static constexpr std::string_view key_names[] = {"Ctrl", "Maj", "Suppr", "Échap"};
    std::string text;
    while (!keys.empty()) {
        // The last key has no separator after it: the minimum turns "not found" into the length of
        // what remains.
        const std::size_t end = std::min(keys.find_first_of("+ /"), keys.size());
        const std::string_view key = keys.substr(0, end);
        const bool named = std::find(std::begin(key_names), std::end(key_names), key) != std::end(key_names);
        text += named ? translate(key, current_language()) : key;
        if (end < keys.size()) text += keys[end];
        // Removes the key and its separator: "Ctrl+Maj+S" leaves "Maj+S", then "S", then nothing,
        // which ends the loop.
        keys.remove_prefix(std::min(end + 1, keys.size()));
    }
    return text;
}

void item_tooltip(std::string_view text) {
    if (text.empty() || !ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 30.0f);
    // The end is passed because a string_view need not finish with a null character.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

}  // namespace vq
