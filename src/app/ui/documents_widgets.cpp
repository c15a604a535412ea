#include "app/ui/documents_widgets.h"

#include "app/ui/interface_fonts.h"
#include "app/ui/readable_colors.h"
#include "app/ui/visual_style.h"
#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

DocumentsUiState& documents_ui_state() {
    static DocumentsUiState state;
    return state;
}

std::string ui_tr(std::string_view text) { return std::string(translate(text, current_language())); }

void coloured_label(std::string_view text, ImU32 colour) {
    const std::string shown = interface_text(text);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextWrapped("%s", shown.c_str());
    ImGui::PopStyleColor();
}

void weak_label(std::string_view text) {
    const VisualStyle& style = current_visual_style();
    Color32 colour = style.weak_text.value_or(style.text);
    coloured_label(text, to_imgui_color(colour));
}

void strong_label(std::string_view text) {
    const std::string shown = interface_text(text);
    ImGui::PushFont(ui_font(title_font_family(), ImGui::GetFontSize()));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(current_visual_style().strong_text));
    ImGui::TextUnformatted(shown.c_str());
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

void warning_label(std::string_view text) { coloured_label(text, to_imgui_color(current_visual_style().warning_text)); }

void hover_text(std::string_view text) {
    if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    const std::string shown = interface_text(text);
    ImGui::SetTooltip("%s", shown.c_str());
}

}  // namespace vq
