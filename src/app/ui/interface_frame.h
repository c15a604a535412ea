#pragma once
// One frame of the main window's interface: the menu bar, the ribbon, the
// project tree, the properties panel, the central area, the status bar and
// the windows standing on their own flags.

namespace vq {

struct App;

void draw_interface(App& app, double now);

}  // namespace vq
