#pragma once
// The central area of the main window: the tab of `App::central_tab`.

namespace vq {

struct App;

void draw_central_area(App& app);

// The tab row choosing the view: the "Conception" caption and its four
// views, a separator, the "Fabrication" caption and its four views.
void view_chooser(App& app);

}  // namespace vq
