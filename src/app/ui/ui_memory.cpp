/*
 * Maps each toolkit context to its own memory, so the text functions act on whichever context is
 * current.
 */
#include "app/ui/ui_memory.h"

#include <imgui_internal.h>

#include <memory>

namespace vq {

namespace ui_memory_detail {

std::unordered_map<ImGuiContext*, std::unique_ptr<UiMemory>>& memories() {
    static std::unordered_map<ImGuiContext*, std::unique_ptr<UiMemory>> all;
    return all;
}

// Without this, a later context created at the same address would inherit the old entries.
void forget_context(ImGuiContext* context, ImGuiContextHook*) { memories().erase(context); }

}  // namespace ui_memory_detail

UiMemory& ui_memory() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    auto& all = ui_memory_detail::memories();
    auto found = all.find(context);
    if (found == all.end()) {
        found = all.emplace(context, std::make_unique<UiMemory>()).first;
        // Hooked only when the entry is new, so repeated calls add no second hook.
        ImGuiContextHook hook;
        hook.Type = ImGuiContextHookType_Shutdown;
        hook.Callback = &ui_memory_detail::forget_context;
        ImGui::AddContextHook(context, &hook);
    }
    return *found->second;
}

// Returns a copy, which a later store or forget leaves intact; a stored empty text still differs
// from none.
std::optional<std::string> stored_text(ImGuiID id) {
    const auto& texts = ui_memory().texts;
    const auto found = texts.find(id);
    if (found == texts.end()) return std::nullopt;
    return found->second;
}

void store_text(ImGuiID id, std::string text) { ui_memory().texts[id] = std::move(text); }

void forget_text(ImGuiID id) { ui_memory().texts.erase(id); }

}  // namespace vq
