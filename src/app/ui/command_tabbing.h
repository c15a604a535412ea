#pragma once
// Tab and Shift+Tab move the keyboard focus from one command of the focused
// window to the next (buttons, check boxes, lists and menus as well as text
// fields), and Enter or Space activates the focused command. The toolkit
// tabs through text fields only and presses a focused command only with its
// own keyboard navigation, whose arrow keys would take the nudges of the
// views: these two calls put the rest around one frame.

namespace vq {

// Right before the toolkit's new frame: an open list or menu (not a modal
// one) is gone through with the toolkit's own keyboard navigation, the
// views taking no arrow key while it is open. Tab and Shift+Tab there go to
// the next and the previous entry, Enter activates the entry as Space
// does, and Escape is left to the shortcuts.
void command_tabbing_before_frame();

// Right after the toolkit's new frame: every command of the frame becomes a
// tab stop, a Tab from a focused command goes on to the next one, and Enter
// or Space presses the focused command.
void command_tabbing_frame_start();

// Before the frame is rendered: a command reached with Tab shows that it has
// the focus; a text field reached with Tab shows it by its own cursor.
// Whether that changed what the next frame draws.
bool command_tabbing_frame_end();

}  // namespace vq
