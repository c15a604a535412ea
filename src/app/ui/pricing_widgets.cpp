#include "app/ui/pricing_widgets.h"

#include <imgui_internal.h>

#include "app/ui/interface_fonts.h"
#include "app/ui/visual_style.h"
#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

std::string ui_tr(std::string_view french) { return std::string(translate(french, current_language())); }

void weak_label(std::string_view text) {
    const VisualStyle& style = current_visual_style();
    colored_label(style.weak_text.value_or(style.text), text);
}

void strong_label(std::string_view text) {
    const std::string shown = interface_text(text);
    ImGui::PushFont(ui_font(title_font_family(), ImGui::GetFontSize()));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(current_visual_style().strong_text));
    ImGui::TextUnformatted(shown.c_str());
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

void colored_label(Color32 color, std::string_view text) {
    const std::string shown = interface_text(text);
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(color));
    ImGui::TextUnformatted(shown.c_str());
    ImGui::PopStyleColor();
}

void weak_wrapped(std::string_view text) {
    const VisualStyle& style = current_visual_style();
    const std::string shown = interface_text(text);
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(style.weak_text.value_or(style.text)));
    ImGui::TextWrapped("%s", shown.c_str());
    ImGui::PopStyleColor();
}

void hover_text(std::string_view text) {
    if (!ImGui::IsItemHovered()) return;
    const std::string shown = interface_text(text);
    ImGui::SetTooltip("%s", shown.c_str());
}

void grid_label_cell(std::string_view label) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    const std::string shown = interface_text(label);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(shown.c_str());
}

void begin_group_frame() {
    ImGui::BeginGroup();
    ImGui::Indent(6.0f);
    ImGui::Dummy(ImVec2(0, 2.0f));
}

void end_group_frame() {
    ImGui::Dummy(ImVec2(0, 2.0f));
    ImGui::Unindent(6.0f);
    ImGui::EndGroup();
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    const float right = std::max(max.x + 6.0f, min.x + ImGui::GetContentRegionAvail().x);
    const VisualStyle& style = current_visual_style();
    ImGui::GetWindowDrawList()->AddRect(min, ImVec2(right, max.y), to_imgui_color(style.separator),
                                        style.widget_rounding, 0, style.stroke_width);
}

}  // namespace vq
