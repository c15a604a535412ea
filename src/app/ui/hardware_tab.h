#pragma once
// The body of the materials window's "Quincaillerie" tab.

namespace vq {

struct App;

void show_hardware_tab(App& app);

}  // namespace vq
