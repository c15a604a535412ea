#include "app/ui/selection_rows.h"

#include <imgui_internal.h>

#include "app/ui/readable_colors.h"
#include "app/ui/visual_style.h"

namespace vq {

// A row its caller gave a colour of its own (a selected wall's orange, a
// cabinet's errors in red) keeps it.
SelectionText::SelectionText(bool on) {
    const VisualStyle& style = current_visual_style();
    const ImU32 ordinary = to_imgui_color(style.override_text.value_or(style.text));
    on_ = on && ImGui::GetColorU32(ImGuiCol_Text) == ordinary;
    if (on_) ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(style.selection_text));
}

SelectionText::~SelectionText() {
    if (on_) ImGui::PopStyleColor();
}

bool selectable(const char* label, bool selected, ImGuiSelectableFlags flags, const ImVec2& size) {
    const SelectionText text(selected);
    return ImGui::Selectable(label, selected, flags, size);
}

bool selectable(const char* label, bool* selected, ImGuiSelectableFlags flags, const ImVec2& size) {
    const SelectionText text(selected != nullptr && *selected);
    return ImGui::Selectable(label, selected, flags, size);
}

// A header is drawn on the selection's fill, or on the hovered fill, which
// the same text reads on.
bool collapsing_header(const char* label, ImGuiTreeNodeFlags flags) {
    const SelectionText text(true);
    return ImGui::CollapsingHeader(label, flags);
}

bool tree_node(const char* id, ImGuiTreeNodeFlags flags, const char* shown) {
    const SelectionText text((flags & ImGuiTreeNodeFlags_Selected) != 0);
    return ImGui::TreeNodeEx(id, flags, "%s", shown);
}

bool activated_by_keys() {
    const ImGuiID activated = GImGui->NavActivateId;
    return activated != 0 && activated == ImGui::GetItemID();
}

// An open menu's title is drawn as a selected row.
bool begin_menu(const char* label, bool enabled) {
    const SelectionText text(ImGui::IsPopupOpen(ImGui::GetID(label), ImGuiPopupFlags_None));
    return ImGui::BeginMenu(label, enabled);
}

}  // namespace vq
