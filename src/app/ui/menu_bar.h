#pragma once
// The menu bar at the top of the main window: the nine menus in their fixed
// order, each opened by a click on its title or by Alt and its access letter,
// then the open project's name with " *" while it has unsaved changes.

#include <optional>
#include <string>

namespace vq {

struct App;

// Draws the bar. Called inside a window with a menu bar (the top panel) it
// fills that window's menu bar; elsewhere it is the main menu bar along the
// top of the screen. The access keys pressed since the last frame are taken
// first: the menu of the last one (in the bar's order) opens as if its title
// were clicked.
void draw_menu_bar(App& app);

// The position (0 to 8) of the menu open in the last frame the bar was
// drawn; none when no menu was open.
std::optional<int> open_menu_position();

// The label after the menus: the project's name as stored, and " *" when
// `modified` is set or the project differs from its saved copy.
std::string project_label(const App& app);

// The pending access letter of the bar (the toolkit's memory of the
// current context); set by the frame, taken by the title it names.
std::optional<char> menu_open_request();
void set_menu_open_request(std::optional<char> letter);

}  // namespace vq
