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
#include "app/state/view_state.h"
#include "app/ui/view3d_gpu.h"
#include "examples/demo_kitchens.h"
#include "raytrace/gpu/gl_render.h"
#include "render/camera/camera_navigation.h"
#include "render/raster/png.h"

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

}  // namespace

BENCHMARK_MAIN();
