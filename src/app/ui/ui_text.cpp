#include "app/ui/ui_text.h"

#include "app/ui/interface_fonts.h"
#include "app/ui/readable_colors.h"
#include "app/ui/visual_style.h"
#include "format/language.h"
#include "i18n/compound.h"
#include "i18n/translate.h"

namespace vq {

std::string ui_text(std::string_view french) { return interface_text(translate(french, current_language())); }

std::string ui_name(std::string_view name) { return interface_text(translate_compound(name, current_language())); }

void coloured_text(ImU32 colour, std::string_view text) {
    const std::string shown = interface_text(text);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextUnformatted(shown.c_str());
    ImGui::PopStyleColor();
}

void status_line(ImU32 colour, std::string_view text) {
    if (text.empty()) {
        ImGui::Dummy(ImVec2(0, ImGui::GetTextLineHeight()));
    } else {
        coloured_text(colour, text);
    }
}

void coloured_wrapped(ImU32 colour, std::string_view text) {
    const std::string shown = interface_text(text);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextWrapped("%s", shown.c_str());
    ImGui::PopStyleColor();
}

namespace ui_text_detail {

// The widest a hover text goes before it wraps, in ems.
constexpr float hover_text_ems = 40;

ImU32 weak_colour() {
    const VisualStyle& style = current_visual_style();
    return to_imgui_color(style.weak_text.value_or(style.text));
}

}  // namespace ui_text_detail

void weak_text(std::string_view text) { coloured_text(ui_text_detail::weak_colour(), text); }

void weak_wrapped(std::string_view text) { coloured_wrapped(ui_text_detail::weak_colour(), text); }

void strong_text(std::string_view text) { coloured_text(to_imgui_color(current_visual_style().strong_text), text); }

void warning_text(std::string_view text) {
    coloured_wrapped(to_imgui_color(current_visual_style().warning_text), text);
}

void hover_text(std::string_view text) {
    if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    const std::string shown = interface_text(text);
    // A long hint wraps at a reading width instead of running off the screen.
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * ui_text_detail::hover_text_ems);
    ImGui::TextUnformatted(shown.c_str());
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

void hover_hint(std::string_view french) { hover_text(translate(french, current_language())); }

}  // namespace vq
