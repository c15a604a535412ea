// The orbit camera: its eye, its matrices, pick rays, screen positions and
// framing.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "render/camera/orbit_camera.h"

namespace vq {
namespace orbit_camera_test {

constexpr float pi = std::numbers::pi_v<float>;

// Compares axis by axis, so the distance between the two points may exceed the tolerance slightly.
// A tolerance of 0 asks for equal coordinates.
void expect_near(Vec3f a, Vec3f b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Depth of a point after the division by w.
float depth_of(const OrbitCamera& camera, Vec3f p) {
    // The matrix takes world coordinates, so it holds the view as well as the projection. The
    // aspect of 1.5 scales x and leaves depth alone.
    const Vec4f c = camera_projection(camera, 1.5f) * Vec4f{p.x, p.y, p.z, 1};
    return c.z / c.w;
}

TEST(OrbitCamera, EyeOrbitsTheTarget) {
    OrbitCamera camera;
    camera.distance = 1000;
    expect_near(camera_eye(camera), {0, 0, 1000}, 1e-3f);
    camera.yaw = pi / 2;
    expect_near(camera_eye(camera), {1000, 0, 0}, 1e-3f);
    camera.yaw = 0;
    // A pitch of 45° lifts the eye by 1000 · sin 45° = 707.107 and leaves 1000 · cos 45° = 707.107
    // along z, both counted from the target.
    camera.pitch = pi / 4;
    camera.target = {100, 200, 300};
    expect_near(camera_eye(camera), {100, 200 + 707.107f, 300 + 707.107f}, 1e-2f);
}

TEST(OrbitCamera, PerspectiveDepthRunsFromNearToFarPlane) {
    // Near plane max(0.01 · distance, 5), far plane 20 · distance + 20000.
    struct Case {
        float distance;
        float near;
        float far;
    };
    // At distance 200 one hundredth is 2, so the floor of 5 sets the near plane; at 3000 it is 30.
    // The far planes are 4000 + 20000 and 60000 + 20000.
    for (const Case c : {Case{200, 5, 24000}, Case{3000, 30, 80000}}) {
        OrbitCamera camera;
        camera.distance = c.distance;
        EXPECT_NEAR(depth_of(camera, {0, 0, c.distance - c.near}), 0, 1e-4f) << c.distance;
        EXPECT_NEAR(depth_of(camera, {0, 0, c.distance - c.far}), 1, 1e-4f) << c.distance;
        EXPECT_NEAR(depth_of(camera, {0, 0, c.distance - c.far + 100}), 1, 1e-3f);
    }
}

TEST(OrbitCamera, OrthographicShowsTheSameHeightAtTheTarget) {
    OrbitCamera camera;
    camera.distance = 2000;
    camera.fov_y = 0.8f;
    // Half the field of view, 0.4 rad, at 2000 from the eye: tan 0.4 · 2000 is about 845.6. Pixel
    // rows count downwards, so a point this high lands on row 0.
    const float half_height = std::tan(0.4f) * 2000;
    const auto top_edge = [&](const OrbitCamera& c) {
        return project_to_screen(c, {0, half_height, 0}, 800, 600)->y;
    };
    EXPECT_NEAR(top_edge(camera), 0, 0.01f);
    camera.projection = CameraProjection::Orthographic;
    EXPECT_NEAR(top_edge(camera), 0, 0.01f);
    // Depth 0.5 in the eye's plane, and w always 1.
    const Vec4f c = camera_projection(camera, 1) * Vec4f{0, 0, 2000, 1};
    // The point is the eye itself. In perspective its w would be 0 and the division impossible;
    // here it lies halfway through the depth range.
    EXPECT_FLOAT_EQ(c.w, 1);
    EXPECT_NEAR(c.z, 0.5f, 1e-6f);
}

TEST(OrbitCamera, CentrePixelLooksAtTheTarget) {
    OrbitCamera camera;
    camera.target = {500, 400, 300};
    camera.distance = 2500;
    camera.yaw = 0.6f;
    camera.pitch = 0.3f;
    const PickRay ray = camera_pick_ray(camera, 400, 300, 800, 600);
    expect_near(ray.origin, camera_eye(camera), 1e-3f);
    expect_near(ray.direction, normalize_or_zero(camera.target - camera_eye(camera)), 1e-4f);
    const std::optional<Vec2f> centre = project_to_screen(camera, camera.target, 800, 600);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 400, 1e-2f);
    EXPECT_NEAR(centre->y, 300, 1e-2f);

    // Orthographic rays all run along the view, from behind the eye.
    camera.projection = CameraProjection::Orthographic;
    // An off-centre pixel, because the centre one would have this direction in perspective too.
    const PickRay corner = camera_pick_ray(camera, 10, 20, 800, 600);
    expect_near(corner.direction, normalize_or_zero(camera.target - camera_eye(camera)), 1e-4f);
    // The origin may lie behind the eye and still have a pixel, since the orthographic projection
    // turns no point away for that.
    const std::optional<Vec2f> back = project_to_screen(camera, corner.origin, 800, 600);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->x, 10, 0.05f);
    EXPECT_NEAR(back->y, 20, 0.05f);
}

TEST(OrbitCamera, PickRayGoesThroughTheProjectedPoint) {
    OrbitCamera camera;
    camera.target = {1000, 800, 0};
    camera.distance = 4000;
    camera.yaw = -0.4f;
    camera.pitch = 0.25f;
    const Vec3f point{1300, 200, 450};
    const std::optional<Vec2f> pixel = project_to_screen(camera, point, 1600, 1000);
    ASSERT_TRUE(pixel);
    const PickRay ray = camera_pick_ray(camera, pixel->x, pixel->y, 1600, 1000);
    // Taking away the part along the ray leaves the sideways distance. This needs a direction of
    // length 1; otherwise the part removed would be scaled by its squared length.
    const Vec3f to_point = point - ray.origin;
    // The point lies on the ray: nothing of it is off the ray's direction.
    const Vec3f off = to_point - dot(to_point, ray.direction) * ray.direction;
    EXPECT_LT(length(off), 0.5f);
}

TEST(OrbitCamera, PointBehindTheEyeHasNoPixelInPerspective) {
    OrbitCamera camera;
    camera.distance = 1000;
    // The eye is at z = 1000 looking down −Z: 1500 is behind it, and 1000 is the eye itself, where
    // w is 0.
    EXPECT_FALSE(project_to_screen(camera, {0, 0, 1500}, 800, 600));
    EXPECT_FALSE(project_to_screen(camera, {0, 0, 1000}, 800, 600));
    camera.projection = CameraProjection::Orthographic;
    EXPECT_TRUE(project_to_screen(camera, {0, 0, 1500}, 800, 600));
}

// A point beyond single precision, in either projection, has no pixel: the
// view would draw its handles at a place that is no number.
TEST(OrbitCamera, APointThatIsNoFiniteNumberHasNoPixel) {
    const float inf = std::numeric_limits<float>::infinity();
    for (const CameraProjection projection : {CameraProjection::Perspective, CameraProjection::Orthographic}) {
        OrbitCamera camera;
        camera.projection = projection;
        // A NaN fails every ordered comparison, so a check such as w <= 0 would let it through; it
        // takes a test for finite values.
        for (const Vec3f point : {Vec3f{inf, 0, 0}, Vec3f{0, -inf, 0}, Vec3f{0, std::nanf(""), 0}}) {
            EXPECT_FALSE(project_to_screen(camera, point, 800, 600)) << static_cast<int>(projection);
        }
    }
}

TEST(OrbitCamera, FramingCentresAndFitsThePoints) {
    OrbitCamera camera;
    camera.yaw = 0.5f;
    camera.pitch = 0.4f;
    const std::vector<Vec3f> points = {{0, 0, 0}, {3000, 2200, 600}, {1500, 0, 600}, {0, 2200, 0}};
    fit_camera_to_points(camera, points, 1.6f);
    // The centre of the bounding box, not the mean of the points: x runs from 0 to 3000, giving
    // 1500, while the mean would be 1125.
    expect_near(camera.target, {1500, 1100, 300}, 1e-3f);
    EXPECT_FLOAT_EQ(camera.yaw, 0.5f);
    EXPECT_FLOAT_EQ(camera.pitch, 0.4f);
    // Every point shows within the view, and one of them touches the 8 % margin.
    float widest = 0;
    for (const Vec3f& p : points) {
        const std::optional<Vec2f> s = project_to_screen(camera, p, 1600, 1000);
        ASSERT_TRUE(s);
        EXPECT_GT(s->x, 0);
        EXPECT_LT(s->x, 1600);
        EXPECT_GT(s->y, 0);
        EXPECT_LT(s->y, 1000);
        // Offset from the centre over half the side: 0 in the middle, 1 at an edge. An 8 % margin
        // therefore puts the outermost point near 0.92.
        widest = std::max({widest, std::abs(s->x - 800) / 800, std::abs(s->y - 500) / 500});
    }
    EXPECT_NEAR(widest, 0.92f, 0.03f);
}

TEST(OrbitCamera, FramingEdgeCases) {
    OrbitCamera camera;
    camera.distance = 5000;
    const OrbitCamera before = camera;
    fit_camera_to_points(camera, {}, 1.5f);
    EXPECT_EQ(camera, before);

    // One point, or points a few millimetres apart: distance 100.
    const std::vector<Vec3f> one = {{10, 20, 30}};
    fit_camera_to_points(camera, one, 1.5f);
    expect_near(camera.target, {10, 20, 30}, 0);
    EXPECT_FLOAT_EQ(camera.distance, 100);
    const std::vector<Vec3f> close = {{0, 0, 0}, {3, 2, 1}};
    fit_camera_to_points(camera, close, 1.5f);
    EXPECT_FLOAT_EQ(camera.distance, 100);

    // Aspects below 0.05 frame as 0.05.
    const std::vector<Vec3f> wide = {{-5000, 0, 0}, {5000, 0, 0}};
    // Both start as default cameras, so the aspect is the only difference.
    OrbitCamera a, b;
    fit_camera_to_points(a, wide, 0.01f);
    fit_camera_to_points(b, wide, 0.05f);
    EXPECT_FLOAT_EQ(a.distance, b.distance);
}

}  // namespace orbit_camera_test
}  // namespace vq
