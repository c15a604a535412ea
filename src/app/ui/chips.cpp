/*
 * Works out the colours of two kinds of small rounded label and draws them as clickable items.
 * Colour choice is kept in functions that take all their inputs as arguments, while the drawing
 * functions fetch the current style and pass it in. The status chip is painted by hand over an
 * invisible button; the choice chip is an ordinary button under temporary styles. Both return the
 * rectangle, identifier, hover and click of the item.
 */
#include "app/ui/chips.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <string>

#include "app/ui/interface_fonts.h"
#include "app/ui/visual_style.h"

namespace vq {

namespace chips_detail {

// Adding 0.5 before the truncating cast rounds to nearest, and the clamp keeps the value within a
// byte, as the cast needs.
std::uint8_t chip_channel(float value) { return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

}  // namespace chips_detail

ChipColors status_chip_colors(Color32 accent, Color32 panel_fill) {
    using chips_detail::chip_channel;
    // An accent channel of 200 over a panel channel of 30 gives 32 + 25.2 = 57.2, stored as 57.
    const auto mix = [](std::uint8_t a, std::uint8_t p) { return chip_channel(a * 0.16f + p * 0.84f); };
    ChipColors colors;
    colors.fill = {mix(accent.r, panel_fill.r), mix(accent.g, panel_fill.g), mix(accent.b, panel_fill.b),
                   chip_channel(panel_fill.a * 0.84f + 255 * 0.16f)};
    const std::array<Color32, 1> ground{colors.fill};
    colors.text = readable_text_color(accent, ground, 4.5f);
    colors.outline = scale_color(colors.text, 0.5f);
    return colors;
}

ItemResponse status_chip(std::string_view text, Color32 accent) {
    constexpr float size = 12.0f;
    const ChipColors colors = status_chip_colors(accent, current_visual_style().panel_fill);
    ImFont* font = ui_font(FontFamily::Proportional, size);
    const std::string shown = interface_text(text);
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, shown.c_str());
    ItemResponse response;
    response.min = ImGui::GetCursorScreenPos();
    // The margins are counted twice, 8 + 8 and 3 + 3: a text of 50 × 12 takes 66 × 18.
    response.max = response.min + extent + ImVec2(16, 6);
    ImGui::PushID(shown.c_str());
    // The button reserves the space and takes the click; the chip is painted afterwards over the
    // same rectangle.
    response.clicked = ImGui::InvisibleButton("##puce", response.max - response.min);
    ImGui::PopID();
    response.id = ImGui::GetItemID();
    response.hovered = ImGui::IsItemHovered();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(response.min, response.max, to_imgui_color(colors.fill), 9.0f);
    draw->AddRect(response.min, response.max, to_imgui_color(colors.outline), 9.0f, 0, 1.0f);
    draw->AddText(font, size, response.min + ImVec2(8, 3), to_imgui_color(colors.text), shown.c_str());
    return response;
}

ChipColors colored_toggle_colors(bool selected, Color32 color, Color32 theme_text) {
    if (selected) return {color, rgb(255, 255, 255), {0, 0, 0, 0}};
    const Color32 faded = scale_color(color, 0.45f);
    return {{0, 0, 0, 0}, theme_text, {faded.r, faded.g, faded.b, 115}};
}

ItemResponse colored_toggle(bool selected, std::string_view text, Color32 color) {
    const VisualStyle& look = current_visual_style();
    const ChipColors colors = colored_toggle_colors(selected, color, look.override_text.value_or(look.text));
    const std::string shown = interface_text(text);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 12.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, selected ? 0.0f : 1.0f);
    ImGui::PushStyleColor(ImGuiCol_Button, to_imgui_color(colors.fill));
    // A selected chip keeps its fill when hovered or pressed, so its white text stays on the same
    // ground.
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, to_imgui_color(selected ? colors.fill : look.hovered_weak_fill));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, to_imgui_color(selected ? colors.fill : look.active_weak_fill));
    ImGui::PushStyleColor(ImGuiCol_Border, to_imgui_color(colors.outline));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(colors.text));
    ItemResponse response;
    response.min = ImGui::GetCursorScreenPos();
    response.clicked = ImGui::Button(shown.c_str());
    response.id = ImGui::GetItemID();
    response.hovered = ImGui::IsItemHovered();
    // The size depends on the label and the style's padding, so the far corner is known only once
    // the button is laid out.
    response.max = ImGui::GetItemRectMax();
    // The counts match the five colours and two variables pushed above, which would otherwise leak
    // into later widgets.
    ImGui::PopStyleColor(5);
    ImGui::PopStyleVar(2);
    return response;
}

}  // namespace vq
