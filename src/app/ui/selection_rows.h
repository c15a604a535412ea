#pragma once
// Rows the toolkit draws on the selection's fill (a selected row, an open
// menu, a section header), their text in the theme's selection text colour.
// The toolkit draws them in the ordinary text colour, which is made readable
// against the panels only: on the dark theme's amber it was nearly invisible.

#include <imgui.h>

namespace vq {

// While it lives, with `on`, text in the ordinary colour is drawn in the
// selection text colour.
class SelectionText {
public:
    explicit SelectionText(bool on);
    ~SelectionText();
    SelectionText(const SelectionText&) = delete;
    SelectionText& operator=(const SelectionText&) = delete;

private:
    bool on_;
};

// The toolkit's own widgets of the same names, with that text colour where
// they draw the selection's fill.
bool selectable(const char* label, bool selected = false, ImGuiSelectableFlags flags = 0,
                const ImVec2& size = ImVec2(0, 0));
bool selectable(const char* label, bool* selected, ImGuiSelectableFlags flags = 0, const ImVec2& size = ImVec2(0, 0));
bool collapsing_header(const char* label, ImGuiTreeNodeFlags flags = 0);
// A tree node under `id` showing `shown`, selected when `flags` say so.
bool tree_node(const char* id, ImGuiTreeNodeFlags flags, const char* shown);
// Whether Enter or Space on the item just drawn, the focus on it, activates
// it this frame: a tree node takes that as a toggle, never as a click, so a
// row that a click selects must ask for it.
bool activated_by_keys();
bool begin_menu(const char* label, bool enabled = true);

}  // namespace vq
