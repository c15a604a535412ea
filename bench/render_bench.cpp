// The pictures of the project, measured against their references in one run:
// - rasterize_scene of the demonstration kitchen at 1600 × 1000, twice
//   supersampled with outlines, against Mesa's llvmpipe drawing the same
//   triangles at 3200 × 2000 with a depth test in an offscreen EGL context
//   with one rasterising thread (goal: within 2×). The two sides run in
//   interleaved rounds; each is given by its elapsed time and by the
//   processor time of the whole process (llvmpipe draws on a thread of its
//   own), beside the number of threads that ran during a round: the
//   rasteriser spreads its bands over the cores, so its elapsed time sets
//   several threads against llvmpipe's one, while its processor time sums
//   the work of them all;
// - encode_png of that picture against zlib's compress2 at level 6 on the same
//   pixels (goal: within 1.15×, on the processor time);
// - the scene of 30 cabinets built from the templates (goal: under 5 ms).

#include <benchmark/benchmark.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "construction/build_cabinet.h"
#include "room/project_build.h"
#include "examples/demo_kitchens.h"
#include "model/default_catalogue.h"
#include "materials/default_library.h"
#include "render/raster/png.h"
#include "render/raster/rasterize.h"
#include "render/scene/cabinet_meshes.h"
#include "render/scene/item_triangles.h"
#include "side_by_side.h"
#include "templates/cabinet_templates.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Elapsed and processor milliseconds of each round.
struct Rounds {
    std::vector<double> elapsed;
    std::vector<double> cpu;

    template <class F>
    void time(F&& f) {
        const double cpu_start = cpu_ms();
        const auto start = Clock::now();
        f();
        elapsed.push_back(ms_since(start));
        cpu.push_back(cpu_ms() - cpu_start);
    }
};

// The demonstration kitchen as the 3-D image export draws it.
struct KitchenPicture {
    vq::SceneMeshes scene;
    vq::OrbitCamera camera;
    vq::RasterOptions options{1600, 1000, 2, {245, 246, 248}, true};

    KitchenPicture() {
        const vq::Project project = vq::demo_kitchen();
        vq::SceneOptions scene_options;
        scene_options.show_room = false;
        scene_options.show_decor = false;
        scene = vq::build_cabinet_meshes(project, vq::build_item_parts(project), scene_options);
        camera.yaw = 0.6f;
        camera.pitch = 0.35f;
        std::vector<vq::Vec3f> corners;
        for (const vq::SceneItem& item : scene.items) {
            for (const vq::Vec3f& c : vq::item_box_corners(item)) corners.push_back(c);
        }
        vq::fit_camera_to_points(camera, corners, 1.6f);
    }
};

// An offscreen OpenGL context of Mesa's llvmpipe on one thread, with a
// 3200 × 2000 colour and depth target and the scene's triangles in a buffer,
// each corner carrying its face's shaded colour.
class LlvmpipeTarget {
public:
    explicit LlvmpipeTarget(const KitchenPicture& picture) {
        setenv("LP_NUM_THREADS", "1", 1);
        setenv("EGL_PLATFORM", "surfaceless", 1);
        display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) fail("EGL display");
        eglBindAPI(EGL_OPENGL_API);
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (context_ == EGL_NO_CONTEXT || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
            fail("EGL context");
        }
        renderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));

        GLuint buffers[2];
        glGenRenderbuffers(2, buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) fail("framebuffer");
        glViewport(0, 0, width, height);

        std::vector<float> vertices;
        for (const vq::SceneItem& item : picture.scene.items) {
            if (!(item.color[3] >= 0.02f)) continue;
            for (const vq::SceneTriangle& t : vq::item_triangles(item)) {
                const std::array<float, 3> c =
                    vq::raster_face_colour(t.normal, {item.color[0], item.color[1], item.color[2]}, item.selected);
                for (const vq::Vec3f& p : t.positions) vertices.insert(vertices.end(), {p.x, p.y, p.z, c[0], c[1], c[2]});
            }
        }
        triangles_ = static_cast<GLsizei>(vertices.size() / 18);
        GLuint vbo = 0, vao = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);

        const GLuint program = link_program();
        glUseProgram(program);
        const vq::Mat4 matrix = vq::camera_projection(picture.camera, 1.6f);
        glUniformMatrix4fv(glGetUniformLocation(program, "matrix"), 1, GL_FALSE, matrix.m.data());
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Back faces are dropped, as the rasteriser drops those of opaque items.
        glEnable(GL_CULL_FACE);
        glClearColor(245 / 255.0f, 246 / 255.0f, 248 / 255.0f, 1);
    }

    ~LlvmpipeTarget() {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        eglTerminate(display_);
    }

    void draw() const {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 3 * triangles_);
        glFinish();
    }

    // Share of the target's samples the drawing changed, to check that it drew.
    double covered() const {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::size_t changed = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) changed += pixels[i] != 245;
        return static_cast<double>(changed) / (static_cast<double>(width) * height);
    }

    GLsizei triangles() const { return triangles_; }
    const std::string& renderer() const { return renderer_; }

    static constexpr GLsizei width = 3200;
    static constexpr GLsizei height = 2000;

private:
    [[noreturn]] static void fail(const std::string& what) { throw std::runtime_error("llvmpipe: " + what); }

    static GLuint link_program() {
        const char* vertex = R"(#version 330 core
            layout(location = 0) in vec3 position;
            layout(location = 1) in vec3 colour;
            uniform mat4 matrix;
            out vec3 shade;
            void main() { gl_Position = matrix * vec4(position, 1.0); shade = colour; })";
        const char* fragment = R"(#version 330 core
            in vec3 shade;
            out vec4 result;
            void main() { result = vec4(shade, 1.0); })";
        const GLuint program = glCreateProgram();
        for (const auto& [kind, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
            const GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            GLint ok = 0;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
            if (!ok) fail("shader");
            glAttachShader(program, shader);
        }
        glLinkProgram(program);
        return program;
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLsizei triangles_ = 0;
    std::string renderer_;
};

// Nanoseconds each thread of the process has run so far, by thread id.
std::map<std::string, std::uint64_t> thread_run_times() {
    std::map<std::string, std::uint64_t> times;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        std::uint64_t ns = 0;
        if (in >> ns) times[task.path().filename().string()] = ns;
    }
    return times;
}

// The threads that ran during one call of `work`: all of them, and those
// that ran for at least a twentieth of the call. A watcher thread (not
// counted) reads the process's threads without pause, so that threads
// started and ended within the call are seen too, their run time as last
// read; a thread that ends while the watcher waits for a processor is missed,
// so the counts are at most the true ones.
struct ThreadCensus {
    int ran = 0;
    int ran_a_twentieth = 0;
};

ThreadCensus threads_that_ran(const std::function<void()>& work) {
    const std::map<std::string, std::uint64_t> before = thread_run_times();
    std::map<std::string, std::uint64_t> latest;
    std::atomic<bool> done{false};
    std::string watcher_id;
    std::thread watcher([&] {
        watcher_id = std::to_string(gettid());
        while (!done.load()) {
            for (const auto& [id, ns] : thread_run_times()) latest[id] = ns;
        }
    });
    const double elapsed_ms = vq::bench::milliseconds_of(work);
    done = true;
    watcher.join();
    for (const auto& [id, ns] : thread_run_times()) latest[id] = ns;
    ThreadCensus census;
    for (const auto& [id, ns] : latest) {
        const auto start = before.find(id);
        const std::uint64_t was = start == before.end() ? 0 : start->second;
        if (id == watcher_id || ns <= was) continue;
        ++census.ran;
        census.ran_a_twentieth += static_cast<double>(ns - was) / 1e6 >= elapsed_ms / 20;
    }
    return census;
}

// rasterize_scene beside llvmpipe in interleaved rounds: elapsed time through
// the shared table, then the processor time of each side and the threads
// that ran during one more round of it, outside the timed rounds.
bool rasterize_beside_llvmpipe(int rounds) {
    const KitchenPicture picture;
    const LlvmpipeTarget llvmpipe(picture);
    llvmpipe.draw();
    vq::RgbImage image;
    bool drawn = true;
    const std::function<void()> ours_draw = [&] {
        auto result = vq::rasterize_scene(picture.scene, picture.camera, picture.options);
        drawn = result.has_value();
        if (drawn) image = std::move(*result);
    };
    const std::function<void()> mesa_draw = [&] { llvmpipe.draw(); };
    Rounds ours, mesa;
    const std::string ours_name = "rasterize_scene 1600x1000 x2", mesa_name = "llvmpipe 3200x2000, LP_NUM_THREADS=1";
    std::vector<vq::bench::Side> sides{
        {ours_name, [&] { ours.time(ours_draw); return drawn ? ours.elapsed.back() : -1.0; }, {}},
        {mesa_name, [&] { mesa.time(mesa_draw); return mesa.elapsed.back(); }, {}}};
    if (!vq::bench::run_side_by_side("Kitchen picture, elapsed time", "ms", sides, rounds)) return false;

    // The most threads seen in five more rounds of each side.
    ThreadCensus ours_threads, mesa_threads;
    for (int census = 0; census < 5; ++census) {
        for (auto [draw, most] : {std::pair{&ours_draw, &ours_threads}, std::pair{&mesa_draw, &mesa_threads}}) {
            const ThreadCensus seen = threads_that_ran(*draw);
            most->ran = std::max(most->ran, seen.ran);
            most->ran_a_twentieth = std::max(most->ran_a_twentieth, seen.ran_a_twentieth);
        }
    }
    std::printf("  %-44s %12s %12s %14s %8s %12s\n", "processor time of the process", "min ms", "median ms",
                "cpu/elapsed", "threads", "of 1/20+");
    for (const auto& [name, side, threads] :
         {std::tuple{ours_name, &ours, ours_threads}, std::tuple{mesa_name, &mesa, mesa_threads}}) {
        std::printf("  %-44s %12.3f %12.3f %14.2f %8d %12d\n", name.c_str(), vq::bench::minimum_of(side->cpu),
                    vq::bench::median_of(side->cpu), vq::bench::median_of(side->cpu) / vq::bench::median_of(side->elapsed),
                    threads.ran, threads.ran_a_twentieth);
    }
    std::printf("  (threads: the most seen running in one of five more rounds of the side; of 1/20+: running for a\n  twentieth of the round or longer)\n");
    std::printf("  rasterize_scene over llvmpipe (medians): elapsed %.2f, processor time %.2f (goal: within 2)\n",
                vq::bench::median_of(ours.elapsed) / vq::bench::median_of(mesa.elapsed),
                vq::bench::median_of(ours.cpu) / vq::bench::median_of(mesa.cpu));
    // Shares of the picture drawn over the background, to see that both drew the same.
    std::size_t changed = 0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 3) changed += image.pixels[i] != 245;
    std::printf("  %d triangles; drawn over the background: rasterize_scene %.3f, llvmpipe %.3f; %s\n\n",
                static_cast<int>(llvmpipe.triangles()), static_cast<double>(changed) / (image.pixels.size() / 3.0),
                llvmpipe.covered(), llvmpipe.renderer().c_str());
    std::fflush(stdout);
    return true;
}

void BM_EncodePngAgainstCompress2(benchmark::State& state) {
    const KitchenPicture picture;
    const vq::RgbImage image = *vq::rasterize_scene(picture.scene, picture.camera, picture.options);
    Rounds ours, zlib;
    std::size_t png_size = 0, zlib_size = 0;
    for (auto _ : state) {
        ours.time([&] { png_size = vq::encode_png(image)->size(); });
        zlib.time([&] {
            uLongf size = compressBound(image.pixels.size());
            std::vector<Bytef> out(size);
            compress2(out.data(), &size, image.pixels.data(), image.pixels.size(), 6);
            zlib_size = size;
            benchmark::DoNotOptimize(out);
        });
    }
    state.counters["encode_png_ms"] = vq::bench::median_of(ours.elapsed);
    state.counters["compress2_ms"] = vq::bench::median_of(zlib.elapsed);
    state.counters["ratio"] = vq::bench::median_of(ours.cpu) / vq::bench::median_of(zlib.cpu);
    state.counters["png_bytes"] = static_cast<double>(png_size);
    state.counters["compress2_bytes"] = static_cast<double>(zlib_size);
}
BENCHMARK(BM_EncodePngAgainstCompress2)->Unit(benchmark::kMillisecond)->Iterations(31);

void BM_MeshesOf30Cabinets(benchmark::State& state) {
    vq::Project project;
    project.library = vq::default_material_library();
    project.library.hardware = vq::default_hardware_library();
    std::vector<vq::CabinetBuild> builds;
    for (int i = 0; i < 30; ++i) {
        const auto kind = static_cast<vq::CabinetTemplate>(i % vq::cabinet_template_count);
        vq::Cabinet cabinet = vq::cabinet_from_template(kind, static_cast<std::uint32_t>(i + 1), "Meuble",
                                                        400 + (i * 37) % 600, 700 + (i * 53) % 1600,
                                                        320 + (i * 29) % 300, (i % 3) * 50.0);
        cabinet.placement.position.x = 700.0 * i;
        builds.push_back(vq::build_cabinet(cabinet, project.library));
    }
    const vq::SceneOptions options;
    std::size_t items = 0;
    for (auto _ : state) {
        const vq::SceneMeshes scene = vq::build_cabinet_meshes(project, builds, options);
        items = scene.items.size();
        benchmark::DoNotOptimize(scene);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_MeshesOf30Cabinets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!rasterize_beside_llvmpipe(15)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
