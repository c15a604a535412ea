#pragma once
// The main window on GLFW, Dear ImGui and OpenGL, and its frame loop.

#include <expected>
#include <functional>
#include <string>

#include "app/shell/startup.h"

namespace vq {

struct App;

// The OpenGL version the 3-D view's shaders are written for. Without it the
// window still opens on OpenGL 3.3 and shows the interface, but the 3-D view
// stays empty: the user guide's troubleshooting names this version.
struct OpenGlVersion {
    int major = 0;
    int minor = 0;
};
inline constexpr OpenGlVersion view3d_opengl_version{4, 5};

// Opens the window (title "Corvalinde", inner size `size`, at least
// 960 × 600), runs the frame loop until the window closes, then closes it.
// `prepare` (the making of `app`'s state) runs on another thread while the
// window is being made; nothing reads `app` before it is over.
// The first window starts the instance server once its first frame is on
// screen. A termination signal (SIGTERM, SIGINT, SIGHUP) closes the window
// as its close button does. The error is the toolkit's description when it
// cannot start.
std::expected<void, std::string> run_main_window(App& app, WindowSize size, const StartupValues& start,
                                                 const std::function<void()>& prepare = {});

}  // namespace vq
