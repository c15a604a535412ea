// The CPU rasteriser: sizes it refuses, background, shading, translucency,
// back faces, outlines, supersampling and the cut at the near plane.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/thread_census.h"
#include "thread_starts_fail.h"
#include "format/number.h"
#include "render/raster/rasterize.h"
#include "render/render_fixtures.h"

namespace vq {
namespace rasterize_test {

using render_fixtures::box_item;

// Looking straight down −Z at the origin, 1000 mm high and wide in view.
OrbitCamera front_camera(CameraProjection projection = CameraProjection::Orthographic) {
    OrbitCamera camera;
    camera.distance = 2000;
    camera.fov_y = 2 * std::atan(0.25f);
    camera.projection = projection;
    return camera;
}

RasterOptions options(std::uint64_t size, std::uint64_t n = 1) {
    RasterOptions o;
    o.width = size;
    o.height = size;
    o.supersampling = n;
    o.background = {0, 0, 0};
    return o;
}

std::array<std::uint8_t, 3> pixel(const RgbImage& image, std::uint64_t x, std::uint64_t y) {
    const std::uint8_t* p = image.pixels.data() + (y * image.width + x) * 3;
    return {p[0], p[1], p[2]};
}

RgbImage draw(const std::vector<SceneItem>& items, const OrbitCamera& camera, const RasterOptions& o) {
    SceneMeshes scene;
    scene.items = items;
    Result<RgbImage> image = rasterize_scene(scene, camera, o);
    EXPECT_TRUE(image) << (image ? "" : image.error().text);
    return image.value_or(RgbImage{});
}

// A white box whose front face (z = 0) covers the whole view.
SceneItem white_wall(float alpha = 1, float z = -100) {
    SceneItem wall = box_item({2000, 2000, 100}, {-1000, -1000, z});
    wall.color = {1, 1, 1, alpha};
    return wall;
}

// Brightness of a face turned towards +Z.
const float facing_brightness = raster_face_colour({0, 0, 1}, {1, 1, 1}, false)[0];

std::uint8_t byte_of(float v) { return static_cast<std::uint8_t>(std::min(v * 255 + 0.5f, 255.0f)); }

TEST(Rasterize, RefusesEmptyAndOversizedPictures) {
    const SceneMeshes scene;
    const OrbitCamera camera = front_camera();
    for (const auto& [w, h] : {std::pair<std::uint64_t, std::uint64_t>{0, 100}, {100, 0}}) {
        const Result<RgbImage> image = rasterize_scene(scene, camera, RasterOptions{w, h, 1, {}, false});
        ASSERT_FALSE(image);
        EXPECT_NE(image.error().text.find("au moins 1 pixel"), std::string::npos);
        EXPECT_EQ(error_message(image.error(), Language::English),
                  "Picture of " + format_number(static_cast<double>(w)) + " × " + format_number(static_cast<double>(h)) +
                      " pixels refused: the width and the height must be at least 1 pixel.");
    }
    RasterOptions huge = options(8192, 2);
    const Result<RgbImage> refused = rasterize_scene(scene, camera, huge);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().text.find("échantillons"), std::string::npos);
    EXPECT_EQ(refused.error().args[0], format_number(8192));
    EXPECT_NE(error_message(refused.error(), Language::English).find("at most"), std::string::npos);
    // Sizes whose product does not fit in 64 bits are refused too.
    huge = {std::uint64_t{1} << 40, std::uint64_t{1} << 40, std::uint64_t{1} << 33, {}, false};
    EXPECT_FALSE(rasterize_scene(scene, camera, huge));
    // A size within the limit is drawn.
    EXPECT_TRUE(rasterize_scene(scene, camera, options(200, 2)));
}

TEST(Rasterize, EmptySceneIsTheBackground) {
    RasterOptions o = options(7);
    o.height = 3;
    o.background = {245, 246, 248};
    const RgbImage image = draw({}, front_camera(), o);
    EXPECT_EQ(image.width, 7u);
    EXPECT_EQ(image.height, 3u);
    ASSERT_EQ(image.pixels.size(), 7u * 3 * 3);
    for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
        EXPECT_EQ(image.pixels[i], 245);
        EXPECT_EQ(image.pixels[i + 1], 246);
        EXPECT_EQ(image.pixels[i + 2], 248);
    }
}

TEST(Rasterize, FaceShading) {
    const Vec3f light = normalize_or_zero({0.45f, 0.85f, 0.55f});
    EXPECT_NEAR(raster_face_colour(light, {1, 1, 1}, false)[0], 0.93f, 1e-5);
    EXPECT_NEAR(raster_face_colour(-light, {1, 1, 1}, false)[0], 0.63f, 1e-5);
    EXPECT_NEAR(raster_face_colour(normalize_or_zero({0.85f, -0.45f, 0}), {1, 1, 1}, false)[0], 0.38f, 1e-5);
    const std::array<float, 3> selected = raster_face_colour(light, {1, 1, 1}, true);
    EXPECT_NEAR(selected[0], 0.972f, 1e-5);
    EXPECT_NEAR(selected[1], 0.702f, 1e-5);
    EXPECT_NEAR(selected[2], 0.432f, 1e-5);
    const std::array<float, 3> red = raster_face_colour(light, {1, 0, 0.5f}, false);
    EXPECT_NEAR(red[1], 0, 1e-7);
    EXPECT_NEAR(red[2], 0.465f, 1e-5);
}

TEST(Rasterize, OpacityBlendsAndFaintItemsAreSkipped) {
    struct Case {
        float alpha;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {1, byte_of(facing_brightness)},
        {0.5f, byte_of(0.5f * facing_brightness)},  // front face only: a box shows no back face
        {0.02f, byte_of(0.02f * facing_brightness)},
        {0.019f, 0},
    };
    for (const Case& c : cases) {
        const RgbImage image = draw({white_wall(c.alpha)}, front_camera(), options(10));
        EXPECT_EQ(pixel(image, 5, 5)[0], c.expected) << c.alpha;
    }
    EXPECT_GT(byte_of(0.02f * facing_brightness), 0);
}

TEST(Rasterize, TranslucentShapedPanelsShowTheirBackFaces) {
    SceneItem panel = white_wall(0.5f);
    panel.outline = std::vector<Vec2f>{{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}};
    const float back_brightness = raster_face_colour({0, 0, -1}, {1, 1, 1}, false)[0];
    // Per triangle pair the far cap (facing the eye) first, then the near cap.
    const float front = 0.5f * facing_brightness;
    const float both = front + (back_brightness - front) * 0.5f;
    // (A sample off the diagonal along which the caps are split.)
    EXPECT_EQ(pixel(draw({panel}, front_camera(), options(10)), 3, 7)[0], byte_of(both));
    panel.color[3] = 1;
    EXPECT_EQ(pixel(draw({panel}, front_camera(), options(10)), 3, 7)[0], byte_of(facing_brightness));
}

TEST(Rasterize, NearerOpaqueFacesHideFartherOnesWhateverTheOrder) {
    SceneItem near = box_item({200, 200, 100}, {-100, -100, 0});
    near.color = {1, 0, 0, 1};
    SceneItem far = white_wall();
    far.color = {0, 0, 1, 1};
    for (const bool near_first : {true, false}) {
        const std::vector<SceneItem> items = near_first ? std::vector{near, far} : std::vector{far, near};
        const RgbImage image = draw(items, front_camera(), options(10));
        EXPECT_GT(pixel(image, 5, 5)[0], 0);
        EXPECT_EQ(pixel(image, 5, 5)[2], 0);
        EXPECT_EQ(pixel(image, 0, 0)[0], 0);
        EXPECT_GT(pixel(image, 0, 0)[2], 0);
    }
    // Two faces at exactly the same depth: the first drawn stays.
    SceneItem twin = white_wall();
    twin.color = {0, 1, 0, 1};
    const RgbImage tie = draw({white_wall(), twin}, front_camera(), options(10));
    EXPECT_EQ(pixel(tie, 5, 5)[0], byte_of(facing_brightness));
}

TEST(Rasterize, OutlinesOnOpaqueBoxesOnly) {
    // A box seen from above and to the right: its front-top edge shows, the
    // hidden back-bottom edge stays under its faces.
    OrbitCamera camera = front_camera(CameraProjection::Perspective);
    camera.yaw = 0.5f;
    camera.pitch = 0.4f;
    camera.fov_y = 0.9f;
    const SceneItem box = box_item({400, 400, 400}, {-200, -200, -200});
    RasterOptions o = options(200);
    o.outlines = true;
    o.background = {255, 255, 255};
    const auto near_outline = [&](const RgbImage& image, Vec3f p,
                                  std::array<std::uint8_t, 3> colour = {26, 26, 31}) {
        const Vec2f s = *project_to_screen(camera, p, 200, 200);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const auto c = pixel(image, static_cast<std::uint64_t>(s.x + dx), static_cast<std::uint64_t>(s.y + dy));
                if (c == colour) return true;
            }
        }
        return false;
    };
    const Vec3f visible{0, 200, 200}, hidden{-200, -200, 0};
    const RgbImage opaque = draw({box}, camera, o);
    EXPECT_TRUE(near_outline(opaque, visible));
    EXPECT_FALSE(near_outline(opaque, hidden));
    SceneItem faint = box;
    faint.color[3] = 0.998f;
    EXPECT_FALSE(near_outline(draw({faint}, camera, o), visible));
    faint.color[3] = 0.999f;
    EXPECT_TRUE(near_outline(draw({faint}, camera, o), visible));
    SceneItem selected = box;
    selected.selected = true;
    EXPECT_TRUE(near_outline(draw({selected}, camera, o), visible, {255, 115, 0}));
    o.outlines = false;
    EXPECT_FALSE(near_outline(draw({box}, camera, o), visible));
}

TEST(Rasterize, SupersamplingAveragesEachPixel) {
    // A wall covering the left 25 mm of a 100 mm pixel-wide view.
    OrbitCamera camera = front_camera();
    camera.fov_y = 2 * std::atan(50.0f / 2000);
    SceneItem wall = box_item({25, 200, 10}, {-50, -100, 0});
    wall.color = {1, 1, 1, 1};
    const RgbImage one = draw({wall}, camera, options(1, 1));
    const RgbImage zero = draw({wall}, camera, options(1, 0));
    EXPECT_EQ(one, zero);
    EXPECT_EQ(pixel(one, 0, 0)[0], 0);  // the only sample, at the centre, is not covered
    const RgbImage four = draw({wall}, camera, options(1, 4));
    EXPECT_EQ(pixel(four, 0, 0)[0], byte_of(facing_brightness / 4));
}

TEST(Rasterize, SelectedItemsAreTinted) {
    SceneItem wall = white_wall();
    wall.selected = true;
    const std::array<float, 3> c = raster_face_colour({0, 0, 1}, {1, 1, 1}, true);
    const RgbImage image = draw({wall}, front_camera(), options(10));
    EXPECT_EQ(pixel(image, 5, 5), (std::array<std::uint8_t, 3>{byte_of(c[0]), byte_of(c[1]), byte_of(c[2])}));
}

// Standing inside a room and looking across it: the floor runs behind the eye.
TEST(Rasterize, FacesReachingBehindTheEyeAreCutAtTheNearPlane) {
    OrbitCamera camera;
    camera.target = {0, 1000, 0};
    camera.distance = 100;
    camera.pitch = 0.1f;
    camera.fov_y = 1.2f;
    SceneItem floor = box_item({10000, 30, 10000}, {-5000, -30, -5000});
    floor.color = {1, 1, 1, 1};
    SceneItem shaped = floor;
    shaped.outline = std::vector<Vec2f>{{0, 0}, {10000, 0}, {10000, 30}, {0, 30}};
    for (const SceneItem& item : {floor, shaped}) {
        const RgbImage image = draw({item}, camera, options(40));
        EXPECT_GT(pixel(image, 20, 39)[0], 0) << item.outline.has_value();  // the floor at the viewer's feet
        EXPECT_EQ(pixel(image, 20, 0)[0], 0);                                 // nothing above the horizon
    }
}

// A picture large enough to be drawn by several threads, each band on its
// own: every row of the image is written, and with its own band's content.
TEST(Rasterize, LargePicturesHaveEveryBandInItsPlace) {
    // A wall over the lower-left quarter of the view (y upwards in the scene).
    SceneItem wall = box_item({500, 500, 10}, {-500, -500, 0});
    wall.color = {1, 1, 1, 1};
    RasterOptions o = options(1100);
    o.background = {10, 20, 30};
    const RgbImage image = draw({wall}, front_camera(), o);
    ASSERT_EQ(image.pixels.size(), 1100u * 1100u * 3u);
    const std::array<std::uint8_t, 3> background{10, 20, 30};
    const std::uint8_t lit = byte_of(facing_brightness);
    for (const std::uint64_t y : {0u, 31u, 32u, 300u, 549u, 551u, 700u, 1068u, 1099u}) {
        EXPECT_EQ(pixel(image, 100, y), (y < 550 ? background : std::array<std::uint8_t, 3>{lit, lit, lit})) << y;
        EXPECT_EQ(pixel(image, 1000, y), background) << y;
    }
}

// The system has no thread left for the helpers a large picture asks for:
// the calling thread draws every band, and the picture is the very one
// drawn with them.
TEST(Rasterize, ALargePictureWithoutItsHelpersIsTheSamePicture) {
    if (machine_threads() < 2) GTEST_SKIP() << "one core: no helper is ever asked for";
    if (!test::no_helper_kept_yet()) GTEST_SKIP() << "helpers kept by an earlier test: no thread is started";
    SceneItem wall = box_item({500, 500, 10}, {-500, -500, 0});
    wall.color = {1, 1, 1, 1};
    const RasterOptions o = options(1100);
    SceneMeshes scene;
    scene.items = {wall};
    std::optional<Result<RgbImage>> alone;
    {
        const test::ThreadStartsFail no_threads(0);
        EXPECT_NO_THROW(alone = rasterize_scene(scene, front_camera(), o));
    }
    ASSERT_TRUE(alone && *alone);
    const RgbImage shared = draw({wall}, front_camera(), o);
    EXPECT_GE(helper_thread_count(), 1u) << "the helpers were asked for";
    EXPECT_TRUE((*alone)->pixels == shared.pixels);
}

}  // namespace rasterize_test
}  // namespace vq
