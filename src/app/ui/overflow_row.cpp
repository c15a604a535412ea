/*
 * Measures first and draws second: a pure width calculation picks how many leading pieces fit,
 * then the same pieces are drawn in order on the row or in a popup. The measured widths must agree
 * with what each draw callback produces, because nothing is measured again after drawing. Spacing
 * comes from the ImGui style on both sides, so the calculation and SameLine use the same gap.
 */
#include "app/ui/overflow_row.h"

#include <imgui.h>

#include <string>

namespace vq {

namespace overflow_row_detail {

constexpr const char* more_label = "»";

float visible_text_width(std::string_view text) {
    // The last argument stops measuring at "##", so an ImGui id suffix adds no width.
    return ImGui::CalcTextSize(text.data(), text.data() + text.size(), true).x;
}

}  // namespace overflow_row_detail

std::size_t pieces_on_row(std::span<const RowPiece> pieces, float spacing, float available, float more_width) {
    float total = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) total += pieces[i].width + (i > 0 ? spacing : 0);
    if (total <= available) return pieces.size();
    // Example: three pieces of 50, spacing 10, available 150, button 20. The total of 170 is too
    // wide, so the limit is 120; the second piece ends at 110, the third would end at 170, and 2
    // is returned.
    const float limit = available - spacing - more_width;
    std::size_t shown = 0;
    float right = 0;
    while (shown < pieces.size()) {
        // The group: this piece and those joined to it.
        std::size_t end = shown;
        float width = pieces[end].width;
        while (pieces[end].joins_next && end + 1 < pieces.size()) width += spacing + pieces[++end].width;
        const float start = shown == 0 ? 0 : right + spacing;
        // A group that does not fit ends the row, even if a later, narrower one would fit; the
        // order is kept.
        if (start + width > limit) break;
        right = start + width;
        shown = end + 1;
    }
    return shown;
}

std::size_t overflow_row(std::string_view id, std::span<const RowPiece> pieces, std::optional<std::size_t> marked) {
    namespace d = overflow_row_detail;
    const ImGuiStyle& style = ImGui::GetStyle();
    const float more_width = button_piece_width(d::more_label);
    const std::size_t shown =
        pieces_on_row(pieces, style.ItemSpacing.x, ImGui::GetContentRegionAvail().x, more_width);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) ImGui::SameLine();
        pieces[i].draw();
    }
    if (shown < pieces.size()) {
        if (shown > 0) ImGui::SameLine();
        const bool chosen_inside = marked && *marked >= shown;
        if (chosen_inside) ImGui::PushStyleColor(ImGuiCol_Button, style.Colors[ImGuiCol_ButtonActive]);
        const std::string button = std::string(d::more_label) + "##" + std::string(id);
        const std::string menu = "##" + std::string(id) + "_plus";
        if (ImGui::Button(button.c_str())) ImGui::OpenPopup(menu.c_str());
        if (chosen_inside) ImGui::PopStyleColor();
        if (ImGui::BeginPopup(menu.c_str())) {
            bool same_line = false;
            for (std::size_t i = shown; i < pieces.size(); ++i) {
                if (pieces[i].row_only) continue;
                if (same_line) ImGui::SameLine();
                pieces[i].draw();
                // Pieces take a line each in the popup unless the previous one is joined to them.
                same_line = pieces[i].joins_next;
            }
            ImGui::EndPopup();
        }
    }
    return shown;
}

float button_piece_width(std::string_view label) {
    return overflow_row_detail::visible_text_width(label) + 2 * ImGui::GetStyle().FramePadding.x;
}

float small_button_piece_width(std::string_view label) { return button_piece_width(label); }

float checkbox_piece_width(std::string_view label) {
    const float text = overflow_row_detail::visible_text_width(label);
    return ImGui::GetFrameHeight() + (text > 0 ? ImGui::GetStyle().ItemInnerSpacing.x + text : 0);
}

float text_piece_width(std::string_view text) { return overflow_row_detail::visible_text_width(text); }

}  // namespace vq
