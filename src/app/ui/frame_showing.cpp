#include "app/ui/frame_showing.h"

#include <epoxy/gl.h>
#include <epoxy/glx.h>
#include <GLFW/glfw3.h>

namespace vq {

namespace {

// The error code of a request the server refused while a copy was checked.
int refused_code = 0;

int note_refusal(Display*, XErrorEvent* error) {
    refused_code = error->error_code;
    return 0;
}

bool window_takes_part_of_frame() {
    Display* display = glXGetCurrentDisplay();
    return display != nullptr && glXGetCurrentDrawable() != 0 &&
           epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer");
}

}  // namespace

bool copy_frame_part(const PixelRect& changed, int frame_height) {
    Display* display = glXGetCurrentDisplay();
    // Errors of earlier requests go to the handler they were made under.
    XSync(display, False);
    refused_code = 0;
    const XErrorHandler previous = XSetErrorHandler(note_refusal);
    glXCopySubBufferMESA(display, glXGetCurrentDrawable(), changed.x0, changed.gl_y(frame_height),
                         changed.x1 - changed.x0, changed.y1 - changed.y0);
    XSync(display, False);
    XSetErrorHandler(previous);
    return refused_code == 0;
}

WindowFrames::WindowFrames(GLFWwindow* window) : window_(window), parts_taken_(window_takes_part_of_frame()) {}

void WindowFrames::show(ImDrawData& data) {
    const PixelRect display{0, 0, static_cast<int>(data.DisplaySize.x), static_cast<int>(data.DisplaySize.y)};
    const PixelRect changed = parts_taken_ ? changes_.changed_pixels(data) : display;
    const bool resized = data.DisplaySize.x != size_shown_.x || data.DisplaySize.y != size_shown_.y;
    size_shown_ = data.DisplaySize;
    // Half the window changed or more: the whole frame costs little more,
    // and goes to the rasteriser in parts.
    if (2 * changed.area() >= display.area()) {
        // Mesa's software driver takes the window's new size for its back
        // buffer only after a swap: once frames were copied in part since
        // the last swap, the back buffer (which holds what the window shows)
        // is swapped first, or this frame would be drawn at the former size.
        if (resized && copied_since_swap_) glfwSwapBuffers(window_);
        copied_since_swap_ = false;
        draw_window_frame(data);
        glfwSwapBuffers(window_);
        return;
    }
    if (changed.empty()) return;
    copied_since_swap_ = true;
    draw_window_frame(data, &changed);
    // The copy waits for the drawing. A refused copy leaves the window's
    // pixels unknown: the next frame is shown whole.
    if (!copy_frame_part(changed, display.y1)) changes_.forget();
}

}  // namespace vq
