/*
 * Checks the bookkeeping around a render: the progress record filled while it runs, and the
 * request that sets its size, effort and light. The progress tests push one record through
 * preview, final picture and status texts, then update a shared record through callbacks, which
 * stop taking effect once one has thrown. The request tests set fields of a RenderRequest and read
 * them back through functions that clamp or translate them. The last test covers when a preview is
 * due.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "raytrace/records/render_request.h"

namespace vq {
namespace render_request_test {

using namespace std::chrono_literals;

TEST(RenderProgress, FreshRecordIsEmpty) {
    const RenderProgress p;
    EXPECT_TRUE(p.backend.empty());
    EXPECT_TRUE(p.status.empty());
    EXPECT_FALSE(p.error);
    EXPECT_EQ(p.elapsed, 0ns);
    EXPECT_FALSE(p.estimate);
    EXPECT_FALSE(p.image);
    EXPECT_EQ(p.image_counter, 0u);
    EXPECT_EQ(p.passes_done, 0u);
    EXPECT_EQ(p.passes_total, 0u);
    EXPECT_FALSE(p.finished || p.hardware || p.cpu);
}

TEST(RenderProgress, UpdatesRaiseTheImageCounterAndSetTheStatus) {
    RenderProgress p;
    auto image = std::make_shared<const RenderImage>();
    publish_preview(p, 3, image);
    EXPECT_EQ(p.passes_done, 3u);
    EXPECT_EQ(p.image_counter, 1u);
    EXPECT_EQ(p.image, image);
    publish_final_image(p, std::make_shared<const RenderImage>());
    EXPECT_EQ(p.image_counter, 2u);
    EXPECT_NE(p.image, image);
    set_denoise_status(p);
    EXPECT_EQ(p.status, "Atténuation du bruit…");
    // The text depends on the passes reached: 5 of 100 counts as interrupted, 100 of 100 as
    // complete. It replaces the denoising text either way.
    set_final_status(p, 5, 100);
    EXPECT_EQ(p.status, "Rendu interrompu");
    set_final_status(p, 100, 100);
    EXPECT_EQ(p.status, "Terminé");
}

TEST(SharedRenderProgress, UpdatesSetElapsedAndStopOncePoisoned) {
    SharedRenderProgress shared;
    // Two seconds back instead of a sleep. The clock never runs backwards, so elapsed is at least
    // 2 s; there is no upper limit because a slow machine may take longer.
    const auto start = std::chrono::steady_clock::now() - 2s;
    update_shared_progress(shared, start, [](RenderProgress& p) { p.passes_done = 1; });
    EXPECT_EQ(shared.progress.passes_done, 1u);
    EXPECT_GE(shared.progress.elapsed, 2s);

    // A start instant in the future gives zero, not a negative time.
    update_shared_progress(shared, std::chrono::steady_clock::now() + 1h, [](RenderProgress&) {});
    EXPECT_EQ(shared.progress.elapsed, 0ns);

    // The callback writes 2 before it throws. That write stays, the exception reaches the caller
    // and the record is marked poisoned, so the next update's 7 is not stored and 2 remains.
    EXPECT_THROW(update_shared_progress(shared, start,
                                        [](RenderProgress& p) {
                                            p.passes_done = 2;
                                            throw std::runtime_error("failed inside the lock");
                                        }),
                 std::runtime_error);
    update_shared_progress(shared, start, [](RenderProgress& p) { p.passes_done = 7; });
    EXPECT_EQ(shared.progress.passes_done, 2u);
    EXPECT_TRUE(shared.poisoned);
}

TEST(RenderRequest, ClampsSidesPassesAndBounces) {
    EXPECT_EQ(clamp_image_side(8), 16u);
    EXPECT_EQ(clamp_image_side(10000), 8192u);
    EXPECT_EQ(clamp_image_side(640), 640u);
    RenderRequest r;
    r.passes = 0;
    r.max_bounces = 0;
    EXPECT_EQ(request_passes(r), 1u);
    EXPECT_EQ(request_bounces(r), 1u);
    r.max_bounces = 40;
    EXPECT_EQ(request_bounces(r), 16u);
}

TEST(RenderRequest, SunDirectionFollowsAzimuthAndClampedElevation) {
    RenderRequest r;
    r.ambience = Ambience::Day;
    struct Case {
        float azimuth;
        float elevation;
        float used_elevation;
    };
    // The elevation is held between 1 and 89 degrees, so 0 is used as 1 and 95 as 89, while 35
    // passes unchanged.
    for (const Case c : {Case{0, 0, 1}, Case{90, 95, 89}, Case{210, 35, 35}}) {
        r.sun_azimuth_deg = c.azimuth;
        r.sun_elevation_deg = c.elevation;
        const RenderLighting l = request_lighting(r);
        const double a = c.azimuth * M_PI / 180;
        const double e = c.used_elevation * M_PI / 180;
        // Azimuth turns from −Z towards +X, and cos(e) shortens the horizontal part so that the
        // vector keeps length 1. Azimuth 90 with elevation 89 gives about (0.017, 1.000, 0).
        EXPECT_NEAR(l.sun_dir[0], std::sin(a) * std::cos(e), 1e-5) << c.azimuth;
        EXPECT_NEAR(l.sun_dir[1], std::sin(e), 1e-5) << c.azimuth;
        EXPECT_NEAR(l.sun_dir[2], -std::cos(a) * std::cos(e), 1e-5) << c.azimuth;
        EXPECT_TRUE(l.sun_on);
    }
    // North is the top wall of the plan (−Z); east +X.
    r.sun_elevation_deg = 1;
    r.sun_azimuth_deg = 0;
    EXPECT_LT(request_lighting(r).sun_dir[2], -0.99f);
    r.sun_azimuth_deg = 90;
    EXPECT_GT(request_lighting(r).sun_dir[0], 0.99f);
}

TEST(RenderRequest, AmbiencesGiveTheirSkyAndSun) {
    RenderRequest r;
    r.ambience = Ambience::Studio;
    RenderLighting l = request_lighting(r);
    EXPECT_FALSE(l.sun_on);
    EXPECT_EQ(l.sun_dir, (Float3{0, 1, 0}));
    EXPECT_EQ(l.sky_top, (Float3{0.95f, 0.95f, 0.97f}));
    r.ambience = static_cast<Ambience>(9);  // read as Studio
    EXPECT_EQ(request_lighting(r).sky_gnd, (Float3{0.45f, 0.44f, 0.43f}));
    r.ambience = Ambience::Evening;
    l = request_lighting(r);
    EXPECT_FALSE(l.sun_on);
    EXPECT_EQ(l.sun_col, (Float3{0, 0, 0}));
    EXPECT_EQ(l.sky_hor, (Float3{0.012f, 0.012f, 0.02f}));
    r.ambience = Ambience::Day;
    l = request_lighting(r);
    EXPECT_EQ(l.sun_col, (Float3{3.2f, 2.98f, 2.7f}));
    EXPECT_FLOAT_EQ(l.sun_cos, 0.99998933f);
}

TEST(RenderRequest, PreviewsAreRationedByTime) {
    struct Case {
        std::uint32_t done;
        std::uint32_t total;
        std::chrono::milliseconds since;
        bool due;
    };
    // Both time limits are strict: exactly 250 ms is not enough at pass 7, while 901 ms is enough
    // at pass 8. The last pass is due whatever the time, so 3 of 3 passes after 10 ms.
    const Case cases[] = {
        {3, 3, 10ms, true},     // always after the last pass
        {1, 100, 300ms, true},  // first seven passes: more than 250 ms
        {7, 100, 250ms, false},
        {8, 100, 300ms, false},  // from the eighth pass: 900 ms
        {8, 100, 901ms, true},
        {20, 100, 1000ms, true},
    };
    for (const Case& c : cases) EXPECT_EQ(preview_due(c.done, c.total, c.since), c.due) << c.done << " " << c.since.count();
}

}  // namespace render_request_test
}  // namespace vq
