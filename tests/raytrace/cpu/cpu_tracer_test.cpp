/*
 * Checks the CPU ray tracer from the bottom up: single rays against a brute-force oracle, then
 * texel, surface-kind and surface lookups, then whole passes, then the complete render with its
 * progress reports. The lower tests build a context from a scene and a request and question it
 * directly. Path tests go through render_layers, which adds several passes into one set of sums
 * and turns them into pixel layers. The render_cpu tests hand it a Recorded sink, which replays
 * every update on its own progress object, so that statuses, counters and the image can be checked
 * afterwards. Cancellation is driven through an atomic flag that the test owns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <random>

#include "thread_starts_fail.h"
#include "raytrace/cpu/cpu_tracer.h"
#include "raytrace/raytrace_fixtures.h"

namespace vq {
namespace cpu_tracer_test {

using namespace raytrace_fixtures;

// The Möller–Trumbore test on its own, as every traversal must agree with.
std::optional<float> moller_trumbore(Vec3f o, Vec3f d, const TrianglePositions& p) {
    const Vec3f p0{p[0], p[1], p[2]};
    const Vec3f e1 = Vec3f{p[3], p[4], p[5]} - p0;
    const Vec3f e2 = Vec3f{p[6], p[7], p[8]} - p0;
    const Vec3f pv = cross(d, e2);
    const float det = dot(e1, pv);
    // A determinant near zero means that the ray runs in the triangle's plane or that the triangle
    // has no area; dividing by it below would give infinities or NaN. Taking the absolute value
    // keeps triangles seen from behind, whose determinant has the other sign.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const Vec3f s = o - p0;
    const float u = dot(s, pv) / det;
    if (u < 0 || u > 1) return std::nullopt;
    const Vec3f q = cross(s, e1);
    const float v = dot(d, q) / det;
    // The bounds are inclusive, so a ray through an edge or a corner counts as a hit.
    if (v < 0 || u + v > 1) return std::nullopt;
    // The distance is in multiples of the length of d and may be negative for a triangle behind
    // the origin; callers apply their own range.
    return dot(e2, q) / det;
}

// Compares 10000 rays with a linear scan over 1200 triangles. Distances are compared for exact
// equality, so the traversal has to evaluate the same float expressions as the reference above; a
// reordered formula that is just as accurate could still fail here.
TEST(TraceCpu, HitsEqualBruteForceMollerTrumboreOnRandomRays) {
    const std::vector<TrianglePositions> tris = random_soup(20240, 1200);
    const RenderScene scene = soup_scene(tris);
    const RenderRequest request;
    const CpuContext context = build_cpu_context(scene, request).value();

    std::mt19937 rng(77);
    std::uniform_real_distribution<float> place(-6000, 6000);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_real_distribution<float> length(0, 9000);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        const Vec3f o{place(rng), place(rng), place(rng)};
        Vec3f d;
        if (i % 2 == 0) {
            // Towards a point of a random triangle, so that many rays hit.
            const TrianglePositions& t = tris[rng() % tris.size()];
            const Vec3f target{(t[0] + t[3] + t[6]) / 3, (t[1] + t[4] + t[7]) / 3, (t[2] + t[5] + t[8]) / 3};
            d = normalize_or_zero(target - o);
        } else {
            d = normalize_or_zero(Vec3f{unit(rng), unit(rng), unit(rng)});
        }
        // The target may coincide with the origin, or the random vector may be zero; such a ray
        // has no direction to trace.
        if (d == Vec3f{}) continue;
        // Every fourth ray is cut short, so that hits beyond the limit must be rejected. These
        // have i = 3, 7, 11…, hence odd, and fall among the rays of random direction.
        const float tmax = i % 4 == 3 ? length(rng) : 1e9f;

        std::optional<float> nearest;
        for (const TrianglePositions& t : tris) {
            const std::optional<float> hit = moller_trumbore(o, d, t);
            // The accepted range is open at both ends: a hit at 1e-3 or nearer, or at tmax itself,
            // does not count.
            if (hit && *hit > 1e-3f && *hit < tmax && (!nearest || *hit < *nearest)) nearest = hit;
        }
        const CpuHit h = trace_cpu(context, o, d, tmax);
        ASSERT_EQ(h.hit, nearest.has_value()) << "ray " << i;
        if (!h.hit) continue;
        ++hits;
        ASSERT_EQ(h.t, *nearest) << "ray " << i;
        // Duplicated triangles tie: the one reported must itself be at t.
        const std::optional<float> own = moller_trumbore(o, d, tris[h.triangle]);
        ASSERT_TRUE(own.has_value());
        ASSERT_EQ(*own, h.t) << "ray " << i;
    }
    // Guards against a test that passes because hardly anything is hit: 5000 rays are aimed at
    // triangles, and at least half that number must count.
    EXPECT_GT(hits, 2500);
}

// An empty scene is not an error at this level: the context is still built, and tracing through
// its hierarchy reports a miss. The refusal of empty scenes belongs to render_cpu.
TEST(TraceCpu, EmptySceneHitsNothing) {
    const RenderScene scene;
    const RenderRequest request;
    const CpuContext context = build_cpu_context(scene, request).value();
    EXPECT_FALSE(trace_cpu(context, {0, 0, 0}, {0, 0, -1}, 1e9f).hit);
}

// The coordinate counts image repeats, and only its fraction chooses among the 4 texels: −0.25 has
// fraction 0.75, which gives texel 3. For −1e-9 the float result of x − floor(x) rounds up to 1,
// which would give index 4, one past the end; the last texel is expected instead.
TEST(NearestTexel, WrapsNegativeCoordinatesAndKeepsTheLastTexel) {
    struct Case {
        float repeats;
        std::uint32_t texel;
    };
    for (const Case c : {Case{0.25f, 1}, Case{-0.25f, 3}, Case{1.0f, 0}, Case{2.99f, 3}, Case{-1e-9f, 3},
                         Case{0.0f, 0}}) {
        EXPECT_EQ(nearest_texel(c.repeats, 4), c.texel) << c.repeats;
    }
}

// Emission wins over everything, as {3, 5, 6} shows. A non-zero aspect comes next: 5 gives glass,
// 4 metal and 2 diffuse, whatever the nature says. With aspect 0 the nature decides, rounded to
// the nearest code: 7.4 counts as 7 and is metal, 5.4 counts as 5 and is diffuse rather than
// glass.
TEST(CpuSurfaceKind, GlowThenForcedAppearanceThenNature) {
    struct Case {
        float emission;
        std::uint8_t aspect;
        float nature;
        SurfaceKind kind;
    };
    const Case cases[] = {
        {0, 0, 0, SurfaceKind::Diffuse},  {0, 0, 6, SurfaceKind::Glass},   {0, 0, 7.4f, SurfaceKind::Metal},
        {0, 0, 5.4f, SurfaceKind::Diffuse}, {0, 5, 0, SurfaceKind::Glass},  {0, 4, 6, SurfaceKind::Metal},
        {0, 2, 6, SurfaceKind::Diffuse},  {0, 2, 7, SurfaceKind::Diffuse}, {3, 5, 6, SurfaceKind::Light},
    };
    for (const Case& c : cases) {
        RenderMaterial m = plain_material({1, 1, 1}, c.nature);
        m.emission = c.emission;
        m.aspect = c.aspect;
        EXPECT_EQ(cpu_surface_kind(m), c.kind) << c.emission << " " << int(c.aspect) << " " << c.nature;
    }
}

TEST(SurfaceCpu, TexturesEdgeBandsAndRoomColours) {
    // A panel 400 × 400 × 18 whose top face carries a 4 × 4 image repeated
    // every 100 mm, texel (column, row) coloured (column, row, 0) / 255 · 60.
    RenderScene scene;
    RenderMaterial m = plain_material({0.5f, 0.5f, 0.5f});
    // Layers count from 1: layer 1 is the first entry of scene.textures.
    m.texture_layer = 1;
    // The fourth component switches the band on; at 0 the colour stored beside it is ignored.
    m.edges[0] = {1, 0, 0, 1};  // +X edge banded red
    m.edges[1] = {0, 1, 0, 0};  // −X edge not banded
    scene.materials.push_back(m);
    RenderMaterial room = m;
    room.room_or_decor = true;
    scene.materials.push_back(room);
    RenderTexture tex;
    tex.side = 4;
    tex.repeat_mm = 100;
    for (std::uint8_t row = 0; row < 4; ++row) {
        for (std::uint8_t column = 0; column < 4; ++column) {
            tex.rgba.insert(tex.rgba.end(), {static_cast<std::uint8_t>(60 * column), static_cast<std::uint8_t>(60 * row), 0, 255});
        }
    }
    scene.textures.push_back(tex);
    add_box(scene, {0, 0, 0}, {400, 400, 18}, 0);
    // The panel frame of the front face starts 400 mm further left, so that
    // a point 25 mm left of the frame's origin wraps to three quarters.
    for (RenderTriangle& t : scene.triangles) {
        // Shifting by 400 leaves a whole number of 100 mm repeats, so the image itself does not
        // move; what changes is that the local coordinates become negative. The point x = 375
        // turns into −25, or −0.25 repeats.
        if (t.local_normal[2] > 0.5f) {
            for (RenderVertex& v : t.v) v.local[0] -= 400;
        }
    }
    // Added after the loop above, so that its local coordinates are not shifted.
    add_box(scene, {1000, 0, 0}, {1400, 400, 18}, 1);
    const RenderRequest request;
    const CpuContext context = build_cpu_context(scene, request).value();
    const auto surface_at = [&](Vec3f o, Vec3f d) {
        const CpuHit h = trace_cpu(context, o, d, 1e9f);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that has to return a surface.
        EXPECT_TRUE(h.hit);
        return surface_cpu(context, h.triangle, o, d, h.t);
    };
    // Material and texture colours are stored gamma-encoded, while surfaces carry linear ones.
    // Full channels stay exact, since 1 to any power is 1, which lets the red band be compared
    // without a tolerance.
    const auto lin = [](float c) { return c > 0 ? std::pow(c, 2.2f) : 0.0f; };

    // x = 375 is local −25 → column 3; y = 160 → row 2 (0.6 of a repeat).
    CpuSurface s = surface_at({375, 160, 500}, {0, 0, -1});
    EXPECT_NEAR(s.albedo.x, lin(180 / 255.0f), 1e-6f);
    EXPECT_NEAR(s.albedo.y, lin(120 / 255.0f), 1e-6f);
    EXPECT_EQ(s.n, (Vec3f{0, 0, 1}));
    EXPECT_EQ(s.kind, SurfaceKind::Diffuse);
    EXPECT_FLOAT_EQ(s.rough, 0.75f);

    // The banded edge shows its band, the bare edge the flat colour.
    s = surface_at({600, 200, 9}, {-1, 0, 0});
    EXPECT_EQ(s.albedo, (Vec3f{1, 0, 0}));
    s = surface_at({-200, 200, 9}, {1, 0, 0});
    EXPECT_NEAR(s.albedo.x, lin(0.5f), 1e-6f);
    EXPECT_EQ(s.n, (Vec3f{-1, 0, 0}));

    // Room and decor surfaces are flat on the CPU: no image, no band.
    s = surface_at({1375, 160, 500}, {0, 0, -1});
    EXPECT_NEAR(s.albedo.x, lin(0.5f), 1e-6f);
    s = surface_at({1600, 200, 9}, {-1, 0, 0});
    EXPECT_NEAR(s.albedo.x, lin(0.5f), 1e-6f);

    // Seen from inside, both normals face the ray.
    s = surface_at({200, 200, 9}, {0, 0, 1});
    EXPECT_EQ(s.n, (Vec3f{0, 0, -1}));
    EXPECT_EQ(s.ng, (Vec3f{0, 0, -1}));
}

// Runs `passes` passes of a small image and gives its layers.
PixelLayers render_layers(const RenderScene& scene, const RenderCamera& camera, const RenderRequest& request,
                          std::uint32_t width, std::uint32_t height, std::uint32_t passes) {
    const CpuContext context = build_cpu_context(scene, request).value();
    CpuSums sums;
    // All sums must start at zero and there must be one per pixel, because the passes only add to
    // them.
    sums.pixels.resize(width * height);
    const std::atomic<bool> cancel{false};
    for (std::uint32_t k = 0; k < passes; ++k) {
        // The pass index k differs from pass to pass, and the flag is never raised, so a false
        // result here would be a failure.
        EXPECT_TRUE(run_cpu_pass(context, camera, k, width, height, cancel, sums, 3));
    }
    return cpu_pixel_layers(sums, passes);
}

// The image must have at least one pixel, since the sum is divided by their number.
double mean_red(const PixelLayers& l) {
    double sum = 0;
    for (const Float3& r : l.radiance) sum += r[0];
    return sum / static_cast<double>(l.radiance.size());
}

// Renders the same floor twice with one rectangle, first facing down, then turned over. The
// rectangle lies in the same place both times, so only the orientation can explain the difference.
TEST(CpuPath, RectangleLightsLightTheSideTheirNormalFaces) {
    // A floor seen from above in the evening; a ceiling rectangle 2 m up.
    RenderScene scene;
    scene.materials.push_back(plain_material({0.8f, 0.8f, 0.8f}));
    add_box(scene, {-2000, -20, -2000}, {2000, 0, 2000}, 0);
    RenderRequest request;
    request.ambience = Ambience::Evening;
    request.max_bounces = 2;
    RenderCamera camera = front_camera({0, 1500, 0}, 0.5f, false);
    // Turns the front camera to look straight down. The up vector has to change with it: a +Y up
    // would be parallel to the line of sight.
    camera.fwd = {0, -1, 0};
    camera.up = {0, 0, -1};
    RectLight light{{-500, 2000, -500}, {1000, 0, 0}, {0, 0, 1000}, {9, 8, 6.6f}};
    request.lights = {light};
    const double down = mean_red(render_layers(scene, camera, request, 16, 16, 8));
    // Swapping the edges reverses their cross product: (1000, 0, 0) × (0, 0, 1000) points to −Y,
    // at the floor, and the other order points to +Y, away from it.
    std::swap(light.e1, light.e2);
    request.lights = {light};
    const double up = mean_red(render_layers(scene, camera, request, 16, 16, 8));
    EXPECT_GT(down, 0.2);
    // Not zero, because the evening surroundings may still add a little light.
    EXPECT_LT(up, 0.02);
}

// The system has no thread left for some workers of a pass, then for any:
// the passes are traced all the same, and are those traced with them all.
TEST(CpuPath, WorkersThatCannotBeStartedLeaveTheSameImage) {
    RenderScene scene;
    scene.materials.push_back(plain_material({0.8f, 0.8f, 0.8f}));
    add_box(scene, {-2000, -20, -2000}, {2000, 0, 2000}, 0);
    add_box(scene, {-300, 0, -300}, {300, 600, 300}, 0);
    RenderRequest request;
    request.max_bounces = 2;
    RenderCamera camera = front_camera({0, 1500, 0}, 0.5f, false);
    camera.fwd = {0, -1, 0};
    camera.up = {0, 0, -1};
    // Optional so that it can be declared outside the block and filled inside it.
    std::optional<PixelLayers> short_of_threads;
    {
        // The guard needs a name: an unnamed temporary would be gone at the end of its own
        // statement, before rendering starts. The block ends before the reference image is
        // rendered, so that one has all its threads.
        const test::ThreadStartsFail one_thread(1);
        short_of_threads = render_layers(scene, camera, request, 24, 16, 3);
    }
    const PixelLayers all_threads = render_layers(scene, camera, request, 24, 16, 3);
    ASSERT_EQ(short_of_threads->radiance.size(), 24u * 16u);
    // Two black images would be equal too; this rules them out.
    EXPECT_GT(mean_red(all_threads), 0.0);
    // Exact equality: neither the samples of a pixel nor the order in which they are summed may
    // depend on which worker traces it, or on how many there are.
    EXPECT_TRUE(short_of_threads->radiance == all_threads.radiance);
    EXPECT_TRUE(short_of_threads->coverage == all_threads.coverage);
}

// The lamp hangs 300 mm above the floor with emission 80, yet the floor in the corner must stay
// almost black: glow is visible when a ray meets it from the camera but is not gathered as
// illumination. Coverage 1 at the corner proves that the floor was hit there and is merely dark.
TEST(CpuPath, GlowingObjectsShowButLightNothing) {
    RenderScene scene;
    scene.materials.push_back(plain_material({0.8f, 0.8f, 0.8f}));
    RenderMaterial lamp = plain_material({1, 0.9f, 0.7f});
    lamp.emission = 80;
    scene.materials.push_back(lamp);
    add_box(scene, {-2000, -20, -2000}, {2000, 0, 2000}, 0);
    add_box(scene, {-200, 300, -200}, {200, 400, 200}, 1);
    RenderRequest request;
    request.ambience = Ambience::Evening;
    RenderCamera camera = front_camera({0, 1500, 0}, 0.8f, false);
    camera.fwd = {0, -1, 0};
    camera.up = {0, 0, -1};
    const PixelLayers l = render_layers(scene, camera, request, 16, 16, 4);
    // The lamp is seen at the centre, the floor at the corner.
    const std::size_t centre = 8 * 16 + 8;
    EXPECT_GT(l.radiance[centre][0], 30);  // the path's brightest channel is held at 40
    EXPECT_LT(l.radiance[0][0], 0.02);
    EXPECT_EQ(l.coverage[0], 1.0f);
}

TEST(CpuPath, OrthographicRaysStartOnTheEyePlaneAndMissesAreUncovered) {
    RenderScene scene;
    scene.materials.push_back(plain_material({0.8f, 0.2f, 0.2f}));
    // Larger than the 800 mm view, so it would cover every pixel if rays began behind the eye
    // plane.
    add_box(scene, {-500, -500, 100}, {500, 500, 200}, 0);  // behind the eye
    add_box(scene, {-100, -100, -600}, {100, 100, -500}, 0);  // in front, small
    RenderRequest request;
    request.ambience = Ambience::Studio;
    // With half-size 400 a pixel is 800 / 16 = 50 mm wide, and the box from −100 to 100 spans
    // pixels 6 to 9. Its sides fall exactly on pixel borders, so coverage is 0 or 1 wherever the
    // samples lie within a pixel.
    const RenderCamera camera = front_camera({0, 0, 0}, 400, true);
    const PixelLayers l = render_layers(scene, camera, request, 16, 16, 2);
    // 800 mm across 16 pixels: the small box covers the middle 4 × 4.
    for (std::uint32_t y = 0; y < 16; ++y) {
        for (std::uint32_t x = 0; x < 16; ++x) {
            const std::size_t p = y * 16 + x;
            const bool inside = x >= 6 && x < 10 && y >= 6 && y < 10;
            EXPECT_EQ(l.coverage[p], inside ? 1.0f : 0.0f) << x << "," << y;
            if (!inside) {
                EXPECT_EQ(l.radiance[p], (Float3{0, 0, 0}));
                EXPECT_EQ(l.normal[p], (Float3{0, 0, 0}));
            }
        }
    }
}

TEST(CpuPath, CameraPassesThroughFourSurfacesHiddenFromIt) {
    // Panels hidden from the camera in a row before a red wall: four are
    // skipped, a fifth is shaded.
    for (const int panels : {4, 5}) {
        RenderScene scene;
        RenderMaterial hidden = plain_material({0, 0, 1});
        hidden.room_or_decor = true;
        hidden.hidden_from_camera = true;
        scene.materials.push_back(hidden);
        scene.materials.push_back(plain_material({1, 0, 0}));
        for (int i = 0; i < panels; ++i) {
            // Single quads and not boxes: a ray through a box would cross two hidden surfaces and
            // use up the allowance twice as fast.
            add_quad(scene, {-1000, -1000, -100.0f * i}, {2000, 0, 0}, {0, 2000, 0}, 0);
        }
        add_box(scene, {-1000, -1000, -2000}, {1000, 1000, -1900}, 1);
        RenderRequest request;
        request.ambience = Ambience::Studio;
        const PixelLayers l = render_layers(scene, front_camera({0, 0, 100}, 0.3f, false), request, 4, 4, 1);
        for (std::size_t p = 0; p < l.albedo.size(); ++p) {
            // The albedo layer tells which surface was shaded: red for the wall behind four
            // panels, blue for the fifth panel. Full and empty channels survive linearisation
            // unchanged, hence the exact comparison.
            EXPECT_EQ(l.albedo[p][0], panels == 4 ? 1.0f : 0.0f) << panels;
            EXPECT_EQ(l.albedo[p][2], panels == 4 ? 0.0f : 1.0f) << panels;
        }
    }
}

TEST(CpuPath, BounceLimitIsOneToSix) {
    const RenderScene scene;
    RenderRequest request;
    // The requested number is clamped: 0 is raised to 1, 10 is lowered to 6, and 3 passes through.
    for (const auto& [asked, used] : {std::pair{0u, 1u}, {3u, 3u}, {10u, 6u}}) {
        request.max_bounces = asked;
        EXPECT_EQ(build_cpu_context(scene, request).value().bounces, used) << asked;
    }
}

// A lit box on a floor, seen from the front.
RenderScene small_room() {
    RenderScene scene;
    scene.materials.push_back(plain_material({0.7f, 0.7f, 0.7f}));
    scene.materials.push_back(plain_material({0.6f, 0.3f, 0.2f}));
    add_box(scene, {-1500, -20, -1500}, {1500, 0, 1500}, 0);
    add_box(scene, {-300, 0, -300}, {300, 700, 300}, 1);
    return scene;
}

// Collects what a render reports. The final state remains in progress, while statuses keeps the
// sequence of distinct messages.
struct Recorded {
    RenderProgress progress;
    std::vector<std::string> statuses;
    std::vector<std::uint32_t> passes;
    ProgressSink sink() {
        // The sink captures this, so the Recorded object must outlive it and stay where it is
        // while a render runs.
        return [this](const ProgressUpdate& update) {
            update(progress);
            // Many updates leave the status as it was; storing it only when it changes gives one
            // entry per phase, whatever the number of passes.
            if (statuses.empty() || statuses.back() != progress.status) statuses.push_back(progress.status);
            passes.push_back(progress.passes_done);
        };
    }
};

// Follows a complete denoised render of three passes. The backend label holds the worker count of
// the machine, so the expected text is put together at run time, with the reason for using the
// processor in brackets.
TEST(RenderCpu, ReportsLabelStatusesPassesAndTheImage) {
    const RenderScene scene = small_room();
    RenderRequest request;
    request.passes = 3;
    request.denoise = true;
    const std::atomic<bool> cancel{false};
    Recorded r;
    const RenderCamera camera = front_camera({0, 400, 2500}, 0.5f, false);
    ASSERT_TRUE(render_cpu(scene, camera, request, 24, 16, cancel, std::string("pas de carte"), r.sink()));
    EXPECT_EQ(r.progress.backend, "Rendu sans carte graphique : plus lent — processeur, " +
                                      std::to_string(cpu_worker_count()) + " fils de calcul (pas de carte)");
    EXPECT_TRUE(r.progress.cpu);
    EXPECT_FALSE(r.progress.hardware);
    EXPECT_EQ(r.statuses, (std::vector<std::string>{"Construction de la structure d'accélération…",
                                                     "Calcul de l'image sur le processeur…",
                                                     "Atténuation du bruit…", "Terminé"}));
    EXPECT_EQ(r.progress.passes_done, 3u);
    ASSERT_TRUE(r.progress.image);
    EXPECT_EQ(r.progress.image->width, 24u);
    EXPECT_EQ(r.progress.image->height, 16u);
    EXPECT_EQ(r.progress.image->rgba.size(), 24u * 16 * 4);
    // A lower bound, since earlier passes may have published previews as well.
    EXPECT_GE(r.progress.image_counter, 2u);  // the last pass's preview, then the denoised image
    EXPECT_TRUE(r.progress.estimate);
}

// Both scenes fail with an error result and no image. The empty one stops while the status still
// announces the acceleration structure, so no pass has begun.
TEST(RenderCpu, RefusesEmptyAndInconsistentScenesBeforeAnyPass) {
    const std::atomic<bool> cancel{false};
    const RenderRequest request;
    const RenderCamera camera = front_camera({0, 400, 2500}, 0.5f, false);
    Recorded empty;
    const auto e = render_cpu(RenderScene{}, camera, request, 16, 16, cancel, std::nullopt, empty.sink());
    ASSERT_FALSE(e);
    EXPECT_EQ(e.error().text, "La scène est vide : rien à rendre.");
    EXPECT_EQ(empty.progress.status, "Construction de la structure d'accélération…");
    // Without a reason for falling back to the processor, the label has no bracketed part.
    EXPECT_EQ(empty.progress.backend.find(" ("), std::string::npos);

    RenderScene broken = small_room();
    // The room has materials 0 and 1, so index 2 is the first one out of range.
    broken.triangles[5].material = 2;
    Recorded r;
    const auto b = render_cpu(broken, camera, request, 16, 16, cancel, std::nullopt, r.sink());
    ASSERT_FALSE(b);
    EXPECT_EQ(b.error().text, "Scène incohérente : matériau manquant.");
    EXPECT_FALSE(r.progress.image);
}

// A request for no passes is raised to one, and the render ends normally with a single published
// image.
TEST(RenderCpu, ZeroPassesRenderOne) {
    RenderRequest request;
    request.passes = 0;
    const std::atomic<bool> cancel{false};
    Recorded r;
    ASSERT_TRUE(render_cpu(small_room(), front_camera({0, 400, 2500}, 0.5f, false), request, 16, 16, cancel,
                           std::nullopt, r.sink()));
    EXPECT_EQ(r.progress.passes_done, 1u);
    EXPECT_EQ(r.progress.status, "Terminé");
    EXPECT_EQ(r.progress.image_counter, 1u);
}

// Cancelling is not an error: the result still converts to true. The status has already moved on
// to the computing phase when the flag is seen, and it stays there because there is nothing to
// denoise or show.
TEST(RenderCpu, CancellationBeforeTheFirstPassPublishesNothing) {
    RenderRequest request;
    request.passes = 5;
    const std::atomic<bool> cancel{true};
    Recorded r;
    ASSERT_TRUE(render_cpu(small_room(), front_camera({0, 400, 2500}, 0.5f, false), request, 16, 16, cancel,
                           std::nullopt, r.sink()));
    EXPECT_FALSE(r.progress.image);
    EXPECT_EQ(r.progress.passes_done, 0u);
    EXPECT_EQ(r.progress.status, "Calcul de l'image sur le processeur…");
}

TEST(RenderCpu, CancellationAfterTwoPassesDenoisesWhatWasDone) {
    RenderRequest request;
    request.passes = 50;
    request.denoise = true;
    std::atomic<bool> cancel{false};
    Recorded r;
    const ProgressSink inner = r.sink();
    const ProgressSink sink = [&](const ProgressUpdate& update) {
        // The update is applied first, so that the pass count read on the next line is the current
        // one.
        inner(update);
        // Raised from inside the sink, so the render must look at the flag again before its third
        // pass. Of the 50 passes asked for, exactly 2 are then reported.
        if (r.progress.passes_done == 2) cancel = true;
    };
    ASSERT_TRUE(render_cpu(small_room(), front_camera({0, 400, 2500}, 0.5f, false), request, 16, 16, cancel,
                           std::nullopt, sink));
    EXPECT_EQ(r.progress.passes_done, 2u);
    EXPECT_EQ(r.progress.status, "Rendu interrompu");
    // The last status is the interruption, and the one before it shows that denoising still ran on
    // the two finished passes.
    EXPECT_EQ(r.statuses[r.statuses.size() - 2], "Atténuation du bruit…");
    ASSERT_TRUE(r.progress.image);
    EXPECT_EQ(r.progress.image->rgba.size(), 16u * 16 * 4);
}

}  // namespace cpu_tracer_test
}  // namespace vq
