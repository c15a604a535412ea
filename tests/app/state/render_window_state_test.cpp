// The photo render's settings, its ceiling light, its progress texts and
// its job: one render thread at a time, polled without waiting.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../../core/thread_census.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/photo_scene.h"
#include "app/state/render_window_state.h"
#include "examples/demo_kitchens.h"
#include "platform/test_environment.h"

namespace vq {
namespace render_window_state_test {

TEST(RenderSettings, ImageSizeFollowsThePresetOrTheView) {
    const struct {
        ImageSizePreset preset;
        std::optional<std::array<float, 4>> view;
        std::array<std::uint32_t, 2> size;
    } cases[] = {
        {ImageSizePreset::AsView, std::array<float, 4>{100, 50, 900, 550}, {1200, 750}},
        {ImageSizePreset::AsView, std::array<float, 4>{0, 0, 40, 30}, {96, 96}},
        {ImageSizePreset::AsView, std::nullopt, {1920, 1080}},
        {ImageSizePreset::Hd720, std::array<float, 4>{0, 0, 40, 30}, {1280, 720}},
        {ImageSizePreset::Uhd2160, std::nullopt, {3840, 2160}},
    };
    for (const auto& c : cases) EXPECT_EQ(render_image_size(c.preset, c.view), c.size);
    EXPECT_EQ(image_size_preset_label(7), "Comme la vue 3D");
    EXPECT_EQ(image_size_preset_label(3), "3840 × 2160 (4K)");
}

TEST(RenderSettings, RequestCarriesQualityAmbienceThemeAndLamps) {
    RenderWindowState settings;
    const std::vector<RectLight> lights(1);
    settings.quality = RenderQuality::VeryHigh;
    RenderRequest request = render_request_for(settings, std::nullopt, false, lights, false, true);
    EXPECT_EQ(request.passes, 2000u);
    EXPECT_EQ(request.max_bounces, 10u);
    EXPECT_TRUE(request.lights.empty());  // the ceiling light is the evening's
    EXPECT_TRUE(request.force_cpu);
    EXPECT_EQ(request.background_top, (Float3{0.84f, 0.88f, 0.95f}));
    settings.quality = RenderQuality::High;
    settings.ambience = Ambience::Evening;
    request = render_request_for(settings, std::nullopt, true, lights, true, false);
    EXPECT_EQ(request.passes, 600u);
    EXPECT_EQ(request.max_bounces, 6u);
    EXPECT_EQ(request.lights.size(), 1u);
    EXPECT_TRUE(request.force_software);
    EXPECT_EQ(request.background_bottom, (Float3{0.08f, 0.09f, 0.11f}));

    const struct {
        bool on;
        Ambience ambience;
        float glow;
    } lamps[] = {{true, Ambience::Day, 25}, {true, Ambience::Studio, 25}, {true, Ambience::Evening, 80},
                 {false, Ambience::Evening, 0}};
    for (const auto& c : lamps) {
        settings.light_objects = c.on;
        settings.ambience = c.ambience;
        EXPECT_EQ(lamp_intensity(settings), c.glow);
    }
}

TEST(RenderLights, OneCeilingLightSizedByTheRoomShiningOnTheCeiling) {
    const struct {
        double width, depth;
        float sx, sz;
    } rooms[] = {{2000, 3000, 600, 900}, {10000, 10000, 1600, 1600}, {1000, 1000, 400, 400}};
    for (const auto& c : rooms) {
        Project project;
        project.room.emplace();
        project.room->width = c.width;
        project.room->depth = c.depth;
        project.room->height = 2500;
        const std::vector<RectLight> lights = render_lights(project, {}, {});
        ASSERT_EQ(lights.size(), 1u);
        const RectLight& l = lights[0];
        EXPECT_FLOAT_EQ(l.e1[2], c.sz);  // first edge along the depth
        EXPECT_FLOAT_EQ(l.e2[0], c.sx);  // second edge along the width
        EXPECT_FLOAT_EQ(l.corner[0] + l.e2[0] / 2, static_cast<float>(c.width / 2));
        EXPECT_FLOAT_EQ(l.corner[1], 2490);
        // e1 × e2 points up, towards the ceiling.
        EXPECT_GT(l.e1[2] * l.e2[0] - l.e1[0] * l.e2[2], 0);
    }
    // Without a room: above the highest item, centred on the scene.
    const std::vector<RectLight> free = render_lights(Project{}, {0, 0, 0}, {2000, 900, 600});
    EXPECT_FLOAT_EQ(free[0].corner[1], 900 + 590);
    EXPECT_FLOAT_EQ(free[0].corner[0] + free[0].e2[0] / 2, 1000);
}

TEST(RenderProgressTexts, BarAndTimeLine) {
    RenderProgress progress;
    EXPECT_EQ(render_progress_fraction(progress), 0);  // no passes: empty bar
    progress.status = "Calcul de l'image…";
    progress.passes_done = 3;
    progress.passes_total = 160;
    progress.elapsed = std::chrono::seconds(6);
    EXPECT_EQ(render_time_line(progress), "Calcul de l'image… — 6 s écoulées, environ 314 s restantes");
    progress.finished = true;
    EXPECT_EQ(render_time_line(progress), "Calcul de l'image… — 6,0 s");
    progress.status = status_interrupted;
    progress.passes_done = 200;
    EXPECT_EQ(render_progress_fraction(progress), 1);
    EXPECT_EQ(render_time_line(progress), "Rendu interrompu — 6,0 s");
}

// The render's threads still listed once those that ended are gone.
std::size_t render_threads() { return vq::test::threads_named_down_to("rendu-photo", 0); }

class RenderJob : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("VQ_RT_CPU", "1");
        replace_open_project(app, demo_kitchen(), std::nullopt, "Prêt.");
        // A 96 × 96 image: the 3-D view's smallest.
        app.view.view_rect = std::array<float, 4>{0, 0, 10, 10};
        app.render_window.quality = RenderQuality::QuickPreview;
    }
    bool wait_for_end() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (render_running(app.render_window)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    test::ScopedEnvironment environment;
    App app;
};

TEST_F(RenderJob, ImageArrivesOnceAndAFinishedJobReadsFinished) {
    start_render_job(app, false);
    ASSERT_TRUE(app.render_window.job);
    ASSERT_TRUE(wait_for_end());
    const std::shared_ptr<const RenderImage> image = poll_render_job(app.render_window);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 96u);
    EXPECT_EQ(image->height, 96u);
    EXPECT_FALSE(poll_render_job(app.render_window));
    EXPECT_TRUE(app.render_window.progress.finished);
    EXPECT_FALSE(app.render_window.progress.error);
    EXPECT_EQ(app.render_window.shown_image, image);
}

TEST_F(RenderJob, ANewRenderStopsThePreviousOne) {
    app.render_window.quality = RenderQuality::VeryHigh;  // long enough to be running still
    start_render_job(app, false);
    const std::shared_ptr<SharedRenderProgress> first = app.render_window.job->progress();
    start_render_job(app, false);
    {
        const std::scoped_lock lock(first->mutex);
        EXPECT_TRUE(first->progress.finished);
        EXPECT_LT(first->progress.passes_done, 2000u);
    }
    cancel_render(app.render_window);
    ASSERT_TRUE(wait_for_end());
    (void)poll_render_job(app.render_window);
    EXPECT_EQ(app.render_window.progress.status, status_interrupted);
    // Neither render nor any of its tile workers is left running.
    EXPECT_EQ(render_threads(), 0u);
}

// The window's buttons follow its copy of the progress: a render going on
// reads running, and a copy marked finished reads ended, whether taken
// after the thread ended or while it was still ending (on a busy machine
// the thread, which leaves the processors to the window first, ends
// seconds after its record).
TEST_F(RenderJob, ACopyThatTellsHowTheRenderEndedShowsItEnded) {
    app.render_window.quality = RenderQuality::VeryHigh;  // long enough to be running still
    start_render_job(app, false);
    (void)poll_render_job(app.render_window);
    EXPECT_TRUE(render_shown_running(app.render_window));
    cancel_render(app.render_window);
    ASSERT_TRUE(wait_for_end());
    (void)poll_render_job(app.render_window);
    ASSERT_TRUE(app.render_window.progress.finished);
    EXPECT_FALSE(render_shown_running(app.render_window));
    // The same copy, taken before the thread ended.
    app.render_window.end_copied = false;
    EXPECT_FALSE(render_shown_running(app.render_window));
    // A render started after it reads running before its own copy is taken.
    start_render_job(app, false);
    EXPECT_TRUE(render_shown_running(app.render_window));
    cancel_render(app.render_window);
    ASSERT_TRUE(wait_for_end());
}

TEST_F(RenderJob, FrameAllKeepsTheAnglesAndNeedsSomethingToFrame) {
    app.camera.yaw = 0.3f;
    app.camera.distance = 99999;
    ASSERT_TRUE(frame_all_for_render(app));
    EXPECT_EQ(app.camera.yaw, 0.3f);
    EXPECT_LT(app.camera.distance, 99999);
    EXPECT_TRUE(app.view.view_shown);
    replace_open_project(app, Project{}, std::nullopt, "Prêt.");
    const OrbitCamera before = app.camera;
    EXPECT_FALSE(frame_all_for_render(app));
    EXPECT_EQ(app.camera, before);
}

}  // namespace render_window_state_test
}  // namespace vq
