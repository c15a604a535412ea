#pragma once
// The "Aide" menu, the problem report, and the two information windows it
// opens: "À propos" and "Raccourcis clavier".

#include <span>
#include <string_view>

namespace vq {

struct App;

void help_menu(App& app);

// Opens a problem report in the user's e-mail program, puts the support
// address on the clipboard and posts a notice naming it.
void report_problem(App& app);

// One row of the keyboard-shortcut table: the keys and what they do, both
// French source texts; `keys_as_written` keys are the same in every language.
struct ShortcutRow {
    std::string_view keys;
    std::string_view description;
    bool keys_as_written = false;
};
std::span<const ShortcutRow> shortcut_rows();

// The windows' bodies, and the windows drawn while their flags are set.
void about_window_body(App& app);
void shortcuts_window_body();
void show_about_window(App& app);
void show_shortcuts_window(App& app);

}  // namespace vq
