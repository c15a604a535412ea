#pragma once
// Finding a widget of a headless frame by its identifier: the pointer walks
// over the window until the toolkit reports the item hovered.

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"

namespace vq::test {

// A text's characters without its spaces: a wrapped text drawn over several
// lines holds the same, whatever its lines' breaks.
inline std::string without_spaces(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if (c != ' ') kept += c;
    }
    return kept;
}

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

// The first item the pointer meets going right from the middle of the drawn
// text `label` (a field after its label; a text holding it, unless `whole`),
// on the frame's last drawing; none when the label is not drawn or nothing
// answers before `until`.
inline std::optional<ImVec2> item_right_of(HeadlessUi& ui, const std::function<void()>& body, std::string_view label,
                                           float until = 990, bool whole = true) {
    ui.idle(body);
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (whole ? text.text != label : text.text.find(label) == std::string::npos) continue;
        const float y = (text.min.y + text.max.y) / 2;
        for (float x = text.max.x + 2; x < until; x += 4) {
            ui.move_mouse(ImVec2(x, y));
            ui.frame(body);
            if (GImGui->HoveredId != 0) return ImVec2(x, y);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The texts holding `part`, in drawing order, once the frame has settled.
inline std::vector<DrawnText> drawn_holding(HeadlessUi& ui, const std::function<void()>& body, std::string_view part) {
    ui.idle(body, 3);
    std::vector<DrawnText> found;
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (text.text.find(part) != std::string::npos) found.push_back(text);
    }
    return found;
}

// The first of them; none when no text holds it.
inline std::optional<DrawnText> first_drawn_holding(HeadlessUi& ui, const std::function<void()>& body,
                                                    std::string_view part) {
    std::vector<DrawnText> found = drawn_holding(ui, body, part);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

// Finds the item, then clicks it. Whether it was found.
inline bool click_item(HeadlessUi& ui, const std::function<void()>& body, ImGuiID id, float width = 600) {
    const std::optional<ImVec2> at = find_item(ui, body, id, width);
    if (!at) return false;
    ui.click(*at, body);
    return true;
}

// Clicks the entry `entry` (counted from 0, one text line each) of the
// list opened last. Whether a list was open.
inline bool click_open_list_entry(HeadlessUi& ui, const std::function<void()>& body, int entry) {
    if (GImGui->OpenPopupStack.empty() || GImGui->OpenPopupStack.back().Window == nullptr) return false;
    const ImGuiWindow* list = GImGui->OpenPopupStack.back().Window;
    const float line = ImGui::GetTextLineHeightWithSpacing();
    ui.click(ImVec2(list->Pos.x + 20,
                    list->Pos.y + ImGui::GetStyle().WindowPadding.y + line * (static_cast<float>(entry) + 0.5f)),
             body);
    ui.idle(body);
    return true;
}

// The identifier a label gets at the top of the headless window.
inline ImGuiID top_level_id(HeadlessUi& ui, const std::string& label) {
    ImGuiID id = 0;
    ui.frame([&] { id = ImGui::GetID(label.c_str()); });
    return id;
}

// The window drawn in the last frame whose name holds `part` (a child
// window's name holds its parent's and its own); none when there is none.
inline const ImGuiWindow* drawn_window_holding(std::string_view part) {
    for (const ImGuiWindow* window : GImGui->Windows) {
        if (window->WasActive && std::string_view(window->Name).find(part) != std::string_view::npos) return window;
    }
    return nullptr;
}

}  // namespace vq::test
