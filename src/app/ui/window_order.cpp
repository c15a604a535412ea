/*
 * Moves one window within ImGui's own window list, which is drawn from back to front, so a later
 * entry covers an earlier one. Both functions look for the top window that must stay in front and
 * insert just behind it, or go to the very front when there is none.
 */
#include "app/ui/window_order.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace vq {

void stand_above(ImGuiWindow* window, ImGuiWindow* below) {
    const ImVector<ImGuiWindow*>& order = ImGui::GetCurrentContext()->Windows;
    const int below_at = ImGui::FindWindowDisplayIndex(below);
    const int window_at = ImGui::FindWindowDisplayIndex(window);
    if (below_at < 0 || window_at < 0) return;
    int next = below_at + 1;
    while (next < order.Size && (order[next]->RootWindow != order[next] || order[next] == window)) ++next;
    // Already in place, so the order stays untouched: with below, its child, window, other, next
    // is 3 and window_at 2.
    if (window_at > below_at && window_at < next) return;
    if (next == order.Size) {
        ImGui::BringWindowToDisplayFront(window);
    } else {
        ImGui::BringWindowToDisplayBehind(window, order[next]);
    }
}

void stand_under_popups(ImGuiWindow* window) {
    const ImVector<ImGuiWindow*>& order = ImGui::GetCurrentContext()->Windows;
    constexpr ImGuiWindowFlags over = ImGuiWindowFlags_Popup | ImGuiWindowFlags_Modal | ImGuiWindowFlags_Tooltip;
    for (ImGuiWindow* other : order) {
        // Closed windows stay in the list with their flags, so only those active in this frame or
        // the last count.
        if (other == window || other->RootWindow != other || !(other->Active || other->WasActive)) continue;
        if ((other->Flags & over) != 0) {
            ImGui::BringWindowToDisplayBehind(window, other);
            return;
        }
    }
    ImGui::BringWindowToDisplayFront(window);
}

}  // namespace vq
