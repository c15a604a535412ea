/*
 * Turns the toolkit's mouse state into drag steps: the handle reports whether it is held or just
 * released, and the shared frame rule decides whether there is a step to take.
 */
#include "app/ui/pointer_drag.h"

#include <algorithm>

namespace vq {

ImVec2 drag_movement(bool drag_started) {
    const ImGuiIO& io = ImGui::GetIO();
    if (drag_started) {
        for (const ImGuiMouseButton button : {ImGuiMouseButton_Left, ImGuiMouseButton_Right, ImGuiMouseButton_Middle}) {
            // Left goes before right and middle when several buttons drag.
            if (ImGui::IsMouseDragging(button)) return ImGui::GetMouseDragDelta(button, 0.0f);
        }
    }
    return io.MouseDelta;
}

std::optional<ImVec2> drag_frame_movement(bool drag_started, bool dragging, bool drag_stopped) {
    if (!dragging && !drag_stopped) return std::nullopt;
    return drag_movement(drag_started);
}

std::optional<float> edge_handle(const char* id, float width, float height) {
    ImGui::InvisibleButton(id, ImVec2(width, std::max(height, 1.0f)));
    const bool held = ImGui::IsItemActive();
    if (held || ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
    // Never a start: a held button moves from its first frame, without a threshold to catch up on.
    const std::optional<ImVec2> moved = drag_frame_movement(false, held, ImGui::IsItemDeactivated());
    if (!moved) return std::nullopt;
    return moved->x;
}

}  // namespace vq
