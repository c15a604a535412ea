#include "app/ui/command_tabbing.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <vector>

namespace vq {

namespace command_tabbing_detail {

// A Tab whose stop the toolkit looks for while the frame is drawn lands at
// the start of the next frame; the command it landed on keeps the focus
// until the focus moves or a mouse button is pressed. Frames run on the
// interface thread only.
bool tab_looking = false;
bool tab_landed = false;
ImGuiID focused_command = 0;
// Whether the focused command was drawn in the last frame: one that went
// (its item removed, or keyed anew) leaves no stop for a Tab to go on from.
bool focused_drawn = false;

bool pressed(ImGuiKey key) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), false); }

bool mouse_clicked(const ImGuiIO& io) {
    for (const bool clicked : io.MouseClicked)
        if (clicked) return true;
    return false;
}

// The focus ring around the focused command, drawn over its window: the
// interface's own widgets (tool buttons, cards, swatches) draw none of
// their own, and the toolkit's own is shown only with its keyboard
// navigation.
void draw_focus_ring(ImGuiContext& g) {
    ImGuiWindow* window = g.NavWindow;
    if (window == nullptr || !g.NavIdIsAlive) return;
    ImRect ring = ImGui::WindowRectRelToAbs(window, window->NavRectRel[g.NavLayer]);
    ring.Expand(2.0f);
    ImDrawList* painter = window->DrawList;
    painter->PushClipRect(window->OuterRectClipped.Min, window->OuterRectClipped.Max);
    painter->AddRect(ring.Min, ring.Max, ImGui::GetColorU32(ImGuiCol_NavHighlight), g.Style.FrameRounding, 0, 2.0f);
    painter->PopClipRect();
}

// The keys given in place of others in the last frame, released in this one.
std::vector<int> given_keys;

// Whether a list or menu is open on top, one that is not modal.
bool list_open(const ImGuiContext& g) {
    if (g.OpenPopupStack.empty()) return false;
    const ImGuiWindow* top = g.OpenPopupStack.back().Window;
    return top == nullptr || (top->Flags & ImGuiWindowFlags_Modal) == 0;
}

// The key `from`, pressed in this frame, reaches the toolkit as `to`.
void give_key_as(ImGuiIO& io, int from, int to) {
    if (from < 0 || to < 0 || !io.KeysDown[from]) return;
    io.KeysDown[from] = false;
    io.KeysDown[to] = true;
    given_keys.push_back(to);
}

}  // namespace command_tabbing_detail

void command_tabbing_before_frame() {
    using namespace command_tabbing_detail;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGuiIO& io = g.IO;
    for (const int key : given_keys) io.KeysDown[key] = false;
    given_keys.clear();
    const bool in_list = list_open(g);
    if (in_list) {
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    } else {
        io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableKeyboard;
    }
    if (!in_list || io.WantTextInput) return;
    // Escape stays the shortcuts' own, which close every open list and menu
    // in one go: the toolkit's navigation would close one first, and the
    // shortcut, finding none open, would clear the selection.
    if (const int escape = io.KeyMap[ImGuiKey_Escape]; escape >= 0) io.KeysDown[escape] = false;
    const int tab = io.KeyMap[ImGuiKey_Tab];
    give_key_as(io, tab, io.KeyMap[io.KeyShift ? ImGuiKey_UpArrow : ImGuiKey_DownArrow]);
    give_key_as(io, io.KeyMap[ImGuiKey_Enter], io.KeyMap[ImGuiKey_Space]);
    give_key_as(io, io.KeyMap[ImGuiKey_KeyPadEnter], io.KeyMap[ImGuiKey_Space]);
}

void command_tabbing_frame_start() {
    using namespace command_tabbing_detail;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    // The toolkit counts as tab stops only the items it marks as taking
    // typed input; marking every item from the bottom of the flag stack
    // makes each command one. Items that take no input ignore the mark.
    if (!g.ItemFlagsStack.empty()) g.ItemFlagsStack[0] |= ImGuiItemFlags_Inputable;
    g.CurrentItemFlags |= ImGuiItemFlags_Inputable;

    if (focused_command != g.NavId || g.NavWindow == nullptr || mouse_clicked(g.IO) || !focused_drawn) {
        focused_command = 0;
    }
    tab_landed = tab_looking;
    // A focus asked for by the program itself is not a Tab of the user.
    tab_looking = g.NavMoveScoringItems && (g.NavMoveFlags & ImGuiNavMoveFlags_Tabbing) != 0 &&
                  (g.NavMoveFlags & ImGuiNavMoveFlags_FocusApi) == 0;
    // Without a field being typed into the toolkit starts every Tab again at
    // the first stop; from a focused command it goes on to the next.
    if (tab_looking && focused_command != 0 && g.NavTabbingDir == 0) g.NavTabbingDir = +1;
    if (focused_command != 0 && g.ActiveId == 0 && !g.IO.WantTextInput && !g.IO.KeyCtrl && !g.IO.KeyAlt &&
        (pressed(ImGuiKey_Space) || pressed(ImGuiKey_Enter) || pressed(ImGuiKey_KeyPadEnter))) {
        g.NavActivateId = g.NavActivateDownId = g.NavActivatePressedId = focused_command;
        g.NavActivateFlags = ImGuiActivateFlags_None;
    }
}

bool command_tabbing_frame_end() {
    using namespace command_tabbing_detail;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    bool changed = false;
    if (tab_landed) {
        tab_landed = false;
        const ImGuiID before = focused_command;
        // A text field reached with Tab is being typed into and shows it so.
        focused_command = g.NavId != 0 && g.ActiveId != g.NavId ? g.NavId : 0;
        changed = focused_command != before;
    }
    focused_drawn = focused_command != 0 && focused_command == g.NavId && g.NavIdIsAlive;
    if (focused_drawn) draw_focus_ring(g);
    return changed;
}

}  // namespace vq
