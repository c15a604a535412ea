#pragma once
// One frame of the main window's interface: the menu bar, the ribbon, the
// project tree, the properties panel, the central area, the status bar and
// the windows standing on their own flags.
//
// `draw_menu_bar` runs inside the menu-bar container of the top panel
// (between the toolkit's BeginMenuBar and EndMenuBar); `draw_central_area`
// inside the central window, whose rectangle is recorded with
// `store_central_area` before it is drawn.

#include <string>

namespace vq {

struct App;

void draw_interface(App& app, double now);

// The start of the notice shown when the cabinets moved after the plinths or
// the worktops were made: the warning, a space and the first of "les
// plinthes ne correspondent plus." and "le plan de travail ne correspond
// plus." that applies; translated.
std::string outdated_items_text(bool plinths_outdated, bool worktops_outdated);

}  // namespace vq
