/*
 * Tests the OpenGL render path, from pure helpers to a real compute run. The first tests need no
 * graphics context: one turns hand-written sums into pixel layers, the other classifies adapter
 * names. The rest acquire an adapter, and expect the software renderer llvmpipe, which is accepted
 * only when asked for and with VQ_RT_GL_SOFT set by a ScopedEnv. The last test goes the whole way:
 * scene, hierarchy, packed buffers, dispatched tiles, then sums read back and compared pixel by
 * pixel.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>

#include "raytrace/gpu/gl_render.h"
#include "raytrace/raytrace_fixtures.h"

namespace vq {
namespace gl_render_test {

using namespace raytrace_fixtures;

// Sets an environment variable for the scope of a test.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The old value is copied into a string
    // before anything changes, because the pointer from getenv may no longer be valid after
    // setenv. The environment belongs to the whole process, so no other thread should be using it
    // meanwhile.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // A variable that did not exist before is removed again and not left as an empty string,
        // since getenv tells the two apart.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PixelLayersFromSums, MeansOverHitsAndCoverageOverSamples) {
    using V = std::array<float, 4>;
    // Pixel 0: 3 of 4 samples hit; pixel 1: none hit; pixel 2: normals
    // that disagree average to a shorter vector.
    const std::vector<V> accum{{3, 6, 9, 4}, {0, 0, 0, 4}, {1, 1, 1, 2}};
    const std::vector<V> aov{{1.5f, 0.3f, 0.6f, 3}, {0, 0, 3, 3}, {0, 0, 0, 0}, {0, 0, 0, 0},
                             {1, 1, 1, 2},          {1, 0, 1, 2}};
    const PixelLayers l = pixel_layers_from_sums(accum, aov);
    ASSERT_EQ(l.radiance.size(), 3u);
    EXPECT_EQ(l.radiance[0], (Float3{1, 2, 3}));
    EXPECT_FLOAT_EQ(l.coverage[0], 0.75f);
    EXPECT_EQ(l.albedo[0], (Float3{0.5f, 0.1f, 0.2f}));
    EXPECT_EQ(l.normal[0], (Float3{0, 0, 1}));
    EXPECT_EQ(l.radiance[1], (Float3{0, 0, 0}));
    EXPECT_EQ(l.coverage[1], 0.0f);
    EXPECT_EQ(l.albedo[1], (Float3{0, 0, 0}));
    EXPECT_EQ(l.normal[1], (Float3{0, 0, 0}));
    // (1, 0, 1) / 2 is kept at its length of about 0.71 and not normalised again.
    EXPECT_EQ(l.normal[2], (Float3{0.5f, 0, 0.5f}));
    // Before any pass every count is 0 and every layer zero.
    const PixelLayers none = pixel_layers_from_sums(std::vector<V>(2, V{}), std::vector<V>(4, V{}));
    for (std::size_t p = 0; p < 2; ++p) {
        EXPECT_EQ(none.coverage[p], 0.0f);
        EXPECT_EQ(none.radiance[p], (Float3{0, 0, 0}));
    }
}

TEST(IsSoftwareAdapter, KnowsMesasSoftwareRenderers) {
    EXPECT_TRUE(is_software_adapter("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(is_software_adapter("Software Rasterizer"));
    // A hardware driver may also name LLVM, so the match must not rest on those letters alone.
    EXPECT_FALSE(is_software_adapter("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)"));
}

TEST(AcquireRenderGpu, RefusesTheSoftwareAdapterUnlessAskedFor) {
    {
        const ScopedEnv env("VQ_RT_GL_SOFT", nullptr);
        const Result<RenderGpu> gpu = acquire_render_gpu(false);
        ASSERT_FALSE(gpu);  // this machine has llvmpipe only
        // The text keeps its {} placeholder, and the adapter name travels separately in args.
        EXPECT_EQ(gpu.error().text, "Aucune carte graphique utilisable : {}");
        ASSERT_EQ(gpu.error().args.size(), 1u);
        EXPECT_NE(gpu.error().args[0].find("llvmpipe"), std::string::npos) << gpu.error().args[0];
    }
    const ScopedEnv env("VQ_RT_GL_SOFT", "1");
    const Result<RenderGpu> gpu = acquire_render_gpu(true);
    // The streamed message is evaluated only if the assertion fails, so error() is not called on a
    // result that holds a value.
    ASSERT_TRUE(gpu) << gpu.error().text << " " << (gpu.error().args.empty() ? "" : gpu.error().args[0]);
    EXPECT_NE(gpu->adapter_name.find("llvmpipe"), std::string::npos);
    EXPECT_FALSE(gpu->ray_queries);
}

TEST(GpuRender, KernelAccumulatesOneSamplePerPixelPerPass) {
    const ScopedEnv env("VQ_RT_GL_SOFT", "1");
    Result<RenderGpu> gpu = acquire_render_gpu(true);
    ASSERT_TRUE(gpu);
    RenderScene scene;
    scene.materials.push_back(plain_material({0.8f, 0.5f, 0.3f}));
    // A box filling the left half of an orthographic 16 × 8 view.
    add_box(scene, {-200, -200, -500}, {0, 200, -400}, 0);
    // The view is 400 × 200 mm, or 25 mm per pixel, so the box's right side at x = 0 falls on the
    // border between columns 7 and 8, and no pixel is partly covered.
    const RenderCamera camera = front_camera({0, 0, 0}, 100, true);
    RenderRequest request;
    request.ambience = Ambience::Studio;
    const Bvh bvh = build_bvh(triangle_positions(scene)).value();
    const GpuSceneData data = build_gpu_scene_data(scene, bvh);
    Result<GpuRender> render = GpuRender::create(*gpu, data, 16, 8);
    ASSERT_TRUE(render) << render.error().text << " " << (render.error().args.empty() ? "" : render.error().args[0]);
    for (std::uint32_t pass = 0; pass < 3; ++pass) {
        // Two tiles per pass, as the driver splits larger images.
        for (const std::uint32_t x0 : {0u, 8u}) {
            ASSERT_TRUE(render->dispatch(make_gpu_params(camera, request, 16, 8, data, pass, {x0, 0, 8, 8})));
        }
    }
    // The size is in bytes: 16 × 8 pixels of four 4-byte floats.
    const Result<Vec4Sums> accum = render->read_back_buffer(render->accum_buffer(), 16 * 8 * 16);
    ASSERT_TRUE(accum);
    // One sample per pass gives 3 everywhere, background included. Overlapping tiles would count
    // some pixels twice, and a gap would leave zeros.
    for (const auto& a : *accum) EXPECT_EQ(a[3], 3.0f);
    const Result<PixelLayers> layers = render->read_back_render_buffers();
    ASSERT_TRUE(layers);
    for (std::uint32_t y = 0; y < 8; ++y) {
        for (std::uint32_t x = 0; x < 16; ++x) {
            const std::size_t p = y * 16 + x;
            EXPECT_EQ(layers->coverage[p], x < 8 ? 1.0f : 0.0f) << x << "," << y;
            if (x < 8) {
                EXPECT_GT(layers->radiance[p][0], layers->radiance[p][2]);
                EXPECT_NEAR(layers->normal[p][2], 1.0f, 1e-5f);
            }
        }
    }
}

}  // namespace gl_render_test
}  // namespace vq
