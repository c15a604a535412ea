#pragma once
// The inspector of the selected cabinet, drawn in the properties panel.

namespace vq {

struct App;

void draw_cabinet_inspector(App& app);

}  // namespace vq
