// Orbiting, panning and zooming the 3-D view's camera with the pointer.

#include <gtest/gtest.h>

#include <cmath>

#include "render/camera/camera_navigation.h"

namespace vq {
namespace camera_navigation_test {

TEST(CameraNavigation, OrbitStopsAtThePoleWhileTheYawTurnsOn) {
    OrbitCamera camera;
    orbit_camera(camera, 10, 20);
    EXPECT_FLOAT_EQ(camera.yaw, -0.08f);
    EXPECT_FLOAT_EQ(camera.pitch, 0.16f);
    for (int i = 0; i < 50; ++i) orbit_camera(camera, 100, 100);
    EXPECT_EQ(camera.pitch, camera_pitch_limit);
    EXPECT_NEAR(camera.yaw, -0.08f - 50 * 0.8f, 1e-3);
    orbit_camera(camera, 0, -1e6f);
    EXPECT_EQ(camera.pitch, -camera_pitch_limit);
}

TEST(CameraNavigation, PanningKeepsThePointUnderThePointer) {
    // In perspective the target's depth moves with the pointer; in the
    // orthographic projection every depth does, by the same scale.
    const struct {
        CameraProjection projection;
        Vec3f offset;  // of the point followed, from the target
    } cases[] = {
        {CameraProjection::Perspective, {0, 0, 0}},
        {CameraProjection::Orthographic, {0, 0, 0}},
        {CameraProjection::Orthographic, {-300, 150, 700}},
    };
    for (const auto& c : cases) {
        OrbitCamera camera;
        camera.target = {100, 200, 300};
        camera.distance = 2000;
        camera.yaw = 0.7f;
        camera.pitch = 0.4f;
        camera.projection = c.projection;
        const float width = 800, height = 600;
        const Vec3f point = camera.target + c.offset;
        const auto before = project_to_screen(camera, point, width, height);
        ASSERT_TRUE(before);
        pan_camera(camera, 40, -25, height);
        const auto after = project_to_screen(camera, point, width, height);
        ASSERT_TRUE(after);
        // The point's old place follows the pointer by the drag.
        EXPECT_NEAR(after->x - before->x, 40, 0.05) << static_cast<int>(c.projection) << " " << c.offset.z;
        EXPECT_NEAR(after->y - before->y, -25, 0.05) << static_cast<int>(c.projection) << " " << c.offset.z;
        // A view of no height counts as one point: no division by zero.
        pan_camera(camera, 1, 1, 0);
        EXPECT_TRUE(std::isfinite(camera.target.x) && std::isfinite(camera.target.y) && std::isfinite(camera.target.z));
    }
}

TEST(CameraNavigation, ZoomStaysWithinItsRange) {
    struct Case {
        float distance;
        float wheel;
        float pinch;
        float expected;
    };
    const Case cases[] = {
        {1000, 100, 1, 1000 * std::exp(-0.15f)},  // scrolling up comes closer
        {1000, -100, 1, 1000 * std::exp(0.15f)},
        {60, 5000, 1, 50},                        // held at 50 mm
        {150000, -5000, 1, 200000},               // and at 200 m
        {1000, 0, 1.5f, 1000 * std::exp(-0.3f)},  // fingers apart come closer
        {1000, 0, 1.00005f, 1000},                // within the dead zone
        {1000, 100, 1.5f, 1000 * std::exp(-0.45f)},  // both in one frame
    };
    for (const Case& c : cases) {
        OrbitCamera camera;
        camera.distance = c.distance;
        zoom_camera_wheel(camera, c.wheel);
        zoom_camera_pinch(camera, c.pinch);
        EXPECT_NEAR(camera.distance, c.expected, c.expected * 1e-5) << c.distance << " " << c.wheel << " " << c.pinch;
    }
}

}  // namespace camera_navigation_test
}  // namespace vq
