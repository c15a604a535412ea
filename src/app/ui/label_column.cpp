#include "app/ui/label_column.h"

#include <algorithm>
#include <string>

#include "app/ui/number_field.h"
#include "app/ui/ui_text.h"

namespace vq {

float label_column_width(std::span<const std::string_view> french_labels) {
    float widest = 0;
    for (const std::string_view french : french_labels) {
        const std::string shown = ui_text(french);
        widest = std::max(widest, ImGui::CalcTextSize(shown.c_str()).x);
    }
    return widest + 2 * ImGui::GetStyle().ItemSpacing.x;
}

void label_before_field(std::string_view french, float column) {
    const float start = ImGui::GetCursorPosX();
    ImGui::AlignTextToFramePadding();
    const std::string shown = ui_text(french);
    ImGui::TextUnformatted(shown.c_str());
    ImGui::SameLine(start + column);
    name_fields_here(shown);
}

bool begin_label_table(const char* id, std::span<const std::string_view> french_labels) {
    if (!ImGui::BeginTable(id, 2, ImGuiTableFlags_SizingFixedFit)) return false;
    const float labels = label_column_width(french_labels) - 2 * ImGui::GetStyle().ItemSpacing.x;
    ImGui::TableSetupColumn("##libelle", ImGuiTableColumnFlags_WidthFixed, labels);
    ImGui::TableSetupColumn("##champ", ImGuiTableColumnFlags_WidthFixed);
    return true;
}

void label_row(std::string_view french) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::AlignTextToFramePadding();
    const std::string shown = ui_text(french);
    ImGui::TextUnformatted(shown.c_str());
    ImGui::TableNextColumn();
    name_fields_here(shown);
}

void push_wrap_at_visible_edge() {
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::max(ImGui::GetContentRegionAvail().x, 1.0f));
}

}  // namespace vq
