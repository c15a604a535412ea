/*
 * Draws the label cell and the group outline of the settings grids; the outline comes last because
 * its size is known only once the group is closed.
 */
#include "app/ui/pricing_widgets.h"

#include <imgui_internal.h>

#include "app/ui/interface_fonts.h"
#include "app/ui/visual_style.h"
#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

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
    // The outline reaches the right edge of the content region, or 6 points past the content when
    // that is wider, so frames stacked in a window end at the same place.
    const float right = std::max(max.x + 6.0f, min.x + ImGui::GetContentRegionAvail().x);
    const VisualStyle& style = current_visual_style();
    ImGui::GetWindowDrawList()->AddRect(min, ImVec2(right, max.y), to_imgui_color(style.separator),
                                        style.widget_rounding, 0, style.stroke_width);
}

}  // namespace vq
