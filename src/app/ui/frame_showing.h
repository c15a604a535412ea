#pragma once
// A window's frames put on it where they change: each frame compared with
// the one shown before it, only the changed pixels drawn again and copied
// onto the window, the rest of the window showing what it showed.

#include <imgui.h>

#include "app/ui/draw_data_render.h"

struct GLFWwindow;

namespace vq {

// Copies the part `changed` of the current context's back buffer, in the
// coordinates of a frame `frame_height` pixels high, onto its window;
// whether the server took the copy. The window's size can change on the
// server while a frame is drawn for its former size: a copy that then falls
// outside it is refused, which would end the program under Xlib's own error
// handler.
bool copy_frame_part(const PixelRect& changed, int frame_height);

class WindowFrames {
public:
    // For `window`, whose OpenGL context is current.
    explicit WindowFrames(GLFWwindow* window);

    // The frame of `data`: wholly drawn and swapped onto the window when
    // half of it or more changed or the window takes no part of a frame
    // (GLX's copy of a part of the back buffer); otherwise drawn and copied
    // onto it only where it changed, and not drawn at all when nothing
    // changed.
    void show(ImDrawData& data);
    // The window lost its pixels: the next frame is shown whole.
    void forget() { changes_.forget(); }

private:
    GLFWwindow* window_;
    FrameChanges changes_;
    bool parts_taken_;
    ImVec2 size_shown_;
    bool copied_since_swap_ = false;
};

}  // namespace vq
