/*
 * Turns pointer movement into changes of a camera the caller owns, keeping no state between calls.
 * Orbiting touches only the angles and panning only the target, while both zooms end in one helper
 * that clamps the distance.
 */
#include "render/camera/camera_navigation.h"

#include <algorithm>
#include <cmath>

namespace vq {

void orbit_camera(OrbitCamera& camera, float dx, float dy) {
    camera.yaw -= camera_orbit_rate * dx;
    camera.pitch = std::clamp(camera.pitch + camera_orbit_rate * dy, -camera_pitch_limit, camera_pitch_limit);
}

void pan_camera(OrbitCamera& camera, float dx, float dy, float view_height) {
    const Vec3f eye = camera_eye(camera);
    const Vec3f w = normalize_or_zero(eye - camera.target);
    const Vec3f right = normalize_or_zero(cross({0, 1, 0}, w));
    const Vec3f up = normalize_or_zero(cross(w, right));
    // World millimetres per point in the target's plane: at distance 1000, a 45° field and a
    // height of 800, about 1.04.
    const float s = 2 * camera.distance * std::tan(camera.fov_y / 2) / std::max(view_height, 1.0f);
    camera.target = camera.target + s * (dy * up - dx * right);
}

namespace camera_navigation_detail {

void scale_distance(OrbitCamera& camera, float exponent) {
    camera.distance = std::clamp(camera.distance * std::exp(exponent), camera_min_distance, camera_max_distance);
}

}  // namespace camera_navigation_detail

void zoom_camera_wheel(OrbitCamera& camera, float scroll_y) {
    if (scroll_y == 0) return;
    camera_navigation_detail::scale_distance(camera, camera_wheel_rate * scroll_y);
}

void zoom_camera_pinch(OrbitCamera& camera, float factor) {
    // Written as a negated test so that a NaN factor also returns here and never reaches the
    // distance.
    if (!(std::abs(factor - 1) > 0.0001f)) return;
    camera_navigation_detail::scale_distance(camera, (factor - 1) * camera_pinch_gain * camera_wheel_rate);
}

}  // namespace vq
