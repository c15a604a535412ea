// Frames of the live 3-D view on the demonstration kitchen at 1500 × 900, on
// whatever OpenGL 4.5 the machine offers (Mesa's llvmpipe here, through a
// context without a window): a frame with nothing changed (the scene check,
// the last picture shown again), a frame while orbiting (the frame records
// built, uploaded and drawn), and the upload of 16 textures into the atlas
// (decoding, mip chains, writes). Also the drag frame of the L-shaped kitchen
// and the hover pick against a large decor model, beside Embree's
// rtcIntersect1 on the same triangles when Embree 3 is installed.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#ifdef VQ_BENCH_EMBREE
#include "embree_ray.h"
#endif

#include "app/session/session.h"
#include "app/state/app.h"
#include "app/state/demo_projects.h"
#include "app/state/view3d_input.h"
#include "app/state/view_state.h"
#include "app/ui/view3d_gpu.h"
#include "examples/demo_kitchens.h"
#include "raytrace/gpu/gl_render.h"
#include "render/camera/camera_navigation.h"
#include "render/raster/png.h"
#include "render/scene/pick.h"
#include "render/view3d/scene_items.h"

namespace {

constexpr int width = 1500;
constexpr int height = 900;

vq::RenderGpu* context() {
    static std::unique_ptr<vq::RenderGpu> gpu = [] {
        setenv("VQ_RT_GL_SOFT", "1", 1);
        auto acquired = vq::acquire_render_gpu(false);
        return acquired ? std::make_unique<vq::RenderGpu>(std::move(*acquired)) : nullptr;
    }();
    return gpu.get();
}

struct Kitchen {
    vq::Session session;
    vq::ViewState view;
    std::unique_ptr<vq::SceneGpu> gpu;

    Kitchen() {
        session.project = vq::demo_kitchen();
        vq::refresh_after_edit(session);
        vq::refresh_scene(session, view);
        session.camera.target = {1500, 1000, 300};
        session.camera.distance = 5000;
        session.camera.yaw = 0.5f;
        session.camera.pitch = 0.3f;
        std::string problem;
        gpu = vq::SceneGpu::create(problem);
    }

    void draw() {
        vq::ViewFrameInputs in;
        in.scene = &view.scene;
        in.room = session.project.room ? &*session.project.room : nullptr;
        in.camera = session.camera;
        in.aspect = static_cast<float>(width) / height;
        gpu->render(vq::build_view_frame(in), width, height, vq::view_background(false));
        glFinish();
    }
};

void BM_View3dIdleFrame(benchmark::State& state) {
    if (!context()) return state.SkipWithError("no OpenGL 4.5 context");
    Kitchen kitchen;
    kitchen.draw();
    for (auto _ : state) {
        benchmark::DoNotOptimize(vq::refresh_scene(kitchen.session, kitchen.view));
    }
}
BENCHMARK(BM_View3dIdleFrame)->Unit(benchmark::kMillisecond);

void BM_View3dOrbitFrame(benchmark::State& state) {
    if (!context()) return state.SkipWithError("no OpenGL 4.5 context");
    Kitchen kitchen;
    // The first frame builds the shaders.
    kitchen.draw();
    // The pointer sweeps 30 px to each side of the starting view and back, so
    // that every run times the same frames whatever its number of iterations.
    int k = 0;
    for (auto _ : state) {
        const int step = k++ % 40;
        vq::orbit_camera(kitchen.session.camera, step < 10 || step >= 30 ? 3.0f : -3.0f, 0);
        vq::refresh_scene(kitchen.session, kitchen.view);
        kitchen.draw();
    }
}
BENCHMARK(BM_View3dOrbitFrame)->Unit(benchmark::kMillisecond);

void BM_View3dAtlasUpload16(benchmark::State& state) {
    if (!context()) return state.SkipWithError("no OpenGL 4.5 context");
    std::string problem;
    auto gpu = vq::SceneGpu::create(problem);
    vq::MaterialLibrary library;
    for (int i = 0; i < 16; ++i) {
        vq::RgbImage image{{}, 1024, 768};
        image.pixels.resize(1024 * 768 * 3);
        for (std::size_t p = 0; p < image.pixels.size(); ++p) image.pixels[p] = static_cast<std::uint8_t>((p * (i + 3)) >> 4);
        const auto png = vq::encode_png(image);
        vq::PanelMaterial panel;
        panel.texture = vq::MaterialTexture{"image.png", vq::texture_bytes(std::string(png->begin(), png->end())), 600};
        library.panels.push_back(panel);
    }
    for (auto _ : state) {
        gpu->upload_textures(vq::texture_slots(library), {});
        glFinish();
    }
}
BENCHMARK(BM_View3dAtlasUpload16)->Unit(benchmark::kMillisecond);

// One frame of a cabinet drag in the L-shaped demonstration kitchen: the
// drag moves the cabinet, the frame records the change (undo step merged,
// refresh after the edit), the scene is built again and drawn.
void BM_View3dDragFrame(benchmark::State& state) {
    if (!context()) return state.SkipWithError("no OpenGL 4.5 context");
    vq::App app;
    app.project = *vq::build_demo_project("L", vq::MarketRegion{});
    vq::refresh_after_edit(app);
    app.history = vq::History(app.project);
    vq::refresh_scene(app, app.view);
    app.camera.target = {2000, 500, 1500};
    app.camera.distance = 6000;
    app.camera.pitch = 0.6f;
    const std::uint32_t id = app.project.cabinets.front().id;
    app.selection = id;
    vq::ViewDrag& drag = app.view.drag;
    drag.item_kind = 0;
    drag.item_id = id;
    drag.start = *vq::item_pose(app.project, vq::ItemKind::Cabinet, id);
    // As a drag started by the pointer does: the slow steps of the refresh
    // wait for the drag's end.
    vq::hold_slow_refresh(app, app.view);
    std::string problem;
    auto gpu = vq::SceneGpu::create(problem);
    int k = 0;
    for (auto _ : state) {
        vq::View3dInput input;
        input.size = {width, height};
        // The pointer sweeps back and forth over the floor in front of the cabinet.
        const float x = 600.0f + 40.0f * static_cast<float>(k++ % 20);
        input.pointer = vq::Vec2f{x, 600};
        input.primary_down = input.dragging = true;
        vq::view3d_drag_update(app, input);
        vq::commit_edit(app);
        vq::refresh_scene(app, app.view);
        vq::ViewFrameInputs in;
        in.scene = &app.view.scene;
        in.room = app.project.room ? &*app.project.room : nullptr;
        in.camera = app.camera;
        in.aspect = static_cast<float>(width) / height;
        gpu->render(vq::build_view_frame(in), width, height, vq::view_background(false));
        glFinish();
    }
}
BENCHMARK(BM_View3dDragFrame)->Unit(benchmark::kMillisecond);

// A flat decor model of 500 × 500 squares, two triangles each: 500,000
// triangles, placed in the L-shaped kitchen.
std::shared_ptr<vq::DecorMesh> large_decor_mesh() {
    auto mesh = std::make_shared<vq::DecorMesh>();
    const int n = 500;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            mesh->positions.push_back({static_cast<float>(i), static_cast<float>(j), 0});
            mesh->normals.push_back({0, 0, 1});
        }
    }
    vq::DecorPart part;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const auto a = static_cast<std::uint32_t>(j * (n + 1) + i);
            part.indices.insert(part.indices.end(), {a, a + 1, a + n + 1, a + 1, a + n + 2, a + n + 1});
        }
    }
    mesh->parts.push_back(part);
    return mesh;
}

const vq::Vec3f large_decor_offset{500, 0, 2500};

// The pointer rays of the hover benchmarks: a sweep across the model, every
// ray on its triangles.
std::vector<vq::PickRay> hover_rays() {
    std::vector<vq::PickRay> rays;
    for (int k = 0; k < 64; ++k) {
        const float x = 3.0f + 7.5f * static_cast<float>(k % 8) * 8.0f;
        const float y = 3.0f + 7.5f * static_cast<float>(k / 8) * 8.0f;
        rays.push_back({{large_decor_offset.x + x, large_decor_offset.y + y, 6000}, {0, 0, -1}});
    }
    return rays;
}

// Hovering a 500,000-triangle decor model: the hover phase of a frame (the
// scene mesh and the item under the pointer), with the scene of the L-shaped
// kitchen around the model. Time per pointer position.
void BM_View3dHoverPickLargeDecor(benchmark::State& state) {
    vq::App app;
    app.project = *vq::build_demo_project("L", vq::MarketRegion{});
    vq::refresh_after_edit(app);
    vq::refresh_scene(app, app.view);
    vq::DecorInstance decor;
    decor.transform = vq::mat4_from_axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, large_decor_offset);
    decor.mesh = large_decor_mesh();
    decor.decor_id = 1;
    decor.summary = vq::summarise_decor_mesh(*decor.mesh);  // as the scene builder does
    app.view.scene.decor.push_back(decor);
    const std::vector<vq::PickRay> rays = hover_rays();
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const vq::PickRay& ray : rays) {
            benchmark::DoNotOptimize(vq::pick_scene_item(app.view.scene.items, ray.origin, ray.direction));
            hits += vq::pick_item(app.project, app.view.scene, ray.origin, ray.direction).has_value();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rays.size()));
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * rays.size());
}
BENCHMARK(BM_View3dHoverPickLargeDecor)->Unit(benchmark::kMicrosecond);

#ifdef VQ_BENCH_EMBREE
// The same rays against the same 500,000 triangles in Embree's scene
// (medium-quality build, timed apart): rtcIntersect1 per ray.
void BM_EmbreeIntersectLargeDecor(benchmark::State& state) {
    const std::shared_ptr<vq::DecorMesh> mesh = large_decor_mesh();
    RTCDevice device = rtcNewDevice("threads=1");
    RTCScene scene = rtcNewScene(device);
    rtcSetSceneBuildQuality(scene, RTC_BUILD_QUALITY_MEDIUM);
    RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
    auto* vertices = static_cast<float*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                                 3 * sizeof(float), mesh->positions.size()));
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        const std::array<float, 3>& p = mesh->positions[i];
        vertices[3 * i] = p[0] + large_decor_offset.x;
        vertices[3 * i + 1] = p[1] + large_decor_offset.y;
        vertices[3 * i + 2] = p[2] + large_decor_offset.z;
    }
    const std::vector<std::uint32_t>& source = mesh->parts.front().indices;
    auto* indices = static_cast<unsigned*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                                                   3 * sizeof(unsigned), source.size() / 3));
    std::copy(source.begin(), source.end(), indices);
    rtcCommitGeometry(geometry);
    rtcAttachGeometry(scene, geometry);
    rtcReleaseGeometry(geometry);
    rtcCommitScene(scene);
    const std::vector<vq::PickRay> rays = hover_rays();
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const vq::PickRay& r : rays) {
            RTCIntersectContext context;
            rtcInitIntersectContext(&context);
            RTCRayHit rh = vq::bench::embree_ray(r.origin, r.direction, 0, std::numeric_limits<float>::infinity());
            rtcIntersect1(scene, &context, &rh);
            hits += rh.hit.geomID != RTC_INVALID_GEOMETRY_ID;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rays.size()));
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * rays.size());
    rtcReleaseScene(scene);
    rtcReleaseDevice(device);
}
BENCHMARK(BM_EmbreeIntersectLargeDecor)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
