#pragma once
// What a drawn widget reports to its caller.

#include <imgui.h>

namespace vq {

struct ItemResponse {
    ImGuiID id = 0;
    bool clicked = false;
    bool hovered = false;
    ImVec2 min, max;  // the widget's rectangle
};

}  // namespace vq
