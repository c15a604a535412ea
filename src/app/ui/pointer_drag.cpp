#include "app/ui/pointer_drag.h"

namespace vq {

ImVec2 drag_movement(bool drag_started) {
    const ImGuiIO& io = ImGui::GetIO();
    if (drag_started) {
        for (const ImGuiMouseButton button : {ImGuiMouseButton_Left, ImGuiMouseButton_Right, ImGuiMouseButton_Middle}) {
            if (ImGui::IsMouseDragging(button)) return ImGui::GetMouseDragDelta(button, 0.0f);
        }
    }
    return io.MouseDelta;
}

}  // namespace vq
