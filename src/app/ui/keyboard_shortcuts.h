#pragma once
// The keyboard shortcuts of the main window: the keys the menus, the ribbon's
// hover texts and the "Raccourcis clavier" window show, run whichever panel
// the pointer is over. The keys of the views themselves (arrows, Page Up and
// Down, R) and the menus' access keys are read where they act.

#include <cstdint>
#include <optional>
#include <vector>

#include "app/ui/key_events.h"

namespace vq {

struct App;

enum class Shortcut : std::uint8_t {
    New,        // Ctrl+N, guarded by the unsaved-changes question
    Open,       // Ctrl+O, guarded
    Save,       // Ctrl+S
    SaveAs,     // Ctrl+Shift+S
    Print,      // Ctrl+P: the print window
    Undo,       // Ctrl+Z
    Redo,       // Ctrl+Y
    Cut,        // Ctrl+X
    Copy,       // Ctrl+C
    Paste,      // Ctrl+V
    SelectAll,  // Ctrl+A
    Duplicate,  // Ctrl+D: the selection, or the appliance or decor object selected alone
    Delete,     // Delete: likewise
    ToggleHide, // H
    Frame,      // F: the 3-D view framed on the selection, or on everything
    ShowTab,    // Ctrl+1 … Ctrl+8: central tab `tab`
    Escape,     // the topmost closable window closes, else the selection is cleared
    Guide,      // F1: the user guide opens or closes
};

struct ShortcutRequest {
    Shortcut shortcut = Shortcut::Escape;
    std::uint32_t tab = 0;  // ShowTab: 0 3-D view … 7 documents, the order of the tabs

    bool operator==(const ShortcutRequest&) const = default;
};

// The shortcut of a key press, by the letter the key gives in the user's
// layout (digits and named keys by the key): Ctrl with a letter or a digit,
// Shift only in Ctrl+Shift+S; the single keys without any modifier. None
// for any other press, Alt or Super held included.
std::optional<ShortcutRequest> shortcut_of(const KeyPress& press);

// Carries one shortcut out.
void run_shortcut(App& app, const ShortcutRequest& request);

// Whether a list or menu was open as the frame began (`run_keyboard_shortcuts`
// looks): the frame's arrows and letters are its own even once it closes on
// them (Left and Right close a menu), never a move of the item behind it.
bool list_had_keyboard();

// Whether a view's own keys (arrows, Page Up and Down, R) belong to another
// in this frame: a text field has the keyboard, or a list or menu had it.
bool keys_taken_from_views();

// Whether a text field has the keyboard in this frame: the one being typed
// into, or one that a Tab or the program's own focus activates while the
// frame is drawn (it takes the keys from that frame on).
bool text_field_has_keyboard();

// The same, or a text field was being typed into as the frame began: one
// drawn earlier in the frame may have taken the frame's keys and been left by
// them (its Enter, the characters typed before it), which what is drawn after
// it must not take again.
bool text_field_took_frame_keys();

// The frame's shortcuts, from the presses of `presses`, in order. None runs
// while a modal window holds the keyboard, nor but F1 while a text field is
// being typed into (its keys are the field's: Ctrl+Z there undoes the
// typing), but Ctrl+S and Ctrl+Maj+S: they end the typing, which the field
// takes, and save in the next frame. Escape closes an open menu or popup first; it is left to what
// takes it itself: the welcome screen, the armed finishes brush over the 3-D
// view and the walls being traced. Over the welcome screen no other key runs
// but F1.
void run_keyboard_shortcuts(App& app, const std::vector<KeyPress>& presses);

// Whether Escape closed the open menus and popups in this frame: that press
// is spent, and what else reads Escape lets it go.
bool escape_closed_menus();

}  // namespace vq
