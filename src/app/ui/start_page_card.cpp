#include "app/ui/start_page_card.h"

namespace vq {

ItemResponse start_page_card(ImU32, std::string_view, std::string_view, std::string_view, float width) {
    ItemResponse response;
    ImGui::InvisibleButton("##card", ImVec2(width, 64));
    response.clicked = ImGui::IsItemClicked();
    response.hovered = ImGui::IsItemHovered();
    response.min = ImGui::GetItemRectMin();
    response.max = ImGui::GetItemRectMax();
    return response;
}

}  // namespace vq
