// The live 3-D view drawn by OpenGL into its own framebuffer, on Mesa's
// software rasteriser through a context without a window: buffers, atlas,
// decor meshes and the pictures of small scenes and of the demonstration
// kitchen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "app/session/project_files.h"
#include "app/session/session.h"
#include "app/session/session_fixture.h"
#include "app/state/view_state.h"
#include "app/ui/draw_data_render.h"
#include "app/ui/headless_ui.h"
#include "app/ui/software_gl.h"
#include "app/ui/view3d_gpu.h"
#include "examples/demo_kitchens.h"
#include "model/bilan_finding.h"
#include "platform/test_environment.h"
#include "raytrace/gpu/gl_render.h"
#include "render/raster/png.h"

namespace vq {
namespace view3d_gpu_test {

using Pixel = std::array<int, 4>;

Pixel pixel_at(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

bool near(const Pixel& a, const Pixel& b, int tolerance) {
    for (int k = 0; k < 4; ++k) {
        if (std::abs(a[k] - b[k]) > tolerance) return false;
    }
    return true;
}

std::string solid_png(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    RgbImage image;
    image.width = 16;
    image.height = 16;
    for (int i = 0; i < 256; ++i) image.pixels.insert(image.pixels.end(), {r, g, b});
    const auto bytes = encode_png(image);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

SceneItem box(Vec3f origin, Vec3f size) {
    SceneItem item;
    item.local = mat4_from_axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, origin);
    item.size = size;
    item.color = {0.8f, 0.8f, 0.8f, 1};
    item.accent = {0.6f, 0.6f, 0.6f, -1};
    return item;
}

// The camera on +Z looking at the origin from 1 m.
ViewFrameInputs front_view(const SceneMeshes& scene, float aspect) {
    ViewFrameInputs in;
    in.scene = &scene;
    in.camera.distance = 1000;
    in.aspect = aspect;
    in.show_grid = false;
    in.show_outlines = false;
    return in;
}

const BackgroundColours light = view_background(false);

class View3dGpu : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(test::software_gl_context(), nullptr);
        gpu = SceneGpu::create(problem);
        ASSERT_TRUE(gpu) << problem;
    }
    std::string problem;
    std::unique_ptr<SceneGpu> gpu;
};

TEST(GrownCapacity, PowersOfTwoThatNeverShrink) {
    const std::array<std::array<std::uint64_t, 3>, 5> cases{{
        {4096, 4096, 4096}, {4096, 4097, 8192}, {8192, 10, 8192}, {64, 65, 128}, {0, 1, 1}}};
    for (const auto& [capacity, needed, expected] : cases) EXPECT_EQ(grown_capacity(capacity, needed), expected);
}

TEST_F(View3dGpu, AnEmptyFrameShowsTheBackgroundGradientAndGrowsNothing) {
    SceneMeshes scene;
    gpu->render(build_view_frame(front_view(scene, 2)), 64, 32, light);
    EXPECT_EQ(gpu->capacities(), SceneGpuCapacities{});
    EXPECT_EQ(gpu->decor_cache_size(), 0u);
    for (const Float4& layer : gpu->texinfo()) EXPECT_EQ(layer[0], 600.0f);
    const std::vector<std::uint8_t> pixels = gpu->read_pixels();
    ASSERT_EQ(pixels.size(), 64u * 32 * 4);
    const auto& [top, bottom] = std::pair{light.top, light.bottom};
    EXPECT_TRUE(near(pixel_at(pixels, 64, 10, 0), {top[0], top[1], top[2], 255}, 3));
    EXPECT_TRUE(near(pixel_at(pixels, 64, 10, 31), {bottom[0], bottom[1], bottom[2], 255}, 3));

    // The gradient is kept between frames: other colours or another size draw it again.
    const BackgroundColours dark = view_background(true);
    gpu->render(build_view_frame(front_view(scene, 2)), 64, 32, dark);
    EXPECT_TRUE(near(pixel_at(gpu->read_pixels(), 64, 10, 0), {dark.top[0], dark.top[1], dark.top[2], 255}, 3));
    gpu->render(build_view_frame(front_view(scene, 2)), 40, 20, light);
    const std::vector<std::uint8_t> smaller = gpu->read_pixels();
    EXPECT_TRUE(near(pixel_at(smaller, 40, 5, 0), {top[0], top[1], top[2], 255}, 3));
    EXPECT_TRUE(near(pixel_at(smaller, 40, 5, 19), {bottom[0], bottom[1], bottom[2], 255}, 3));
}

// The view's picture is noted drawn by its texture's name. A new size gives
// the picture new textures; OpenGL may give the old name to another texture
// (a thumbnail, the render window's picture), whose changes are not noted:
// the name must then stand for a picture that changes at every frame, or
// the window would keep showing what the other texture first held.
TEST_F(View3dGpu, ATextureNameLeftByANewSizeIsNoLongerTakenAsTheViewsPicture) {
    SceneMeshes scene;
    gpu->render(build_view_frame(front_view(scene, 2)), 64, 32, light);
    const auto first = reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(gpu->color_texture()));
    note_texture_drawn(first);
    gpu->render(build_view_frame(front_view(scene, 2)), 40, 20, light);
    gpu.reset();

    test::HeadlessUi ui;
    FrameChanges changes;
    const auto frame_with_picture = [&](ImTextureID texture) {
        ui.frame([&] { ImGui::GetWindowDrawList()->AddImage(texture, ImVec2(100, 50), ImVec2(300, 150)); });
        return changes.changed_pixels(*ImGui::GetDrawData());
    };
    frame_with_picture(first);
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(frame_with_picture(first).empty()) << "frame " << i;
}

TEST_F(View3dGpu, ABoxIsDrawnWhereTheCameraPutsItAndBuffersGrowByPowersOfTwo) {
    SceneMeshes scene;
    scene.items.push_back(box({-100, -100, -100}, {200, 200, 200}));
    gpu->render(build_view_frame(front_view(scene, 1)), 64, 64, light);
    std::vector<std::uint8_t> pixels = gpu->read_pixels();
    const Pixel centre = pixel_at(pixels, 64, 32, 32);
    const Pixel corner = pixel_at(pixels, 64, 2, 32);
    EXPECT_FALSE(near(centre, corner, 10)) << "the box is missing from the centre";
    EXPECT_TRUE(near(corner, {light.top[0], light.top[1], light.top[2], 255}, 40));

    // 4097 instances grow the buffer to 8192; back to one keeps it.
    scene.items.assign(4097, box({-100, -100, -100}, {200, 200, 200}));
    gpu->render(build_view_frame(front_view(scene, 1)), 64, 64, light);
    EXPECT_EQ(gpu->capacities().instances, 8192u);
    scene.items.resize(1);
    gpu->render(build_view_frame(front_view(scene, 1)), 64, 64, light);
    EXPECT_EQ(gpu->capacities().instances, 8192u);
    EXPECT_TRUE(near(pixel_at(gpu->read_pixels(), 64, 32, 32), centre, 2));
}

// Parts of every nature, boxes and outlined ones, are drawn by shaders built
// for their decor; a nature code a hair off the whole number (the same decor,
// as the shader classes them) makes the general shader draw them: the
// pictures must be the same.
TEST_F(View3dGpu, ShadersBuiltForOneDecorDrawWhatTheGeneralShaderDraws) {
    MaterialLibrary library;
    library.panels.emplace_back().texture = MaterialTexture{"a.png", texture_bytes(solid_png(200, 40, 40)), 300};
    gpu->upload_textures(texture_slots(library), {});
    const auto scene_with = [](float nudge) {
        SceneMeshes scene;
        const auto add = [&](int kind, int variant) {
            // Seen from the corner, so that the large faces and two edges of each part show.
            const auto n = static_cast<float>(scene.items.size());
            SceneItem item = box({-640.0f + 100.0f * std::fmod(n, 13.0f), -200.0f + 100.0f * std::floor(n / 13.0f), 0},
                                 {80, 70, 19});
            item.color = {0.7f, 0.55f, 0.35f, 1};
            item.material = {static_cast<float>(kind) + nudge, 0.4f, 0.37f, variant == 3 ? 1.0f : 0.0f};
            item.accent = {0.35f, 0.25f, 0.15f, variant == 1 || variant == 3 ? 0.8f : -0.8f};
            item.texture_slot = variant == 2 ? 1.0f : 0.0f;
            item.edges[0] = {0.9f, 0.9f, 0.85f, variant == 0 ? 1.0f : 0.0f};
            if (variant == 4) item.room_role = 2;
            // Outlined parts are drawn as triangles rather than boxes.
            if (variant >= 5) item.outline = std::vector<Vec2f>{{0, 0}, {80, 0}, {80, 50}, {40, 70}, {0, 70}};
            if (variant == 6) item.texture_slot = 1;
            scene.items.push_back(std::move(item));
        };
        // Every nature, with banded edges, a pattern, a texture or the grain along y in turn.
        for (int kind = 0; kind <= 12; ++kind) add(kind, kind % 4);
        add(0, 1), add(4, 2), add(5, 0);
        // Room pieces: every side is a face.
        add(0, 4), add(9, 4), add(12, 4);
        for (const int kind : {0, 3, 5, 9, 10}) add(kind, 5);
        add(0, 6);
        return scene;
    };
    const auto picture = [&](const SceneMeshes& scene) {
        ViewFrameInputs in = front_view(scene, 2);
        in.camera.yaw = 0.5f;
        in.camera.pitch = 0.4f;
        in.camera.distance = 1500;
        gpu->render(build_view_frame(in), 400, 200, light);
        return gpu->read_pixels();
    };
    const std::vector<std::uint8_t> built = picture(scene_with(0));
    const std::vector<std::uint8_t> general = picture(scene_with(0.001f));
    ASSERT_EQ(built.size(), general.size());
    int worst = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < built.size(); ++i) {
        const int gap = std::abs(int{built[i]} - int{general[i]});
        if (gap > worst) worst = gap, at = i;
    }
    EXPECT_LE(worst, 2) << "pixel " << at / 4 % 400 << ", " << at / 4 / 400;
    // The parts are there: the picture is not the background alone.
    EXPECT_FALSE(near(pixel_at(built, 400, 200, 100), pixel_at(built, 400, 2, 2), 10));
}

TEST_F(View3dGpu, SeventeenTexturedMaterialsFillSixteenLayersWithGreyForTheUndecodableOne) {
    MaterialLibrary library;
    for (int i = 0; i < 17; ++i) {
        PanelMaterial panel;
        panel.name = "Décor " + std::to_string(i);
        const std::string bytes = i == 1 ? std::string("pas une image") : i == 0 ? solid_png(230, 20, 20) : solid_png(20, 200, 40);
        panel.texture = MaterialTexture{"image", texture_bytes(bytes), 200.0 + i};
        library.panels.push_back(panel);
    }
    const std::vector<TextureSlot> slots = texture_slots(library);
    ASSERT_EQ(slots.size(), 16u);
    gpu->upload_textures(slots, {});
    for (int k = 0; k < 16; ++k) EXPECT_EQ(gpu->texinfo()[k][0], 200.0f + k) << k;

    // Layer 0 (red) on the left box's face, layer 1 (the grey of the image
    // that did not decode) on the right one's.
    SceneMeshes scene;
    scene.items = {box({-220, -100, 0}, {200, 200, 19}), box({20, -100, 0}, {200, 200, 19})};
    scene.items[0].texture_slot = 1;
    scene.items[1].texture_slot = 2;
    gpu->render(build_view_frame(front_view(scene, 2)), 128, 64, light);
    const std::vector<std::uint8_t> pixels = gpu->read_pixels();
    const OrbitCamera camera = front_view(scene, 2).camera;
    const auto left = project_to_screen(camera, {-120, 0, 19}, 128, 64);
    const auto right = project_to_screen(camera, {120, 0, 19}, 128, 64);
    ASSERT_TRUE(left && right);
    const Pixel red = pixel_at(pixels, 128, static_cast<int>(left->x), static_cast<int>(left->y));
    const Pixel grey = pixel_at(pixels, 128, static_cast<int>(right->x), static_cast<int>(right->y));
    EXPECT_GT(red[0], 3 * red[1]) << red[0] << "," << red[1] << "," << red[2];
    EXPECT_NEAR(grey[0], grey[1], 8);
    EXPECT_NEAR(grey[1], grey[2], 8);
    EXPECT_GT(grey[0], 50);
    EXPECT_LT(grey[0], 150);
}

TEST_F(View3dGpu, DecorMeshesAreCheckedBeforeUploadAndPrunedWhenGone) {
    const auto mesh_with = [](std::uint32_t last_index, std::size_t normals) {
        auto mesh = std::make_shared<DecorMesh>();
        mesh->positions = {{-100, -100, 0}, {100, -100, 0}, {0, 100, 0}};
        mesh->normals.assign(normals, {0, 0, 1});
        DecorPart part;
        part.color = {0.9f, 0.2f, 0.2f};
        part.indices = {0, 1, last_index};
        mesh->parts = {part};
        return std::shared_ptr<const DecorMesh>(mesh);
    };
    SceneMeshes scene;
    scene.decor = {DecorInstance{Mat4{}, mesh_with(2, 3), 1}, DecorInstance{Mat4{}, mesh_with(70000, 3), 2},
                   DecorInstance{Mat4{}, mesh_with(2, 1), 3}};
    gpu->render(build_view_frame(front_view(scene, 1)), 32, 32, light);
    EXPECT_EQ(gpu->decor_cache_size(), 3u);
    EXPECT_EQ(gpu->decor_meshes_drawable(), 1u);
    // The good triangle covers the centre.
    const Pixel centre = pixel_at(gpu->read_pixels(), 32, 16, 16);
    EXPECT_GT(centre[0], centre[1] + 40);

    // A frame without them releases them.
    scene.decor.resize(1);
    gpu->render(build_view_frame(front_view(scene, 1)), 32, 32, light);
    EXPECT_EQ(gpu->decor_cache_size(), 1u);
    scene.decor.clear();
    gpu->render(build_view_frame(front_view(scene, 1)), 32, 32, light);
    EXPECT_EQ(gpu->decor_cache_size(), 0u);
}

TEST_F(View3dGpu, TheDemonstrationKitchenIsDrawnWhereTheCameraPutsItsCabinets) {
    Session session;
    session.project = demo_kitchen();
    refresh_after_edit(session);
    ViewState view;
    ASSERT_TRUE(refresh_scene(session, view));
    const int width = 300, height = 180;
    const float aspect = static_cast<float>(width) / height;
    std::vector<Vec3f> corners;
    for (const SceneItem& item : view.scene.items) {
        if (item.item_id >= kPlinthIdBase) continue;
        for (const Vec3f& c : item_box_corners(item)) corners.push_back(c);
    }
    ASSERT_FALSE(corners.empty());
    OrbitCamera camera;
    camera.yaw = 0.5f;
    camera.pitch = 0.3f;
    fit_camera_to_points(camera, corners, aspect);
    ViewFrameInputs in;
    in.scene = &view.scene;
    in.camera = camera;
    in.aspect = aspect;
    gpu->render(build_view_frame(in), width, height, light);
    const std::vector<std::uint8_t> pixels = gpu->read_pixels();

    // The background of row y, as the gradient paints it.
    const auto background_at = [&](int y) {
        const float t = static_cast<float>(y) / (height - 1);
        Pixel p{255, 255, 255, 255};
        for (int k = 0; k < 3; ++k) p[k] = static_cast<int>(std::lround(light.top[k] + t * (light.bottom[k] - light.top[k])));
        return p;
    };
    int covered = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) covered += near(pixel_at(pixels, width, x, y), background_at(y), 6) ? 0 : 1;
    }
    EXPECT_GT(covered, width * height / 10) << "the picture is nearly blank";

    // The middle of every cabinet's front parts lands on the cabinet, not on the
    // background of its row.
    std::set<std::uint32_t> cabinets;
    for (const SceneItem& item : view.scene.items) {
        if (item.item_id >= kPlinthIdBase || cabinets.contains(item.item_id)) continue;
        cabinets.insert(item.item_id);
        Vec3f lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const SceneItem& part : view.scene.items) {
            if (part.item_id != item.item_id) continue;
            for (const Vec3f& c : item_box_corners(part)) {
                lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
                hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
            }
        }
        const Vec3f front_middle{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, hi.z};
        const auto at = project_to_screen(camera, front_middle, width, height);
        ASSERT_TRUE(at);
        const int x = static_cast<int>(at->x), y = static_cast<int>(at->y);
        ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << item.item_id;
        EXPECT_FALSE(near(pixel_at(pixels, width, x, y), background_at(y), 6)) << "cabinet " << item.item_id;
    }
    EXPECT_GE(cabinets.size(), 4u);
}

// A project written by hand whose decor model names a vertex it does not
// have: it opens, and the view draws the rest of it.
class View3dGpuProject : public test::SessionTest {};

TEST_F(View3dGpuProject, ADecorMeshWithAnIndexOutOfRangeOpensAndDrawsWithoutIt) {
    ASSERT_NE(test::software_gl_context(), nullptr);
    Project project = demo_kitchen();
    auto mesh = std::make_shared<DecorMesh>();
    mesh->positions = {{0, 0, 0}, {300, 0, 0}, {0, 300, 0}};
    mesh->normals.assign(3, {0, 0, 1});
    DecorPart part;
    part.name = "vase";
    part.color = {0.9f, 0.1f, 0.1f};
    part.indices = {0, 1, 4000000};
    mesh->parts = {part};
    DecorModel model;
    model.id = 1;
    model.name = "Vase";
    model.mesh = mesh;
    project.decor_models.push_back(model);
    DecorObject object;
    object.id = 1;
    object.model = 1;
    object.name = "Vase";
    object.position = {500, 900, 300};
    project.decor.push_back(object);
    const std::filesystem::path file = write_file(project, "vase.quorde");

    ASSERT_TRUE(open_project_path(session, file));
    ViewState view;
    refresh_scene(session, view);
    std::string problem;
    const std::unique_ptr<SceneGpu> gpu = SceneGpu::create(problem);
    ASSERT_TRUE(gpu) << problem;
    ViewFrameInputs in;
    in.scene = &view.scene;
    in.camera.target = {1500, 900, 300};
    in.camera.distance = 6000;
    gpu->render(build_view_frame(in), 160, 90, light);
    EXPECT_EQ(gpu->decor_meshes_drawable(), 0u);
    EXPECT_FALSE(view.scene.items.empty());
}

}  // namespace view3d_gpu_test
}  // namespace vq
