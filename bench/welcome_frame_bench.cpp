// A frame of the welcome screen as the program draws it, on whatever OpenGL
// the display offers (Mesa's llvmpipe here): the interface's fonts and
// style, a 1500 × 900 window, the welcome panel over the empty main window
// with ten recent projects listed. Beside it: the same draw data drawn by
// the toolkit's back end as it comes (no opaque rectangle cleared), the
// frame's building alone (no drawing), and the main window without the
// welcome. `screens_shaded` counts the pixels the triangles cover inside
// their clip rectangles, `screens_cleared` those painted by clears,
// `triangles` those the rasteriser is given.
// BM_WelcomeFrameSideBySide gives the goal's figure beside those others in
// interleaved rounds. First, the interface's fonts baked as the program
// bakes them beside the toolkit's own builder. Run under
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/vq_bench_welcome_frame

#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <backends/imgui_impl_opengl3.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/state/app.h"
#include "app/ui/draw_data_render.h"
#include "app/ui/font_atlas_build.h"
#include "app/ui/font_texture.h"
#include "app/ui/frame_showing.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/interface_frame.h"
#include "app/ui/visual_style.h"
#include "parallel.h"
#include "platform/clock.h"
#include "side_by_side.h"

namespace welcome_frame_bench {

constexpr int width = 1500;
constexpr int height = 900;

// The window, the toolkit and its OpenGL back end, once for the program.
struct Display {
    Display() {
        if (!glfwInit()) return;
        // OpenGL 4.5 and no depth or stencil buffer, as the program asks.
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 5);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_DEPTH_BITS, 0);
        glfwWindowHint(GLFW_STENCIL_BITS, 0);
        // Shown, so that a frame can also be put on the screen as the program puts it.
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
        vq::make_renderer_objects();
        vq::make_plain_fill_program("#version 450");
    }
    ~Display() {
        if (window == nullptr) return;
        vq::release_plain_fill_program();
        vq::release_font_texture();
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

// A triangle's area inside a clip rectangle.
double clipped_area(ImVec2 a, ImVec2 b, ImVec2 c, const ImVec4& clip) {
    std::vector<ImVec2> polygon{a, b, c};
    // One edge of the rectangle at a time: `inside` of a point, `cross` of a segment.
    const auto cut = [&polygon](auto inside, auto cross) {
        std::vector<ImVec2> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const ImVec2 p = polygon[i];
            const ImVec2 q = polygon[(i + 1) % polygon.size()];
            if (inside(p)) kept.push_back(p);
            if (inside(p) != inside(q)) kept.push_back(cross(p, q));
        }
        polygon = std::move(kept);
    };
    const auto at_x = [](float x) {
        return [x](ImVec2 p, ImVec2 q) { return ImVec2(x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)); };
    };
    const auto at_y = [](float y) {
        return [y](ImVec2 p, ImVec2 q) { return ImVec2(p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y); };
    };
    cut([&clip](ImVec2 p) { return p.x >= clip.x; }, at_x(clip.x));
    cut([&clip](ImVec2 p) { return p.x <= clip.z; }, at_x(clip.z));
    cut([&clip](ImVec2 p) { return p.y >= clip.y; }, at_y(clip.y));
    cut([&clip](ImVec2 p) { return p.y <= clip.w; }, at_y(clip.w));
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ImVec2 p = polygon[i];
        const ImVec2 q = polygon[(i + 1) % polygon.size()];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::abs(twice) / 2;
}

struct Coverage {
    double shaded = 0;   // what the rasteriser shades and blends, overlaps counted
    double cleared = 0;  // what scissored clears paint
    long triangles = 0;  // given to the rasteriser
};

// The pixels the last frame's triangles cover inside their clip rectangles,
// and those its clear commands paint.
Coverage frame_coverage() {
    Coverage coverage;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback != nullptr) {
                // A clear holds its pixels as its clip rectangle.
                coverage.cleared += (cmd.ClipRect.z - cmd.ClipRect.x) * (cmd.ClipRect.w - cmd.ClipRect.y);
                continue;
            }
            coverage.triangles += cmd.ElemCount / 3;
            for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
                const auto corner = [&](unsigned k) {
                    return list->VtxBuffer[static_cast<int>(list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i + k)] + cmd.VtxOffset)].pos;
                };
                coverage.shaded += clipped_area(corner(0), corner(1), corner(2), cmd.ClipRect);
            }
        }
    }
    return coverage;
}

enum class Drawing { none, program, program_on_screen, program_where_changed, program_in_one_part, back_end_alone };

// The window's frames as the program shows them, drawn again only where they change.
vq::WindowFrames& window_frames() {
    static vq::WindowFrames frames(display().window);
    return frames;
}

void frame(vq::App& app, Drawing drawing) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    vq::draw_interface(app, vq::monotonic_seconds());
    ImGui::Render();
    if (drawing == Drawing::none) return;
    if (drawing == Drawing::program_where_changed || drawing == Drawing::program_on_screen) {
        // As the program shows a frame: compared with the one before, then
        // drawn where it changed, or whole (forgotten first) and swapped,
        // the swap waiting for the drawing and copying the frame to the
        // display server.
        if (drawing == Drawing::program_on_screen) window_frames().forget();
        window_frames().show(*ImGui::GetDrawData());
        glFinish();
        return;
    }
    if (drawing == Drawing::program) {
        vq::draw_window_frame(*ImGui::GetDrawData());
        glFinish();
        return;
    }
    vq::clear_to_panel_fill();
    if (drawing == Drawing::program_in_one_part) {
        // The program's rewrite without the flushes between its parts.
        const ImGuiIO& io = ImGui::GetIO();
        vq::clear_opaque_rectangles(*ImGui::GetDrawData(), io.Fonts->TexID, io.Fonts->TexUvWhitePixel);
        vq::draw_plain_fills_without_texture(*ImGui::GetDrawData(), io.Fonts->TexID, io.Fonts->TexUvWhitePixel);
    }
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glFinish();
}

void run(benchmark::State& state, bool welcome, Drawing drawing) {
    if (display().window == nullptr) return state.SkipWithError("no OpenGL window");
    vq::App app;
    add_recent_projects(app);
    app.show_welcome = welcome;
    for (int i = 0; i < 5; ++i) frame(app, drawing);
    for (auto _ : state) frame(app, drawing);
    state.counters["vertices"] = static_cast<double>(ImGui::GetDrawData()->TotalVtxCount);
    if (drawing == Drawing::program) {
        // The last frame's commands as the program drew them.
        const ImGuiIO& io = ImGui::GetIO();
        vq::clear_opaque_rectangles(*ImGui::GetDrawData(), io.Fonts->TexID, io.Fonts->TexUvWhitePixel);
    }
    const Coverage coverage = frame_coverage();
    state.counters["screens_shaded"] = coverage.shaded / (width * height);
    state.counters["screens_cleared"] = coverage.cleared / (width * height);
    state.counters["triangles"] = static_cast<double>(coverage.triangles);
    // An idle welcome must not ask for frame after frame.
    int wakes = 0;
    app.work.set_wake([&wakes] { ++wakes; });
    for (int i = 0; i < 10; ++i) frame(app, Drawing::none);
    app.work.set_wake({});
    state.counters["wakes_in_10_idle_frames"] = wakes;
}

void BM_WelcomeFrame(benchmark::State& state) { run(state, true, Drawing::program); }
// The same draw data drawn by the toolkit's back end as it comes, without
// the program's clears of opaque rectangles.
void BM_WelcomeFrameBackEndAlone(benchmark::State& state) { run(state, true, Drawing::back_end_alone); }
void BM_WelcomeFrameBuildOnly(benchmark::State& state) { run(state, true, Drawing::none); }
void BM_MainWindowFrameWithoutWelcome(benchmark::State& state) { run(state, false, Drawing::program); }
void BM_MainWindowBuildOnlyWithoutWelcome(benchmark::State& state) { run(state, false, Drawing::none); }

// The floor of any frame: clearing the window and waiting for it.
void cleared_window() {
    glViewport(0, 0, width, height);
    glClearColor(0.9f, 0.9f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
}

// What one blended screen of fill costs the rasteriser: one translucent
// rectangle over the whole window, the way the toolkit draws any fill.
void one_screen_of_fill() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(0, 0, 0, 100));
    ImGui::Render();
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glFinish();
}

void BM_ClearedWindowOnly(benchmark::State& state) {
    if (display().window == nullptr) return state.SkipWithError("no OpenGL window");
    for (auto _ : state) cleared_window();
}

void BM_OneScreenOfFill(benchmark::State& state) {
    if (display().window == nullptr) return state.SkipWithError("no OpenGL window");
    for (auto _ : state) one_screen_of_fill();
}

// Two of the recent projects the welcome lists, one above the other.
const ImVec2 pointer_on_recent[2] = {ImVec2(400, 347), ImVec2(400, 427)};

// The goal in one run: the welcome frame as the program draws it beside the
// same put on the screen (swapped onto the shown window), frames shown as
// the program shows them while the pointer goes from one recent project to
// another (drawn and copied onto the window only where they changed), the
// same drawn in one part (not flushed between its parts), the same draw
// data drawn by the back end alone, the main window without the welcome in
// parts and in one, the frame built without being drawn, one blended
// screen of fill and a window only cleared, their rounds
// interleaved (VQ_BENCH_ROUNDS, 10 by default), a round being the median of
// fifteen frames; then the calling thread's processor time for a frame of
// the program, gathered in the same rounds.
void BM_WelcomeFrameSideBySide(benchmark::State& state) {
    if (display().window == nullptr) return state.SkipWithError("no OpenGL window");
    vq::App app;
    add_recent_projects(app);
    app.show_welcome = true;
    for (int i = 0; i < 5; ++i) frame(app, Drawing::program);
    constexpr int frames = 15;
    std::vector<double> program_processor;
    const auto frames_of = [](const std::function<void()>& one) {
        return vq::bench::median_of_calls(frames, [] {}, [&] {
            one();
            return true;
        });
    };
    std::vector<vq::bench::Side> sides{
        {"welcome frame, as the program draws it",
         [&] {
             std::vector<double> processor;
             const double figure = frames_of([&] {
                 const double before = vq::bench::thread_processor_ms();
                 frame(app, Drawing::program);
                 processor.push_back(vq::bench::thread_processor_ms() - before);
             });
             program_processor.push_back(vq::bench::median_of(processor));
             return figure;
         },
         {}},
        {"the same, put on the screen", [&] { return frames_of([&] { frame(app, Drawing::program_on_screen); }); },
         {}},
        {"the pointer on the next recent project, shown where it changed", [&] {
             // The window's picture is another side's: the first frame is shown whole, untimed.
             window_frames().forget();
             frame(app, Drawing::program_where_changed);
             ImGuiIO& io = ImGui::GetIO();
             bool lower = false;
             const double figure = frames_of([&] {
                 io.MousePos = lower ? pointer_on_recent[1] : pointer_on_recent[0];
                 lower = !lower;
                 frame(app, Drawing::program_where_changed);
             });
             io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
             return figure;
         }, {}},
        {"the same, drawn in one part", [&] { return frames_of([&] { frame(app, Drawing::program_in_one_part); }); },
         {}},
        {"the same draw data, the back end alone", [&] { return frames_of([&] { frame(app, Drawing::back_end_alone); }); },
         {}},
        {"the main window without the welcome", [&] {
             app.show_welcome = false;
             const double figure = frames_of([&] { frame(app, Drawing::program); });
             app.show_welcome = true;
             return figure;
         }, {}},
        {"  the same, drawn in one part", [&] {
             app.show_welcome = false;
             const double figure = frames_of([&] { frame(app, Drawing::program_in_one_part); });
             app.show_welcome = true;
             return figure;
         }, {}},
        {"the frame built, nothing drawn", [&] { return frames_of([&] { frame(app, Drawing::none); }); }, {}},
        {"one blended screen of fill", [&] { return frames_of(one_screen_of_fill); }, {}},
        {"the window cleared only", [&] { return frames_of(cleared_window); }, {}}};
    const int rounds = vq::bench::rounds_asked(10);
    for (auto _ : state) vq::bench::run_side_by_side("Welcome frame at 1500 x 900", "ms", sides, rounds);
    std::printf("  the program's frame: its calling thread's processor time, same rounds\n");
    vq::bench::print_minimum_and_median("welcome frame, as the program draws it", program_processor);
    // What such a frame changes: the pointer put on one project, then the next.
    vq::FrameChanges changes;
    vq::PixelRect changed;
    for (const ImVec2 pointer : {pointer_on_recent[0], pointer_on_recent[0], pointer_on_recent[1]}) {
        ImGui::GetIO().MousePos = pointer;
        frame(app, Drawing::none);
        changed = changes.changed_pixels(*ImGui::GetDrawData());
    }
    ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    std::printf("  the pointer on the next project changes %d x %d pixels at (%d, %d): %.3f screens\n",
                changed.x1 - changed.x0, changed.y1 - changed.y0, changed.x0, changed.y0,
                static_cast<double>(changed.area()) / (width * height));
    const double median = vq::bench::median_of(sides.front().figures);
    std::printf("  goal 2 ms at the median, the whole frame: %s (%.3f ms)\n", median <= 2.0 ? "met" : "not met",
                median);
    const double pointer_median = vq::bench::median_of(sides[2].figures);
    std::printf("  goal 2 ms at the median, a frame after the pointer moved: %s (%.3f ms)\n",
                pointer_median <= 2.0 ? "met" : "not met", pointer_median);
    state.counters["median_ms"] = median;
}

// The interface's fonts as the program bakes them before its first frame,
// beside the same atlas built by the toolkit's own builder on one thread, in
// interleaved rounds (VQ_BENCH_ROUNDS, 10 by default): the elapsed time, and
// the processor time of the whole process in the same rounds.
void BM_InterfaceFontsBaked(benchmark::State& state) {
    const auto bake = [](const ImFontBuilderIO* builder, std::vector<double>& processor) {
        ImFontAtlas atlas;
        atlas.FontBuilderIO = builder;
        const double before = vq::bench::process_processor_ms();
        const double elapsed =
            vq::bench::milliseconds_of([&] { vq::build_interface_fonts(atlas, vq::system_font_files()); });
        processor.push_back(vq::bench::process_processor_ms() - before);
        return atlas.TexReady ? elapsed : -1.0;
    };
    std::vector<double> ours_processor, toolkit_processor;
    std::vector<vq::bench::Side> sides{
        {"fonts baked side by side", [&] { return bake(vq::parallel_font_builder(), ours_processor); }, {}},
        {"the toolkit's builder", [&] { return bake(ImFontAtlasGetBuilderForStbTruetype(), toolkit_processor); }, {}}};
    const int rounds = vq::bench::rounds_asked(10);
    for (auto _ : state) {
        if (!vq::bench::run_side_by_side("Interface fonts baked", "ms", sides, rounds)) {
            state.SkipWithError("no atlas was built");
            break;
        }
    }
    std::printf("  processor time of the process, same rounds\n");
    vq::bench::print_minimum_and_median("fonts baked side by side", ours_processor);
    vq::bench::print_minimum_and_median("the toolkit's builder", toolkit_processor);
    std::printf("  (the machine's %zu threads)\n", vq::machine_threads());
}

BENCHMARK(BM_InterfaceFontsBaked)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WelcomeFrameSideBySide)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClearedWindowOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneScreenOfFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WelcomeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WelcomeFrameBackEndAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WelcomeFrameBuildOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowFrameWithoutWelcome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowBuildOnlyWithoutWelcome)->Unit(benchmark::kMillisecond);

}  // namespace welcome_frame_bench

BENCHMARK_MAIN();
