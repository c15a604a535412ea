#pragma once
// The "Édition" menu: undo and redo named after their step, the clipboard
// commands, duplicate, delete, selection, and hiding items of the views.

#include <string>
#include <vector>

#include "app/session/clipboard.h"

namespace vq {

struct App;

// One command entry as the menu shows it this frame.
struct EditMenuEntry {
    std::string label;      // translated, with the step's label for undo and redo
    std::string shortcut;   // in the language's key names
    bool enabled = false;
    EditCommand command = EditCommand::Undo;
};

// The nine command entries in the menu's order, from the history, the
// selection, the program's clipboard and the project.
std::vector<EditMenuEntry> edit_menu_entries(const App& app);

// Runs a command of the menu. Paste takes the text of the system clipboard
// (`clipboard_text`), falling back on the program's own clipboard.
void run_edit_menu_command(App& app, EditCommand command, const char* clipboard_text);

// "Tout afficher": every hidden item shown again, the 3-D scene rebuilt.
void show_all_items(App& app);

// The body, drawn inside the open menu.
void edit_menu(App& app);

}  // namespace vq
