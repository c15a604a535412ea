#pragma once
// The "Couleurs et ambiances" tab of the materials window: the ten
// ready-made ambiance sets (installed in the library, applied to one cabinet
// or to all), then the colour chart, whose working tint, kind and thickness
// become a new panel of the library.

namespace vq {

struct App;
struct MaterialsWindowState;

void colours_tab(App& app, MaterialsWindowState& state);

}  // namespace vq
