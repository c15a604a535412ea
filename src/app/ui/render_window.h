#pragma once
// The window "Rendu photoréaliste": the render settings, the buttons that
// start, stop and save, the progress of the running render, and its latest
// image, which refines pass after pass.

namespace vq {

struct App;

// Once per frame; does nothing while the window is closed (apart from a
// render request, which opens nothing by itself).
void render_window_frame(App& app);

}  // namespace vq
