#pragma once
// What the interface keeps per widget beyond the toolkit's own memory, which
// holds only numbers and pointers: texts (refusal messages) and rectangles
// (the free central area). Held beside the current toolkit context for as
// long as the context lives, never saved.

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vq {

struct VisualStyle;
struct InterfaceFonts;

struct UiMemory {
    std::unordered_map<ImGuiID, std::string> texts;
    std::unordered_map<ImGuiID, ImVec4> rects;  // min x, min y, max x, max y
    std::unordered_map<ImGuiID, bool> flags;
    // The refusal messages standing on number fields, each with the text of
    // the value it was made for: dropped together when the project goes.
    std::unordered_map<ImGuiID, ImGuiID> refusals;          // message → refused value
    std::unordered_map<std::string, int> closable_windows;  // title → the frame it was last begun in
    std::optional<std::pair<std::string, int>> window_to_close;  // title, frame asked; the next begin closes it
    int menus_closed_by_escape = -1;  // the frame in which Escape closed the open menus and popups
    // The project tree's cabinets as it last showed them, and the life of
    // each cabinet id: an id that left the project and came back, or a
    // project opened since, is another cabinet, whose node starts afresh.
    std::vector<std::uint32_t> tree_cabinets;
    std::unordered_map<std::uint32_t, std::uint32_t> tree_cabinet_lives;
    std::uint64_t tree_projects_opened = 0;
    const VisualStyle* style = nullptr;         // the look the widgets read; none: the light look
    const InterfaceFonts* fonts = nullptr;      // the installed fonts; none: the toolkit's default font
};

// The memory of the current toolkit context, created at first use and
// dropped when the context is destroyed.
UiMemory& ui_memory();

std::optional<std::string> stored_text(ImGuiID id);
void store_text(ImGuiID id, std::string text);
void forget_text(ImGuiID id);

}  // namespace vq
