#pragma once
// One frame of the main window's interface: the menu bar, the ribbon, the
// project tree, the properties panel, the central area, the status bar and
// the windows standing on their own flags.
//
// `draw_menu_bar` runs inside the menu-bar container of the top panel
// (between the toolkit's BeginMenuBar and EndMenuBar); `draw_central_area`
// inside the central window, whose rectangle is recorded with
// `store_central_area` before it is drawn.

namespace vq {

struct App;

void draw_interface(App& app, double now);

}  // namespace vq
