#include "app/ui/flow_row.h"

#include <imgui.h>

#include <string>

namespace vq {

void next_in_flow(float width) {
    ImGui::SameLine();
    if (ImGui::GetContentRegionAvail().x < width) ImGui::NewLine();
}

float labelled_width(std::string_view text, float item_width) {
    const std::string shown(text);
    return ImGui::CalcTextSize(shown.c_str()).x + ImGui::GetStyle().ItemSpacing.x + item_width;
}

}  // namespace vq
