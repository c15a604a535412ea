#pragma once
// The windows that stand on their own open flags or states of the
// application, drawn every frame after the panels.

namespace vq {

struct App;

void show_secondary_windows(App& app, double now);

}  // namespace vq
