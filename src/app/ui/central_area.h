#pragma once
// The central area of the main window: the tab of `App::central_tab`.

namespace vq {

struct App;

void draw_central_area(App& app);

}  // namespace vq
