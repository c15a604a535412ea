#include "app/ui/label_column.h"

#include <algorithm>
#include <string>

#include "app/ui/flow_row.h"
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

namespace label_column_detail {

// The widest word of the labels as shown: a label column narrower than it
// would cut the word.
float widest_word(std::span<const std::string_view> french_labels) {
    float widest = 0;
    for (const std::string_view french : french_labels) widest = std::max(widest, widest_word_width(ui_text(french)));
    return widest;
}

}  // namespace label_column_detail

bool begin_label_table(const char* id, std::span<const std::string_view> french_labels, float field_width) {
    const ImGuiStyle& style = ImGui::GetStyle();
    // Without borders the toolkit puts a cell padding on each side of every
    // column.
    const float spacing = 4 * style.CellPadding.x;
    const float visible = ImGui::GetContentRegionAvail().x;
    const float widest = label_column_width(french_labels) - 2 * style.ItemSpacing.x;
    const float labels =
        std::min(widest, std::max(visible - spacing - field_width, label_column_detail::widest_word(french_labels)));
    if (!ImGui::BeginTable(id, 2, ImGuiTableFlags_SizingFixedFit)) return false;
    // Not clipped: a checkbox alone on its row (its field cell empty) may
    // run on under that cell.
    ImGui::TableSetupColumn("##libelle", ImGuiTableColumnFlags_WidthFixed | ImGuiTableColumnFlags_NoClip, labels);
    ImGui::TableSetupColumn("##champ", ImGuiTableColumnFlags_WidthFixed,
                            std::max(field_width, visible - spacing - labels));
    return true;
}

void label_row(std::string_view french) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::AlignTextToFramePadding();
    const std::string shown = ui_text(french);
    // Wrapped only when it must be: a label as wide as its column stays whole.
    const bool wraps = ImGui::CalcTextSize(shown.c_str()).x > ImGui::GetContentRegionAvail().x + 1;
    if (wraps) ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(shown.c_str());
    if (wraps) ImGui::PopTextWrapPos();
    ImGui::TableNextColumn();
    name_fields_here(shown);
}

void push_wrap_at_visible_edge() {
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::max(ImGui::GetContentRegionAvail().x, 1.0f));
}

}  // namespace vq
