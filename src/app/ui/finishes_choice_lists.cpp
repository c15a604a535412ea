/*
 * Draws the rows of two lists inside an open popup and writes the caller's variable only when a
 * row is clicked.
 */
#include "app/ui/finishes_choice_lists.h"
#include "app/ui/selection_rows.h"

#include <imgui.h>

namespace vq {

void vertical_axis_list(bool& z_up) {
    if (selectable("Y", !z_up)) z_up = false;
    if (selectable("Z", z_up)) z_up = true;
}

void part_choice_list(std::span<const PartChoice> parts, const std::string& current, std::string& chosen) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The index keeps parts with equal texts apart.
        ImGui::PushID(static_cast<int>(i));
        if (selectable(parts[i].text.c_str(), parts[i].id == current)) chosen = parts[i].id;
        ImGui::PopID();
    }
}

}  // namespace vq
