#pragma once
// The live 3-D view of the project, drawn into the current window's
// remaining area.

namespace vq {

struct App;

void draw_view3d(App& app);

}  // namespace vq
