#include "app/ui/main_window.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "app/frame/frame_update.h"
#include "app/plugins/command_run.h"
#include "app/session/gesture_step.h"
#include "app/session/pending_actions.h"
#include "app/session/recovery.h"
#include "app/shell/version.h"
#include "app/state/app.h"
#include "app/ui/command_tabbing.h"
#include "app/ui/draw_data_render.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/font_texture.h"
#include "app/ui/frame_settling.h"
#include "app/ui/frame_showing.h"
#include "app/ui/frame_utilities.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/interface_frame.h"
#include "app/ui/key_events.h"
#include "app/ui/keyboard_shortcuts.h"
#include "app/ui/menu_keys.h"
#include "app/ui/number_field.h"
#include "app/ui/pointer_events.h"
#include "app/ui/text_field.h"
#include "app/ui/visual_style.h"
#include "json/large_pages.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/single_instance.h"
#include "platform/thread_start.h"

namespace vq {

namespace main_window_detail {

std::string last_error;
std::atomic<bool> close_requested{false};
std::atomic<bool> toolkit_ready{false};
// Set by the display server's call to paint the window again, on the interface thread.
bool window_pixels_lost = false;

// The widget the primary button holds (a number being dragged, a view's
// canvas under a dragged item) and the undo step of its gesture.
struct HeldWidget {
    ImGuiID id = 0;
    GestureStep step;
};

// Once a held widget has changed the project, its later changes join that
// change's undo step however long the pointer rests on the way, so that one
// gesture is undone at once. Runs before the last frame's changes are
// recorded, while the toolkit still holds that frame's widget.
void keep_held_widget_in_one_step(App& app, HeldWidget& held) {
    const ImGuiID now = ImGui::GetIO().MouseDown[ImGuiMouseButton_Left] ? ImGui::GetActiveID() : 0;
    if (now != held.id) {
        held = {now, start_gesture_step(app)};
    } else if (now != 0) {
        keep_gesture_in_one_step(app, held.step);
    }
}

void on_glfw_error(int, const char* description) { last_error = description != nullptr ? description : "GLFW"; }

// Termination signals are taken by a thread of their own, which asks the
// window to close and wakes it: the frame loop then ends without asking
// about unsaved changes, which are kept for the next start, and the program
// cleans up. A file dialog or box open then is closed as if cancelled, for
// the frame that waits on it to end. With no thread for them, they end the
// program as they would without one, never held back unanswered.
void watch_termination_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &signals, &before);
    const bool watched = start_detached_thread([signals] {
        pthread_setname_np(pthread_self(), "signaux");
        int received = 0;
        while (sigwait(&signals, &received) == 0) {
            close_requested = true;
            if (toolkit_ready) glfwPostEmptyEvent();
        }
    });
    if (!watched) pthread_sigmask(SIG_SETMASK, &before, nullptr);
    close_dialogs_when(&close_requested);
}

// The window's icon, drawn at start: a rounded square in the accent colour
// holding a two-door cabinet.
std::vector<unsigned char> icon_pixels(int size) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4, 0);
    const float s = static_cast<float>(size);
    const float radius = s * 0.18f;
    auto inside_rounded = [&](float x, float y) {
        const float cx = std::clamp(x, radius, s - radius);
        const float cy = std::clamp(y, radius, s - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
    const float left = s * 0.25f, right = s * 0.75f, top = s * 0.18f, bottom = s * 0.82f, stroke = s * 0.045f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            unsigned char* pixel = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            if (!inside_rounded(fx, fy)) continue;
            const bool in_frame = fx >= left && fx <= right && fy >= top && fy <= bottom;
            const bool on_line = in_frame && (fx < left + stroke || fx > right - stroke || fy < top + stroke ||
                                              fy > bottom - stroke || std::fabs(fx - s * 0.5f) < stroke * 0.5f);
            const bool handle = std::fabs(fy - s * 0.5f) < stroke && (std::fabs(fx - s * 0.45f) < stroke * 0.5f ||
                                                                      std::fabs(fx - s * 0.55f) < stroke * 0.5f);
            const bool light = on_line || handle;
            pixel[0] = light ? 255 : 214;
            pixel[1] = light ? 248 : 134;
            pixel[2] = light ? 238 : 58;
            pixel[3] = 255;
        }
    }
    return pixels;
}

// The longest side asked of the window system: a window much larger than
// that ends the program inside Xlib or xcb, before its own end has run (the
// session marker then stays behind).
constexpr float longest_window_side = 16384;

GLFWwindow* create_window(WindowSize size, const char* glsl_version_out[1]) {
    const auto side = [](float asked, float minimum) {
        return static_cast<int>(std::lround(std::clamp(asked, minimum, longest_window_side)));
    };
    const int width = side(size.width, minimum_window_size.width);
    const int height = side(size.height, minimum_window_size.height);
    // OpenGL 4.5 for the 3-D view; 3.3 still shows the interface.
    const struct {
        int major, minor;
        const char* glsl;
    } versions[] = {{view3d_opengl_version.major, view3d_opengl_version.minor, "#version 450"},
                    {3, 3, "#version 330"}};
    const std::string title(program_name);
    for (const auto& version : versions) {
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, version.major);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, version.minor);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        // Nothing is drawn into the window with a depth or stencil test.
        glfwWindowHint(GLFW_DEPTH_BITS, 0);
        glfwWindowHint(GLFW_STENCIL_BITS, 0);
        if (GLFWwindow* window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr)) {
            glsl_version_out[0] = version.glsl;
            return window;
        }
    }
    return nullptr;
}

// The project's name, with an asterisk while it has unsaved changes, and the
// program's. Asked after the frame's recording and the assistant's calls and
// extension commands, which record their own edits: the project is then its
// last recorded state.
std::string window_title(App& app) {
    if (!app.project_path && app.project.name.empty()) return std::string(program_name) + title_badge();
    return title_name(app.project.name) + (recorded_unsaved_changes(app) ? "*" : "") + " — " +
           std::string(program_name) + title_badge();
}

}  // namespace main_window_detail

std::expected<void, std::string> run_main_window(App& app, WindowSize size, const StartupValues& start,
                                                 const std::function<void()>& prepare) {
    using namespace main_window_detail;
    // Until the first frames are drawn this thread takes some tens of
    // megabytes of fresh heap (the OpenGL driver's start, its shader
    // compiler, the first frames' lists and buffers): in large pages that is
    // a few faults rather than thousands, which on a loaded machine cost more
    // than the work itself.
    std::optional<json::HeapRoom> start_room(std::in_place, std::size_t{64} << 20);
    watch_termination_signals();
    glfwSetErrorCallback(on_glfw_error);
    // The application's state is prepared, the interface's fonts baked and
    // the icon drawn on a thread of their own while the window and its
    // OpenGL context are made, which takes longer than all three; the first
    // frame follows once all are done. The state, the atlas and the icon are
    // the window's only once the thread is over, before the toolkit's context
    // exists.
    struct MadeBeside {
        ImFontAtlas atlas;
        InterfaceFonts fonts;
        std::vector<unsigned char> icon;
    };
    auto baked = std::make_unique<MadeBeside>();
    const auto make_beside = [&baked = *baked, &prepare] {
        if (prepare) prepare();
        baked.fonts = build_interface_fonts(baked.atlas, system_font_files());
        baked.icon = icon_pixels(256);
    };
    // With no thread for them, they are made here before the window.
    std::optional<std::jthread> beside_window = start_thread<std::jthread>(make_beside);
    if (!beside_window) make_beside();
    if (!glfwInit()) return std::unexpected(last_error.empty() ? "GLFW" : last_error);
    const char* glsl_version[1] = {nullptr};
    GLFWwindow* window = create_window(size, glsl_version);
    if (window == nullptr) {
        glfwTerminate();
        return std::unexpected(last_error.empty() ? "GLFW" : last_error);
    }
    toolkit_ready = true;
    glfwSetWindowSizeLimits(window, static_cast<int>(minimum_window_size.width),
                            static_cast<int>(minimum_window_size.height), GLFW_DONT_CARE, GLFW_DONT_CARE);
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);

    if (beside_window) beside_window->join();
    const GLFWimage icon_image{256, 256, baked->icon.data()};
    glfwSetWindowIcon(window, 1, &icon_image);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext(&baked->atlas);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the layout is kept between runs: every start looks the same.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    use_interface_fonts(baked->fonts);
    use_visual_style(app.settings.theme);

    ImGui_ImplGlfw_InitForOpenGL(window, true);
    map_toolkit_clipboard();
    install_menu_key_callback(window);
    install_key_events(window);
    install_pointer_events(window);
    // Copy and paste of cabinets go through the system clipboard, so that
    // they pass between windows of the program and to and from assistants.
    app.system_clipboard = {[window]() -> std::optional<std::string> {
                                const char* text = glfwGetClipboardString(window);
                                return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
                            },
                            [window](const std::string& text) { glfwSetClipboardString(window, text.c_str()); }};
    ImGui_ImplOpenGL3_Init(glsl_version[0]);
    make_renderer_objects();
    make_plain_fill_program(glsl_version[0]);

    app.work.set_wake([] { glfwPostEmptyEvent(); });
    // The title the window was made with: a project opened before the window
    // is named on the first frame.
    std::string title(program_name);
    bool serving = false;
    int frames_after_input = 2;
    HeldWidget held_widget;
    FrameSettling settling;
    // Frames are drawn and shown again only where they change; the display
    // server asks for the whole when the window's pixels were lost.
    WindowFrames frames(window);
    glfwSetWindowRefreshCallback(window, [](GLFWwindow*) { window_pixels_lost = true; });
    // Files dropped on the window open as the files a later launch hands
    // over do, after the unsaved-changes question when they replace the
    // project.
    glfwSetWindowUserPointer(window, &app);
    glfwSetDropCallback(window, [](GLFWwindow* dropped_on, int count, const char** paths) {
        App& target = *static_cast<App*>(glfwGetWindowUserPointer(dropped_on));
        for (int i = 0; i < count; ++i) target.files_to_open.push_back({std::filesystem::path(paths[i]), 0});
    });
    // Automated checks of the window read what each frame draws from here.
    const char* drawn_texts_file = std::getenv("VQ_TEXTES");
    std::uint64_t projects_drawn = app.projects_opened;
    bool close_after_typing = false;
    // The files handed over by the end of the frame before the last one and
    // by the end of the last one: a close polled now cannot answer a file
    // opened after the first of them, which no one has had time to see.
    std::uint64_t handed_over_seen = app.files_handed_over;
    std::uint64_t handed_over_shown = app.files_handed_over;
    while (!glfwWindowShouldClose(window)) {
        key_events_frame_read();
        if (frames_after_input > 0) {
            glfwPollEvents();
            --frames_after_input;
        } else {
            start_room.reset();
            // Idle: sleep until input, a wake-up from another thread, or the
            // frame update's own next work.
            const double now = monotonic_seconds();
            // A running command is served and notices fade in every frame.
            const bool animating = app.extensions && (app.extensions->script_run || !app.extensions->notice_board.empty());
            const double wait = animating ? 0.016 : seconds_until_frame_work(app, now);
            glfwWaitEventsTimeout(std::clamp(wait, 0.001, 60.0));
            frames_after_input = 2;
        }
        // A number typed and not yet confirmed is unsaved work too: its field
        // takes it as the typing ends, in the frame drawn next, and the close
        // is asked again after that frame.
        if (glfwWindowShouldClose(window) && !close_requested && text_field_has_keyboard()) {
            glfwSetWindowShouldClose(window, GLFW_FALSE);
            close_after_typing = true;
        } else if (std::exchange(close_after_typing, false)) {
            glfwSetWindowShouldClose(window, GLFW_TRUE);
        }
        // Closing the window with unsaved changes asks first.
        if (glfwWindowShouldClose(window) && !window_close_allowed(app)) glfwSetWindowShouldClose(window, GLFW_FALSE);
        if (close_requested || app.quit_requested) glfwSetWindowShouldClose(window, GLFW_TRUE);

        // Replacing the project now (an assistant's call, a file handed over)
        // would take the number being typed with it.
        app.number_typed = number_typed_under_way();
        const double now = monotonic_seconds();
        keep_held_widget_in_one_step(app, held_widget);
        frame_update(app, now);
        run_extension_frame(app, now);
        if (app.bring_to_front) {
            app.bring_to_front = false;
            glfwRestoreWindow(window);
            glfwShowWindow(window);
            glfwFocusWindow(window);
        }
        if (std::string wanted = window_title(app); wanted != title) {
            title = std::move(wanted);
            glfwSetWindowTitle(window, title.c_str());
        }

        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        pointer_events_frame_start();
        command_tabbing_before_frame();
        ImGui::NewFrame();
        // A project opened since the last frame (by an assistant's call, a
        // file handed over) takes with it what was typed for the one before,
        // and the refusals made there.
        if (app.projects_opened != projects_drawn) {
            projects_drawn = app.projects_opened;
            drop_typing_under_way();
            drop_refusals();
        }
        command_tabbing_frame_start();
        if (close_after_typing) end_typing_under_way();
        const bool took_input = frame_took_input(io);
        run_keyboard_shortcuts(app, take_key_presses());
        draw_interface(app, now);
        if (app.quit_requested) glfwSetWindowShouldClose(window, GLFW_TRUE);
        const bool focus_shown = command_tabbing_frame_end();
        ImGui::Render();
        if (window_pixels_lost) {
            window_pixels_lost = false;
            frames.forget();
        }
        frames.show(*ImGui::GetDrawData());
        if (drawn_texts_file != nullptr) write_drawn_frame(drawn_texts_file);
        // What was just drawn may still be settling, or a window that
        // appeared was kept hidden while it measured itself: one more frame
        // before the loop sleeps.
        const bool more_to_show = took_input || focus_shown || window_shows_next_frame();
        if (settling.another_frame(draw_data_fingerprint(*ImGui::GetDrawData()), more_to_show)) {
            frames_after_input = std::max(frames_after_input, 1);
        }

        // Later launches are served once the window can show what they hand over.
        if (!serving && serves_instances(start)) {
            serving = true;
            start_app_instance_server(app, [] { glfwPostEmptyEvent(); });
        }
        // A close decided while later launches handed files over goes on to
        // open them: the launches have ended, leaving them to this window.
        if (glfwWindowShouldClose(window) && !close_requested && files_left_to_open_at_close(app, handed_over_seen)) {
            glfwSetWindowShouldClose(window, GLFW_FALSE);
            serving = false;
        }
        handed_over_seen = std::exchange(handed_over_shown, app.files_handed_over);
    }

    // The loop ends with unsaved changes only when the user did not give
    // them up (a signal, or a second close while the question is asked):
    // they are kept for the next start, without a running command's half.
    stop_command_run_at_close(app);
    keep_unsaved_work_at_end(app);
    app.work.set_wake({});
    app.system_clipboard = {};
    app.instance_server.reset();
    release_plain_fill_program();
    release_font_texture();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    toolkit_ready = false;
    glfwDestroyWindow(window);
    glfwTerminate();
    return {};
}

}  // namespace vq
