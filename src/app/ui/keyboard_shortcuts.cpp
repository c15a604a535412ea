#include "app/ui/keyboard_shortcuts.h"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <utility>

#include "app/session/clipboard.h"
#include "app/session/edit_commands.h"
#include "app/session/pending_actions.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/finishes_actions.h"
#include "app/ui/main_commands.h"
#include "app/ui/number_field.h"
#include "app/ui/plan_top_view.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_memory.h"

namespace vq {

namespace keyboard_shortcuts_detail {

// Whether a list or menu was open as the frame began, before any of the
// frame's keys reached it.
bool list_open_at_frame_start = false;

constexpr int held_modifiers = GLFW_MOD_SHIFT | GLFW_MOD_CONTROL | GLFW_MOD_ALT | GLFW_MOD_SUPER;

std::optional<ShortcutRequest> control_shortcut(const KeyPress& press, bool shift) {
    if (shift) {
        if (press.letter == 'S') return ShortcutRequest{Shortcut::SaveAs};
        return std::nullopt;
    }
    for (const auto& [first, last] : {std::pair{GLFW_KEY_1, GLFW_KEY_8}, std::pair{GLFW_KEY_KP_1, GLFW_KEY_KP_8}}) {
        if (press.key >= first && press.key <= last) {
            return ShortcutRequest{Shortcut::ShowTab, static_cast<std::uint32_t>(press.key - first)};
        }
    }
    switch (press.letter) {
        case 'N': return ShortcutRequest{Shortcut::New};
        case 'O': return ShortcutRequest{Shortcut::Open};
        case 'S': return ShortcutRequest{Shortcut::Save};
        case 'P': return ShortcutRequest{Shortcut::Print};
        case 'Z': return ShortcutRequest{Shortcut::Undo};
        case 'Y': return ShortcutRequest{Shortcut::Redo};
        case 'X': return ShortcutRequest{Shortcut::Cut};
        case 'C': return ShortcutRequest{Shortcut::Copy};
        case 'V': return ShortcutRequest{Shortcut::Paste};
        case 'A': return ShortcutRequest{Shortcut::SelectAll};
        case 'D': return ShortcutRequest{Shortcut::Duplicate};
        default: return std::nullopt;
    }
}

std::optional<ShortcutRequest> single_key_shortcut(const KeyPress& press) {
    switch (press.key) {
        case GLFW_KEY_DELETE: return ShortcutRequest{Shortcut::Delete};
        case GLFW_KEY_ESCAPE: return ShortcutRequest{Shortcut::Escape};
        case GLFW_KEY_F1: return ShortcutRequest{Shortcut::Guide};
        default: break;
    }
    if (press.letter == 'H') return ShortcutRequest{Shortcut::ToggleHide};
    if (press.letter == 'F') return ShortcutRequest{Shortcut::Frame};
    return std::nullopt;
}

// A save asked while a number was being typed, run once its field has taken it.
std::optional<ShortcutRequest> save_after_typing;

// Whether Escape is the main window's: nothing that reads it itself is waiting for it.
bool escape_is_free(const App& app) {
    if (finishes_window_state().brush_active && app.central_tab == CentralTab::View3D) return false;
    return !plan_state(app).room_tool;
}

}  // namespace keyboard_shortcuts_detail

// The toolkit's request for text input is left from the frame before: it
// still holds in the frame after Enter, Escape or Tab left the field, when the
// field is no longer the active item.
bool text_field_has_keyboard() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    const bool typed_into = g.IO.WantTextInput && g.ActiveId != 0 && g.ActiveId == g.InputTextState.ID;
    return typed_into || g.NavActivateInputId != 0;
}

bool text_field_took_frame_keys() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    const bool typed_into_at_start = g.ActiveIdPreviousFrame != 0 && g.ActiveIdPreviousFrame == g.InputTextState.ID;
    return typed_into_at_start || text_field_has_keyboard();
}

std::optional<ShortcutRequest> shortcut_of(const KeyPress& press) {
    using namespace keyboard_shortcuts_detail;
    const int mods = press.mods & held_modifiers;
    if (mods == 0) return single_key_shortcut(press);
    if ((mods & GLFW_MOD_CONTROL) == 0 || (mods & (GLFW_MOD_ALT | GLFW_MOD_SUPER)) != 0) return std::nullopt;
    return control_shortcut(press, (mods & GLFW_MOD_SHIFT) != 0);
}

void run_shortcut(App& app, const ShortcutRequest& request) {
    switch (request.shortcut) {
        case Shortcut::New: request_action(app, PendingAction(PendingAction::Kind::NewProject)); break;
        case Shortcut::Open: request_action(app, PendingAction(PendingAction::Kind::OpenProject)); break;
        case Shortcut::Save:
            request_save(app);
            break;
        case Shortcut::SaveAs:
            request_save_as(app);
            break;
        case Shortcut::Print: app.print_window_open = true; break;
        case Shortcut::Undo: edit_clipboard_command(app, EditCommand::Undo); break;
        case Shortcut::Redo: edit_clipboard_command(app, EditCommand::Redo); break;
        case Shortcut::Cut: edit_clipboard_command(app, EditCommand::Cut); break;
        case Shortcut::Copy: edit_clipboard_command(app, EditCommand::Copy); break;
        case Shortcut::Paste: edit_clipboard_command(app, EditCommand::Paste); break;
        case Shortcut::SelectAll: edit_clipboard_command(app, EditCommand::SelectAll); break;
        case Shortcut::Duplicate: edit_clipboard_command(app, EditCommand::Duplicate); break;
        case Shortcut::Delete: edit_clipboard_command(app, EditCommand::Delete); break;
        case Shortcut::ToggleHide: toggle_hide_selected(app); break;
        case Shortcut::Frame:
            zoom_to_fit(app, app.view.wall_display);
            break;
        case Shortcut::ShowTab: apply_main_request(app, {MainCommand::ShowTab, request.tab}); break;
        case Shortcut::Escape:
            if (!close_topmost_window()) edit_clipboard_command(app, EditCommand::Deselect);
            break;
        case Shortcut::Guide: app.guide_open = !app.guide_open; break;
    }
}

bool list_had_keyboard() { return keyboard_shortcuts_detail::list_open_at_frame_start; }

bool keys_taken_from_views() { return text_field_has_keyboard() || list_had_keyboard(); }

void run_keyboard_shortcuts(App& app, const std::vector<KeyPress>& presses) {
    using namespace keyboard_shortcuts_detail;
    list_open_at_frame_start = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
    if (const std::optional<ShortcutRequest> waiting = std::exchange(save_after_typing, std::nullopt)) {
        run_shortcut(app, *waiting);
    }
    if (presses.empty() || ImGui::GetTopMostPopupModal() != nullptr) return;
    const bool typing = text_field_has_keyboard();
    for (const KeyPress& press : presses) {
        const std::optional<ShortcutRequest> request = shortcut_of(press);
        const bool saves = request && (request->shortcut == Shortcut::Save || request->shortcut == Shortcut::SaveAs);
        // A field has no use for F1: the guide opens and closes while one is typed into.
        if (!request || (typing && !saves && request->shortcut != Shortcut::Guide)) continue;
        const bool popup_open = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
        if (request->shortcut == Shortcut::Escape) {
            if (popup_open) {
                ImGui::ClosePopupToLevel(0, true);
                ui_memory().menus_closed_by_escape = ImGui::GetFrameCount();
                continue;
            }
            if (!escape_is_free(app)) continue;
        }
        // An open list or menu has the keyboard, as a field has: Suppr,
        // Ctrl+Z and the others would act on the item behind it.
        if (popup_open && request->shortcut != Shortcut::Guide) continue;
        // The welcome screen stands over the dimmed window as a modal does:
        // of the other keys only F1 acts behind it (the screen takes Escape
        // itself once no menu is open).
        if (app.show_welcome && request->shortcut != Shortcut::Guide) continue;
        // A gesture the pointer holds (an item dragged in a view, a number
        // being dragged) writes its change at each frame from where it
        // began: an undo or redo would be written over at once, and the
        // step it took back folded into the gesture's.
        const bool undoing = request->shortcut == Shortcut::Undo || request->shortcut == Shortcut::Redo;
        if (undoing && ImGui::IsMouseDown(ImGuiMouseButton_Left) && ImGui::GetActiveID() != 0) continue;
        if (typing && saves) {
            // The number being typed is part of what the user saves: its
            // field takes it as the typing ends, when drawn in this frame,
            // and the save follows in the next.
            end_typing_under_way();
            save_after_typing = *request;
            continue;
        }
        run_shortcut(app, *request);
    }
}

bool escape_closed_menus() { return ui_memory().menus_closed_by_escape == ImGui::GetFrameCount(); }

}  // namespace vq
