#pragma once
// The materials library window and the state it keeps between frames.

namespace vq {

struct App;

struct MaterialsWindowState {
    int tab = 0;
};

// The state of the one materials window, for the run.
MaterialsWindowState& materials_window_state();

// Draws the window while `materials_window_open` is set.
void show_materials_window(App& app);

}  // namespace vq
