#pragma once
// The window "Rendu photoréaliste": the render settings, the buttons that
// start, stop and save, the progress of the running render, and its latest
// image, which refines pass after pass.

namespace vq {

struct App;
struct RenderWindowState;

// The settings grid: size, quality and ambience menus, the sun's direction
// and height (in the day ambience only) and the exposure, each number in the
// checked number field with its range and unit.
void render_settings_grid(RenderWindowState& state);

// Once per frame; does nothing while the window is closed (apart from a
// render request, which opens nothing by itself).
void render_window_frame(App& app);

}  // namespace vq
