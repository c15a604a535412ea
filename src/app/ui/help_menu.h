#pragma once
// The "Aide" menu, the problem report, and the two information windows it
// opens: "À propos" and "Raccourcis clavier".

#include <cfloat>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vq {

struct App;

void help_menu(App& app);

// Opens a problem report in the user's e-mail program, puts the support
// address on the clipboard and posts a notice naming it.
void report_problem(App& app);

// How a row of the keyboard-shortcut table writes its keys: key names only,
// named as the menus name them (`shortcut_text`); the same in every language;
// or keys within words ("Vue 3D : clic droit / Maj+glisser"), translated whole.
enum class ShortcutKeys : std::uint8_t { named, as_written, phrase };

// One row of the keyboard-shortcut table: the keys and what they do, both
// French source texts.
struct ShortcutRow {
    std::string_view keys;
    std::string_view description;
    ShortcutKeys written = ShortcutKeys::named;
};
std::span<const ShortcutRow> shortcut_rows();

// The keys of a row as the shortcuts window shows them in the current language.
std::string shortcut_row_keys(const ShortcutRow& row);

// The windows' bodies, and the windows drawn while their flags are set.
void about_window_body(App& app);
// The shortcuts' descriptions wrap so that the body fits in a window `widest`
// points wide.
void shortcuts_window_body(float widest = FLT_MAX);
void show_about_window(App& app);
void show_shortcuts_window(App& app);

}  // namespace vq
