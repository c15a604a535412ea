#pragma once
// Finding a widget of a headless frame by its identifier: the pointer walks
// over the window until the toolkit reports the item hovered.

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <optional>

#include "app/ui/headless_ui.h"

namespace vq::test {

inline std::optional<ImVec2> find_item(HeadlessUi& ui, const std::function<void()>& body, ImGuiID id,
                                       float width = 600, float height = 600) {
    for (float y = 3; y < height; y += 5) {
        for (float x = 6; x < width; x += 16) {
            ui.move_mouse(ImVec2(x, y));
            ui.frame(body);
            if (GImGui->HoveredId == id) return ImVec2(x, y);
        }
    }
    return std::nullopt;
}

// Finds the item, then clicks it. Whether it was found.
inline bool click_item(HeadlessUi& ui, const std::function<void()>& body, ImGuiID id, float width = 600) {
    const std::optional<ImVec2> at = find_item(ui, body, id, width);
    if (!at) return false;
    ui.click(*at, body);
    return true;
}

// The identifier a label gets at the top of the headless window.
inline ImGuiID top_level_id(HeadlessUi& ui, const std::string& label) {
    ImGuiID id = 0;
    ui.frame([&] { id = ImGui::GetID(label.c_str()); });
    return id;
}

}  // namespace vq::test
