/*
 * Checks how a scene is turned into the flat arrays that the compute kernel reads. Materials are
 * first shared and packed into 32 floats each; build_gpu_scene_data then lays out triangles,
 * lights and textures, following the triangle order of the hierarchy it is given; make_gpu_params
 * adds the values that belong to one dispatch. The tests read fixed offsets on purpose: an index
 * changed here has to change in the shader as well.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "raytrace/gpu/gpu_scene.h"
#include "raytrace/raytrace_fixtures.h"

namespace vq {
namespace gpu_scene_test {

using namespace raytrace_fixtures;

// Materials are compared by value and not by their bytes. Negative zero equals zero, so it finds
// entry 0, while NaN differs even from itself and therefore gets a new entry on each call, 2 and
// then 3.
TEST(AddRenderMaterial, EqualMaterialsShareOneEntry) {
    RenderScene scene;
    RenderMaterial a = plain_material({0.5f, 0.4f, 0.3f});
    EXPECT_EQ(add_render_material(scene, a), 0u);
    RenderMaterial b = a;
    b.params[2] = 0.9f;  // another seed
    EXPECT_EQ(add_render_material(scene, b), 1u);
    EXPECT_EQ(add_render_material(scene, a), 0u);
    RenderMaterial negative_zero = a;
    negative_zero.edges[2][1] = -0.0f;
    EXPECT_EQ(add_render_material(scene, negative_zero), 0u);
    RenderMaterial nan = a;
    nan.emission = NAN;
    EXPECT_EQ(add_render_material(scene, nan), 2u);
    EXPECT_EQ(add_render_material(scene, nan), 3u);
    RenderMaterial flag = a;
    flag.hidden_from_camera = true;
    EXPECT_EQ(add_render_material(scene, flag), 4u);
}

TEST(PackMaterial, FollowsTheShadersLayout) {
    RenderMaterial m = plain_material({0.1f, 0.2f, 0.3f}, 7, 0.6f);
    // Each edge band takes four floats from offset 12 on, so band 3 begins at 12 + 3 × 4 = 24.
    m.edges[3] = {0.9f, 0.8f, 0.7f, 1};
    m.texture_layer = 3;
    m.emission = 25;
    m.aspect = 5;
    m.room_or_decor = true;
    std::array<float, 32> p = pack_material(m);
    EXPECT_EQ(p[0], 0.1f);
    EXPECT_EQ(p[7], -1.0f);  // accent scale
    EXPECT_EQ(p[8], 7.0f);   // nature code
    EXPECT_EQ(p[9], 0.6f);
    EXPECT_EQ(p[24], 0.9f);  // right edge band
    EXPECT_EQ(p[27], 1.0f);
    EXPECT_EQ(p[28], 3.0f);
    EXPECT_EQ(p[29], 25.0f);
    EXPECT_EQ(p[30], 1.0f);
    EXPECT_EQ(p[31], 5.0f);
    // Offset 30 holds one code for two flags: 0 for neither, 1 for room or decor, and 2 when
    // hidden from the camera, which wins if both are set.
    m.hidden_from_camera = true;
    EXPECT_EQ(pack_material(m)[30], 2.0f);
    m.room_or_decor = false;
    m.hidden_from_camera = false;
    EXPECT_EQ(pack_material(m)[30], 0.0f);
}

TEST(BuildGpuSceneData, TrianglesInHierarchyOrderWithMaterialBitsAndLights) {
    RenderScene scene;
    scene.materials.push_back(plain_material({0.5f, 0.5f, 0.5f}));
    RenderMaterial glow = plain_material({1, 1, 1});
    glow.emission = 10;
    scene.materials.push_back(glow);
    add_box(scene, {0, 0, 0}, {100, 100, 100}, 0);     // 12 triangles
    add_box(scene, {5000, 0, 0}, {5010, 10, 10}, 1);   // 12 glowing, each of area 50 mm²
    // Copied by value: a reference to the last triangle would dangle once push_back reallocates.
    RenderTriangle tiny = scene.triangles.back();        // glowing but 10^-7 mm²
    tiny.v[1].pos = {tiny.v[0].pos[0] + 1e-3f, tiny.v[0].pos[1], tiny.v[0].pos[2]};
    tiny.v[2].pos = {tiny.v[0].pos[0], tiny.v[0].pos[1] + 2e-4f, tiny.v[0].pos[2]};
    scene.triangles.push_back(tiny);
    // The last triangle is now the tiny one, so the orphan has its size too. Material 7 lies
    // beyond the two that exist, and the light list must leave it out without looking it up.
    RenderTriangle orphan = scene.triangles.back();  // its material does not exist
    orphan.material = 7;
    scene.triangles.push_back(orphan);
    const Bvh bvh = build_bvh(triangle_positions(scene)).value();
    const GpuSceneData data = build_gpu_scene_data(scene, bvh);
    ASSERT_EQ(data.triangle_count, 26u);
    ASSERT_EQ(data.pos.size(), 26u * 12);
    ASSERT_EQ(data.attr.size(), 26u * 28);
    EXPECT_EQ(data.mats.size(), 2u * 32);
    for (std::size_t i = 0; i < 26; ++i) {
        // Position i in the buffers is a place in the hierarchy's order; tri_indices leads back to
        // the triangle of the scene.
        const RenderTriangle& t = scene.triangles[bvh.tri_indices[i]];
        EXPECT_EQ(data.pos[12 * i + 4], t.v[1].pos[0]);
        // The material number is stored as raw bits in a float slot, not converted: 1 is kept as
        // the bit pattern 1, not as 1.0f.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(data.pos[12 * i + 3]), t.material);
        EXPECT_EQ(data.pos[12 * i + 7], 0.0f);
        EXPECT_EQ(data.attr[28 * i + 24], t.local_normal[0]);
    }
    // Only the 12 sides of the glowing box remain: the tiny triangle and the orphan are both
    // dropped.
    ASSERT_EQ(data.light_count, 12u);
    float running = 0;
    for (std::size_t k = 0; k < 12; ++k) {
        // A light takes four floats: its position in hierarchy order as raw bits, the running
        // total of areas including its own, and its own area. The totals go 50, 100, … 600, and
        // the last one equals light_area.
        const std::uint32_t position = std::bit_cast<std::uint32_t>(data.lights[4 * k]);
        EXPECT_EQ(scene.triangles[bvh.tri_indices[position]].material, 1u);
        EXPECT_FLOAT_EQ(data.lights[4 * k + 2], 50.0f);
        running += data.lights[4 * k + 2];
        EXPECT_FLOAT_EQ(data.lights[4 * k + 1], running);
    }
    EXPECT_FLOAT_EQ(data.light_area, 600.0f);
}

TEST(BuildGpuSceneData, AtlasTakesTheFirstSixteenTexturesOfTheLargestSide) {
    RenderScene scene;
    for (int k = 0; k < 20; ++k) {
        RenderTexture t;
        t.side = k == 1 ? 2 : 4;
        // The fill value tells the textures apart: the bytes of texture k are all 10 + k, so layer
        // 15 must contain 25.
        t.rgba.assign(t.side * t.side * 4, static_cast<std::uint8_t>(10 + k));
        t.repeat_mm = k == 0 ? 3.0f : 250.0f;
        scene.textures.push_back(t);
    }
    scene.textures[2].rgba.pop_back();  // short of its side: left blank
    const GpuSceneData data = build_gpu_scene_data(scene, build_bvh({}).value());
    EXPECT_EQ(data.atlas_side, 4u);
    EXPECT_EQ(data.atlas_layers, 16u);
    // A layer takes 4 × 4 texels of 4 bytes, or 64 bytes, hence the multiples of 64 below.
    // Textures that do not fit keep their layer, filled with zeros, so later layer numbers do not
    // shift.
    ASSERT_EQ(data.atlas.size(), 16u * 4 * 4 * 4);
    EXPECT_EQ(data.atlas[0], 10);
    EXPECT_EQ(data.atlas[64], 0);       // layer 1: another side
    EXPECT_EQ(data.atlas[2 * 64], 0);   // layer 2: incomplete
    EXPECT_EQ(data.atlas[15 * 64], 25);
    EXPECT_EQ(data.repeat[0], 10.0f);   // at least 10 mm
    EXPECT_EQ(data.repeat[15], 250.0f);
    EXPECT_EQ(data.triangle_count, 0u);
    EXPECT_TRUE(data.pos.empty());

    // Even an empty scene gives a 1 × 1 atlas with one layer, one hierarchy node and a default
    // repeat of 600 mm, so none of these is of size zero.
    const GpuSceneData none = build_gpu_scene_data(RenderScene{}, build_bvh({}).value());
    EXPECT_EQ(none.atlas_side, 1u);
    EXPECT_EQ(none.atlas_layers, 1u);
    EXPECT_EQ(none.repeat[7], 600.0f);
    EXPECT_EQ(none.nodes.size(), 1u);
}

TEST(MakeGpuParams, CameraLightsAndCounts) {
    RenderScene scene;
    const GpuSceneData data = build_gpu_scene_data(scene, build_bvh({}).value());
    RenderCamera camera = front_camera({1, 2, 3}, 0.5f, true);
    camera.right = {2, 0, 0};  // normalised for the kernel
    RenderRequest request;
    request.max_bounces = 40;
    request.background_top = {0.5f, 1, 0};
    for (int k = 0; k < 6; ++k) request.lights.push_back({{float(k), 0, 0}, {1, 0, 0}, {0, 0, 1}, {9, 8, 7}});
    // The image is twice as wide as it is high, so the half-height of 0.5 becomes a half-width of
    // 1.
    const GpuParams p = make_gpu_params(camera, request, 200, 100, data, 5, {384, 0, 16, 100});
    EXPECT_EQ(p.eye[2], 3.0f);
    EXPECT_EQ(p.right[0], 1.0f);
    EXPECT_FLOAT_EQ(p.lens[0], 1.0f);
    EXPECT_FLOAT_EQ(p.lens[1], 0.5f);
    EXPECT_EQ(p.lens[2], 1.0f);
    EXPECT_EQ(p.lens[3], 200000.0f);
    EXPECT_EQ(p.size[2], 5u);
    EXPECT_EQ(p.size[3], 16u);
    EXPECT_EQ(p.tile[0], 384u);
    EXPECT_EQ(p.counts[2], 4u);  // only the first four rectangles
    // Each rectangle takes 16 floats, with its corner from offset 0 and its colour from offset 12.
    // The corner's x equals the index k, which shows that entry 3 is the fourth light requested.
    EXPECT_EQ(p.rects[3][0], 3.0f);
    EXPECT_EQ(p.rects[3][15], 0.0f);
    EXPECT_EQ(p.rects[3][12], 9.0f);
    // Background colours are linearised before they reach the kernel: 0.5 becomes about 0.218.
    EXPECT_FLOAT_EQ(p.back_top[0], std::pow(0.5f, 2.2f));
    EXPECT_EQ(p.sun_col[3], 1.0f);  // the default ambience is the day
    EXPECT_EQ(p.texinfo[0][0], 600.0f);
}

}  // namespace gpu_scene_test
}  // namespace vq
