// A frame of the welcome screen as the program draws it, on whatever OpenGL
// the display offers (Mesa's llvmpipe here): the interface's fonts and
// style, a 1500 × 900 window, the welcome panel over the empty main window
// with ten recent projects listed. Beside it: the same frame's building
// alone (no drawing), and the main window without the welcome. Run under
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/vq_bench_welcome_frame

#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <cmath>
#include <string>

#include "app/state/app.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/interface_frame.h"
#include "app/ui/visual_style.h"
#include "platform/clock.h"

namespace welcome_frame_bench {

constexpr int width = 1500;
constexpr int height = 900;

// The window, the toolkit and its OpenGL back end, once for the program.
struct Display {
    Display() {
        if (!glfwInit()) return;
        // OpenGL 4.5 as the program asks, for its 3-D view behind the welcome.
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 5);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(width, height, "welcome", nullptr, nullptr);
        if (window == nullptr) return;
        glfwMakeContextCurrent(window);
        glfwSwapInterval(0);
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(width, height);
        io.DeltaTime = 1.0f / 60.0f;
        fonts = vq::build_interface_fonts(*io.Fonts, vq::system_font_files());
        vq::use_interface_fonts(fonts);
        vq::use_visual_style(vq::Theme::Light);
        ImGui_ImplOpenGL3_Init("#version 450");
    }
    ~Display() {
        if (window == nullptr) return;
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
        glfwDestroyWindow(window);
        glfwTerminate();
    }
    GLFWwindow* window = nullptr;
    vq::InterfaceFonts fonts;  // read by the frames through the toolkit's memory
};

Display& display() {
    static Display shown;
    return shown;
}

void add_recent_projects(vq::App& app) {
    for (int i = 0; i < 10; ++i) {
        app.settings.recent.push_back("/home/atelier/Projets/Client " + std::to_string(i) + "/cuisine.quorde");
    }
}

// The pixels the last frame's triangles cover, overlaps counted: what the
// rasteriser shades and blends.
double filled_area() {
    double area = 0;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
                const ImVec2 a = list->VtxBuffer[list->IdxBuffer[cmd.IdxOffset + i]].pos;
                const ImVec2 b = list->VtxBuffer[list->IdxBuffer[cmd.IdxOffset + i + 1]].pos;
                const ImVec2 c = list->VtxBuffer[list->IdxBuffer[cmd.IdxOffset + i + 2]].pos;
                area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            }
        }
    }
    return area;
}

void frame(vq::App& app, bool draw) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    vq::draw_interface(app, vq::monotonic_seconds());
    ImGui::Render();
    if (!draw) return;
    glViewport(0, 0, width, height);
    const ImVec4 background = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];  // as the program clears
    glClearColor(background.x, background.y, background.z, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glFinish();
}

void run(benchmark::State& state, bool welcome, bool draw) {
    if (display().window == nullptr) return state.SkipWithError("no OpenGL window");
    vq::App app;
    add_recent_projects(app);
    app.show_welcome = welcome;
    for (int i = 0; i < 5; ++i) frame(app, draw);
    for (auto _ : state) frame(app, draw);
    state.counters["vertices"] = static_cast<double>(ImGui::GetDrawData()->TotalVtxCount);
    state.counters["screens_filled"] = filled_area() / (width * height);
    // An idle welcome must not ask for frame after frame.
    int wakes = 0;
    app.work.set_wake([&wakes] { ++wakes; });
    for (int i = 0; i < 10; ++i) frame(app, false);
    app.work.set_wake({});
    state.counters["wakes_in_10_idle_frames"] = wakes;
}

void BM_WelcomeFrame(benchmark::State& state) { run(state, true, true); }
void BM_WelcomeFrameBuildOnly(benchmark::State& state) { run(state, true, false); }
void BM_MainWindowFrameWithoutWelcome(benchmark::State& state) { run(state, false, true); }
void BM_MainWindowBuildOnlyWithoutWelcome(benchmark::State& state) { run(state, false, false); }

// The floor of any frame: clearing the window and waiting for it.
void BM_ClearedWindowOnly(benchmark::State& state) {
    if (display().window == nullptr) return state.SkipWithError("no OpenGL window");
    for (auto _ : state) {
        glViewport(0, 0, width, height);
        glClearColor(0.9f, 0.9f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
    }
}

// What one blended screen of fill costs the rasteriser: one translucent
// rectangle over the whole window, the way the toolkit draws any fill.
void BM_OneScreenOfFill(benchmark::State& state) {
    if (display().window == nullptr) return state.SkipWithError("no OpenGL window");
    for (auto _ : state) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(0, 0, 0, 100));
        ImGui::Render();
        glViewport(0, 0, width, height);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glFinish();
    }
}

BENCHMARK(BM_ClearedWindowOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneScreenOfFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WelcomeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WelcomeFrameBuildOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowFrameWithoutWelcome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowBuildOnlyWithoutWelcome)->Unit(benchmark::kMillisecond);

}  // namespace welcome_frame_bench

BENCHMARK_MAIN();
