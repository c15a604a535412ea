/*
 * Draws a fading status message, finds which open tool window lies in front, and prepares window
 * title text. The front window is found by taking the toolkit's window order as a list of IDs,
 * then ranking each open entry's title in it.
 */
#include "app/ui/frame_utilities.h"

#include <imgui_internal.h>

#include "app/plugins/notice_board.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/visual_style.h"
#include "format/file_names.h"
#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

// Opacity is applied after the colour is chosen, so a failure's red fades like the theme's colour.
ToastLabel status_toast_text(std::string_view message, NoticeKind kind, float opacity, Color32 theme_text) {
    const Color32 color = kind == NoticeKind::failure ? rgb(230, 90, 90) : theme_text;
    return {marked_text(message, kind), scale_color(color, opacity)};
}

void status_toast_label(std::string_view message, NoticeKind kind, float opacity) {
    const VisualStyle& look = current_visual_style();
    const ToastLabel label = status_toast_text(message, kind, opacity, look.override_text.value_or(look.text));
    const std::string shown = interface_text(label.text);
    // The wrap position is measured from the window's left edge, not from the cursor: text
    // starting at 30 wraps at 450.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 420.0f);
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(label.color));
    ImGui::TextUnformatted(shown.c_str());
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
}

// The toolkit keeps its windows back to front, so a later index is nearer the viewer.
std::vector<ImGuiID> window_layers() {
    std::vector<ImGuiID> layers;
    for (const ImGuiWindow* window : GImGui->Windows) layers.push_back(window->ID);
    return layers;
}

std::size_t window_stack_rank(std::span<const ImGuiID> layers, std::string_view title) {
    const ImGuiID id = ImHashStr(title.data(), title.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == id) return i;
    }
    // A title with no window shares rank 0 with the backmost window.
    return 0;
}

// The result indexes entries, not layers, and is empty when no entry is open.
std::optional<std::size_t> topmost_open_window(std::span<const ImGuiID> layers,
                                               std::span<const ToolWindowEntry> entries) {
    std::optional<std::size_t> topmost;
    std::size_t best = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].open) continue;
        const std::size_t rank = window_stack_rank(layers, entries[i].title);
        // Equal ranks go to the later entry: open entries ranked 0 and 0 give index 1.
        if (!topmost || rank >= best) {
            topmost = i;
            best = rank;
        }
    }
    return topmost;
}

std::string title_badge() { return " " + std::string(translate("Bêta", current_language())); }

// The limit counts bytes, so accented names reach it with fewer characters; the ellipsis comes on
// top of the shortened name.
std::string title_name(std::string_view name) {
    constexpr std::size_t longest = 240;
    if (name.size() <= longest) return std::string(name);
    return std::string(utf8_prefix(name, longest)) + "…";
}

}  // namespace vq
