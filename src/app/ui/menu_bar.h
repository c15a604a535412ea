#pragma once
// The menu bar at the top of the main window.

namespace vq {

struct App;

void draw_menu_bar(App& app);

}  // namespace vq
