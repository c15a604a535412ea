#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../../core/thread_census.h"
#include "platform/thread_priority.h"
#include "raytrace/cpu/cpu_tracer.h"
#include "raytrace/gpu/gl_render.h"
#include "raytrace/photo/photo_render.h"
#include "raytrace/raytrace_fixtures.h"

namespace vq {
namespace photo_render_test {

using namespace raytrace_fixtures;
using namespace std::chrono_literals;

// Sets (or, with no value, removes) environment variables for a scope.
class ScopedEnv {
public:
    ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value) {
                setenv(name, value, 1);
            } else {
                unsetenv(name);
            }
        }
    }
    ~ScopedEnv() {
        for (const auto& [name, old] : saved_) {
            if (old) {
                setenv(name, old->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// A wall with boxes in front, seen by an orthographic camera whose pixels
// are 10 mm wide and whose box edges all fall on pixel boundaries, so that
// every pixel is wholly covered or wholly empty; the top rows and the right
// columns see nothing.
RenderScene aligned_scene() {
    RenderScene scene;
    scene.materials.push_back(plain_material({0.75f, 0.74f, 0.72f}));
    scene.materials.push_back(plain_material({0.70f, 0.25f, 0.20f}));
    scene.materials.push_back(plain_material({0.20f, 0.35f, 0.65f}));
    add_box(scene, {-320, -240, -900}, {250, 160, -880}, 0);
    add_box(scene, {-200, -240, -700}, {-60, 0, -500}, 1);
    add_box(scene, {40, -240, -800}, {180, 100, -600}, 2);
    add_box(scene, {-320, -260, -900}, {250, -240, -300}, 0);  // the floor, seen edge on
    return scene;
}

const RenderCamera aligned_camera = front_camera({0, 0, 0}, 240, true);

double mean_covered_luminance(const PixelLayers& l) {
    double sum = 0;
    int n = 0;
    for (std::size_t p = 0; p < l.radiance.size(); ++p) {
        if (l.coverage[p] < 0.5f) continue;
        sum += 0.2126 * l.radiance[p][0] + 0.7152 * l.radiance[p][1] + 0.0722 * l.radiance[p][2];
        ++n;
    }
    return n ? sum / n : 0;
}

TEST(PhotoRender, GpuAndCpuAgreeAfter256Samples) {
    // The two back ends differ by design (procedural decor against flat
    // colour, GGX with Fresnel against Lambert, their random sequences), so
    // their images are compared for coverage and overall brightness only.
    const ScopedEnv env{{"VQ_RT_GL_SOFT", "1"}};
    const RenderScene scene = aligned_scene();
    RenderRequest request;
    request.ambience = Ambience::Studio;
    request.max_bounces = 6;
    constexpr std::uint32_t width = 64, height = 48, passes = 256;

    Result<RenderGpu> gpu = acquire_render_gpu(true);
    ASSERT_TRUE(gpu);
    const Bvh bvh = build_bvh(triangle_positions(scene)).value();
    const GpuSceneData data = build_gpu_scene_data(scene, bvh);
    Result<GpuRender> render = GpuRender::create(*gpu, data, width, height);
    ASSERT_TRUE(render);
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
        ASSERT_TRUE(render->dispatch(make_gpu_params(aligned_camera, request, width, height, data, pass,
                                                     {0, 0, width, height})));
    }
    const Result<PixelLayers> on_gpu = render->read_back_render_buffers();
    ASSERT_TRUE(on_gpu);

    const CpuContext context = build_cpu_context(scene, request).value();
    CpuSums sums;
    sums.pixels.resize(width * height);
    const std::atomic<bool> cancel{false};
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
        ASSERT_TRUE(run_cpu_pass(context, aligned_camera, pass, width, height, cancel, sums, cpu_worker_count()));
    }
    const PixelLayers on_cpu = cpu_pixel_layers(sums, passes);

    int covered = 0;
    for (std::size_t p = 0; p < width * height; ++p) {
        const bool gpu_covered = on_gpu->coverage[p] >= 0.5f;
        ASSERT_EQ(gpu_covered, on_cpu.coverage[p] >= 0.5f) << "pixel " << p % width << "," << p / width;
        covered += gpu_covered;
    }
    // The wall covers 57 of 64 columns and 40 of 48 rows.
    EXPECT_EQ(covered, 57 * 40);
    const double g = mean_covered_luminance(*on_gpu);
    const double c = mean_covered_luminance(on_cpu);
    EXPECT_GT(g, 0.05);
    EXPECT_NEAR(g / c, 1.0, 0.10) << "GPU " << g << ", CPU " << c;
}

RenderRequest small_request(std::uint32_t passes) {
    RenderRequest r;
    r.width = 24;
    r.height = 16;
    r.passes = passes;
    r.ambience = Ambience::Studio;
    return r;
}

TEST(PhotoRender, EnvironmentChoosesTheProcessorOnlyForValuesOtherThanEmptyOrZero) {
    const RenderScene scene = aligned_scene();
    struct Case {
        const char* value;
        bool cpu;
    };
    for (const Case c : {Case{"1", true}, Case{"yes", true}, Case{"00", true}, Case{"0", false}}) {
        const ScopedEnv env{{"VQ_RT_GL_SOFT", "1"}, {"VQ_RT_CPU", c.value}};
        const Result<RenderOutput> out = photo_render(scene, aligned_camera, small_request(1));
        ASSERT_TRUE(out) << c.value;
        EXPECT_EQ(out->progress.cpu, c.cpu) << c.value;
        if (c.cpu) {
            EXPECT_EQ(out->progress.backend.find("Rendu sans carte graphique : plus lent — processeur, "), 0u);
            EXPECT_EQ(out->progress.backend.find(" ("), std::string::npos) << "no GPU message when forced";
        } else {
            EXPECT_EQ(out->progress.backend.find("Lancer de rayons logiciel sur la carte graphique — llvmpipe"), 0u)
                << out->progress.backend;
        }
    }
}

TEST(PhotoRender, GpuPathDenoisesAndFinishes) {
    const ScopedEnv env{{"VQ_RT_GL_SOFT", "1"}, {"VQ_RT_CPU", ""}};
    RenderRequest request = small_request(3);
    request.denoise = true;
    const Result<RenderOutput> out = photo_render(aligned_scene(), aligned_camera, request);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->progress.cpu);
    EXPECT_FALSE(out->progress.hardware);
    EXPECT_EQ(out->progress.status, "Terminé");
    EXPECT_EQ(out->progress.passes_done, 3u);
    // At least the last pass's preview, then the denoised image; a slow
    // machine may also show earlier passes, whose previews are rationed by time.
    EXPECT_GE(out->progress.image_counter, 2u);
    EXPECT_LE(out->progress.image_counter, 4u);
    EXPECT_FALSE(out->progress.estimate);
    EXPECT_EQ(out->image.width, 24u);
    EXPECT_EQ(out->image.rgba.size(), 24u * 16 * 4);
}

TEST(PhotoRender, EmptySceneShowsTheBackgroundOnTheGpuAndFailsOnTheCpu) {
    RenderRequest request = small_request(1);
    request.background_top = {1, 0, 0};
    request.background_bottom = {1, 0, 0};
    {
        const ScopedEnv env{{"VQ_RT_GL_SOFT", "1"}, {"VQ_RT_CPU", nullptr}};
        const Result<RenderOutput> out = photo_render(RenderScene{}, aligned_camera, request);
        ASSERT_TRUE(out);
        for (std::size_t i = 0; i < out->image.rgba.size(); i += 4) {
            ASSERT_EQ(out->image.rgba[i], 255);
            ASSERT_EQ(out->image.rgba[i + 1], 0);
        }
    }
    request.force_cpu = true;
    const Result<RenderOutput> out = photo_render(RenderScene{}, aligned_camera, request);
    ASSERT_FALSE(out);
    EXPECT_EQ(out.error().text, "La scène est vide : rien à rendre.");
}

TEST(PhotoRender, SoftwareAdapterHandsTheRenderToTheProcessorWithTheReason) {
    const ScopedEnv env{{"VQ_RT_GL_SOFT", nullptr}, {"VQ_RT_CPU", nullptr}};
    RenderRequest request = small_request(2);
    request.width = 8;  // both clamped to 16
    request.height = 8;
    const Result<RenderOutput> out = photo_render(aligned_scene(), aligned_camera, request);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->progress.cpu);
    EXPECT_NE(out->progress.backend.find(" (Aucune carte graphique utilisable : adaptateur logiciel llvmpipe"),
              std::string::npos)
        << out->progress.backend;
    EXPECT_EQ(out->image.width, 16u);
    EXPECT_EQ(out->image.height, 16u);
    EXPECT_EQ(out->progress.passes_done, 2u);
}

// Waits until the thread has ended, at most 60 s.
void wait_for(const RenderThread& job) {
    for (int i = 0; i < 6000 && !job.ended(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(job.ended());
}

TEST(RenderThread, RendersOffTheCallingThreadAndMarksTheRecordFinished) {
    RenderRequest request = small_request(4);
    request.force_cpu = true;
    Result<RenderThread> job = RenderThread::start(aligned_scene(), aligned_camera, request);
    ASSERT_TRUE(job);
    {
        // The record is ready to be shown before the thread has done anything.
        std::lock_guard lock(job->progress()->mutex);
        EXPECT_EQ(job->progress()->progress.passes_total, 4u);
    }
    wait_for(*job);
    std::lock_guard lock(job->progress()->mutex);
    const RenderProgress& p = job->progress()->progress;
    EXPECT_TRUE(p.finished);
    EXPECT_FALSE(p.error);
    EXPECT_EQ(p.status, "Terminé");
    ASSERT_TRUE(p.image);
    EXPECT_EQ(p.image->width, 24u);
    EXPECT_GT(p.elapsed, 0ns);
}

// The nice value of a thread, its folder in /proc named by its id. None
// when the thread ended after it was listed (a tracing thread ends with its
// pass).
std::optional<int> nice_of(const std::filesystem::path& task) {
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(std::stoi(task.filename().string())));
    if (errno != 0) return std::nullopt;
    return nice;
}

// A render yields the processors to the interface: on a machine with few
// cores its threads would otherwise take as much of them as the window's
// drawing and the display server, and the window would answer slowly.
TEST(RenderThread, RunsBelowTheInterfaceThreadsPriority) {
    RenderRequest request = small_request(1000000);
    request.force_cpu = true;
    Result<RenderThread> job = RenderThread::start(aligned_scene(), aligned_camera, request);
    ASSERT_TRUE(job);
    std::vector<int> nices;
    for (int i = 0; i < 6000 && nices.empty(); ++i) {
        for (const auto& task : vq::test::threads_named("rendu-photo"))
            if (const std::optional<int> nice = nice_of(task)) nices.push_back(*nice);
        if (nices.empty()) std::this_thread::sleep_for(5ms);
    }
    job->cancel();
    wait_for(*job);
    // The render's thread, and its tracing threads that bear its name.
    ASSERT_FALSE(nices.empty());
    for (const int nice : nices) EXPECT_EQ(nice, std::min(vq::thread_nice() + 10, 19));
}

// The helper threads the process keeps serve all its parallel work, the
// nesting and the quote among them, for as long as it runs: a render that
// needs more of them than there are must not leave them at its priority and
// name. Its scene is large enough for its bounding volumes to be built on
// the helpers, in a process that has kept none yet.
TEST(RenderThread, TheHelpersARenderStartsKeepTheInterfacesPriority) {
    ASSERT_TRUE(vq::test::no_helper_kept_yet());
    RenderScene scene = aligned_scene();
    for (int i = 0; i < 400; ++i) {
        const float x = static_cast<float>(i % 20) * 20 - 200, y = static_cast<float>(i / 20) * 12 - 120;
        add_box(scene, {x, y, -700}, {x + 10, y + 8, -690}, 1);
    }
    RenderRequest request = small_request(2);
    request.force_cpu = true;
    {
        Result<RenderThread> job = RenderThread::start(std::move(scene), aligned_camera, request);
        ASSERT_TRUE(job);
        wait_for(*job);
    }
    ASSERT_GE(helper_thread_count(), 1u);
    EXPECT_EQ(vq::test::threads_named_down_to("rendu-photo", 0), 0u);
    // What is left is this thread and the helpers.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (const std::optional<int> nice = nice_of(task.path())) {
            EXPECT_EQ(*nice, vq::thread_nice()) << task.path();
        }
    }
}

// The display that the renders share is opened by the first that asks for
// the graphics card and is kept for the whole process, and so are the
// driver's threads for it: were they started by the render once lowered and
// named, they would serve every later render below the interface's priority
// and read, by their name, as a render still running long after it ended.
// In a process that has not opened it yet.
TEST(RenderThread, TheDisplayARenderOpensKeepsTheInterfacesPriority) {
    const ScopedEnv env{{"VQ_RT_GL_SOFT", nullptr}, {"VQ_RT_CPU", nullptr}};
    {
        Result<RenderThread> job = RenderThread::start(aligned_scene(), aligned_camera, small_request(2));
        ASSERT_TRUE(job);
        wait_for(*job);
        std::lock_guard lock(job->progress()->mutex);
        // It did ask for the card, and was handed to the processor.
        EXPECT_NE(job->progress()->progress.backend.find("(Aucune carte graphique utilisable : "), std::string::npos)
            << job->progress()->progress.backend;
    }
    EXPECT_EQ(vq::test::threads_named_down_to("rendu-photo", 0), 0u);
    // The driver puts a thread of its own (its disk cache's) at the least
    // priority: the render's is told apart from it while it is higher.
    const int render_nice = std::min(vq::thread_nice() + 10, 19);
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        const std::optional<int> nice = nice_of(task.path());
        if (nice && render_nice < 19) {
            EXPECT_NE(*nice, render_nice) << task.path();
        }
    }
}

TEST(RenderThread, FailureIsStoredInTheRecord) {
    RenderRequest request = small_request(4);
    request.force_cpu = true;
    Result<RenderThread> job = RenderThread::start(RenderScene{}, aligned_camera, request);
    ASSERT_TRUE(job);
    wait_for(*job);
    std::lock_guard lock(job->progress()->mutex);
    EXPECT_TRUE(job->progress()->progress.finished);
    ASSERT_TRUE(job->progress()->progress.error);
    EXPECT_EQ(job->progress()->progress.error->text, "La scène est vide : rien à rendre.");
}

TEST(RenderThread, CancelStopsBetweenPassesAndDroppingTheHandleWaits) {
    RenderRequest request = small_request(1000000);
    request.force_cpu = true;
    request.denoise = true;
    Result<RenderThread> job = RenderThread::start(aligned_scene(), aligned_camera, request);
    ASSERT_TRUE(job);
    for (int i = 0; i < 6000; ++i) {
        {
            std::lock_guard lock(job->progress()->mutex);
            if (job->progress()->progress.passes_done >= 2) break;
        }
        std::this_thread::sleep_for(5ms);
    }
    job->cancel();
    wait_for(*job);
    {
        std::lock_guard lock(job->progress()->mutex);
        const RenderProgress& p = job->progress()->progress;
        EXPECT_EQ(p.status, "Rendu interrompu");
        EXPECT_GE(p.passes_done, 2u);
        EXPECT_TRUE(p.image);
        EXPECT_TRUE(p.finished);
    }
    // A handle dropped while its render runs cancels it and waits.
    Result<RenderThread> other = RenderThread::start(aligned_scene(), aligned_camera, request);
    ASSERT_TRUE(other);
    const auto progress = other->progress();
    *other = std::move(*job);
    std::lock_guard lock(progress->mutex);
    EXPECT_TRUE(progress->progress.finished);
}

}  // namespace photo_render_test
}  // namespace vq
