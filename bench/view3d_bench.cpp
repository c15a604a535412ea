// Frames of the live 3-D view on the demonstration kitchen at 1500 × 900, on
// whatever OpenGL 4.5 the machine offers (Mesa's llvmpipe here, through a
// context without a window): a frame with nothing changed (the scene check,
// the last picture shown again), a frame while orbiting (the frame records
// built, uploaded and drawn), and the upload of 16 textures into the atlas
// (decoding, mip chains, writes).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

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
    for (auto _ : state) {
        vq::orbit_camera(kitchen.session.camera, 3, 1);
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

// Hovering a 500,000-triangle decor model: the pick of the item under the
// pointer, with the scene of the L-shaped kitchen around it.
void BM_View3dHoverPickLargeDecor(benchmark::State& state) {
    vq::App app;
    app.project = *vq::build_demo_project("L", vq::MarketRegion{});
    vq::refresh_after_edit(app);
    vq::refresh_scene(app, app.view);
    auto mesh = std::make_shared<vq::DecorMesh>();
    const int n = 500;  // 500 × 500 squares, two triangles each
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
    vq::DecorInstance decor;
    decor.transform = vq::mat4_from_axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {500, 0, 2500});
    decor.mesh = mesh;
    decor.decor_id = 1;
    app.view.scene.decor.push_back(decor);
    const vq::PickRay ray{{600, 100, 6000}, {0, 0, -1}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(vq::pick_item(app.project, app.view.scene, ray.origin, ray.direction));
    }
}
BENCHMARK(BM_View3dHoverPickLargeDecor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
