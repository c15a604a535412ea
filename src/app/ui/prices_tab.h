#pragma once
// The body of the materials window's "Prix et devise" tab.

namespace vq {

struct App;
struct MaterialsWindowState;

void show_prices_tab(App& app, MaterialsWindowState& state);

}  // namespace vq
