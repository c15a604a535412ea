#include "app/ui/menu_text.h"

#include <imgui.h>

#include "app/ui/interface_fonts.h"
#include "app/ui/ui_text.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

std::string menu_text(std::string_view text) { return ui_text(text); }

std::string menu_text(std::string_view text, std::initializer_list<std::string_view> values) {
    return interface_text(fill_placeholders(translate(text, current_language()), values));
}

void item_tooltip(std::string_view text) {
    if (text.empty() || !ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 30.0f);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

}  // namespace vq
