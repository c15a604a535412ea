/*
 * An invisible button takes the card's space and its input, then the window's draw list paints
 * background, icon tile and texts over the rectangle that button reported. The button comes first
 * because the painting depends on whether it is hovered. Nothing is kept between frames: the
 * caller acts on the returned response.
 */
#include "app/ui/start_page_card.h"

#include <string>

#include "app/ui/interface_fonts.h"
#include "app/ui/readable_colors.h"
#include "app/ui/visual_style.h"

namespace vq {

namespace start_page_card_detail {

// The accent at 22 %: each channel scaled and rounded, alpha 56.
Color32 hovered_fill(ImU32 accent) {
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(accent);
    // Adding 0.5 before the truncating cast rounds to nearest: a full channel gives 56.1 + 0.5,
    // stored as 56.
    const auto channel = [](float value) { return static_cast<std::uint8_t>(value * 255.0f * 0.22f + 0.5f); };
    return {channel(c.x), channel(c.y), channel(c.z), 56};
}

}  // namespace start_page_card_detail

ItemResponse start_page_card(ImU32 accent, std::string_view icon, std::string_view title,
                             std::string_view description, float width) {
    using namespace start_page_card_detail;
    ItemResponse response;
    // The ID rests on the title as passed, so two cards with one title in the same ID scope would
    // clash.
    const std::string id = "##carte" + std::string(title);
    response.min = ImGui::GetCursorScreenPos();
    response.clicked = ImGui::InvisibleButton(id.c_str(), ImVec2(width, 64));
    // These queries describe the last item submitted, so no other widget may come between them and
    // the button.
    response.id = ImGui::GetItemID();
    response.hovered = ImGui::IsItemHovered();
    response.max = ImGui::GetItemRectMax();

    const VisualStyle& look = current_visual_style();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    if (response.hovered) {
        draw->AddRectFilled(response.min, response.max, to_imgui_color(hovered_fill(accent)), 10.0f);
        draw->AddRect(response.min, response.max, accent, 10.0f, 0, 1.5f);
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    } else {
        draw->AddRectFilled(response.min, response.max, to_imgui_color(look.faint_background), 10.0f);
        draw->AddRect(response.min, response.max, to_imgui_color(look.inactive_border), 10.0f, 0, 1.0f);
    }
    const ImVec2 tile(response.min.x + 10, response.min.y + 10);
    draw->AddRectFilled(tile, tile + ImVec2(44, 44), accent, 9.0f);
    ImFont* icon_font = ui_font(FontFamily::Proportional, 22);
    const std::string glyph = interface_text(icon);
    const ImVec2 glyph_size = icon_font->CalcTextSizeA(22, FLT_MAX, 0, glyph.c_str());
    // Half of the space left over centres the glyph: one 20 wide starts 12 into the 44 of the
    // tile.
    draw->AddText(icon_font, 22, tile + (ImVec2(44, 44) - glyph_size) * 0.5f, IM_COL32_WHITE, glyph.c_str());

    const float text_x = tile.x + 44 + 12;
    const std::string shown_title = interface_text(title);
    draw->AddText(ui_font(FontFamily::Proportional, 15), 15, ImVec2(text_x, response.min.y + 14),
                  to_imgui_color(look.strong_text), shown_title.c_str());
    if (!description.empty()) {
        const std::string shown_description = interface_text(description);
        // The toolkit wraps only at a width above zero, hence the floor of 1. A card 300 wide
        // leaves 300 - 10 - 66 = 224.
        const float wrap = std::max(response.max.x - 10 - text_x, 1.0f);
        draw->AddText(ui_font(FontFamily::Proportional, 11.5f), 11.5f, ImVec2(text_x, response.min.y + 35),
                      to_imgui_color(look.weak_text.value_or(look.text)), shown_description.c_str(), nullptr, wrap);
    }
    return response;
}

}  // namespace vq
