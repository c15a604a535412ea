/*
 * Derives everything from the camera's few fields on each call: the basis gives the eye and the
 * view axes, the matrix is built from these, and both picking and screen projection go through
 * that same matrix, so they agree with a picture drawn with it. Fitting works the other way round
 * and writes the target and distance from a set of points.
 */
#include "render/camera/orbit_camera.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace orbit_camera_detail {

struct Basis {
    Vec3f back;  // from the target toward the eye
    Vec3f eye;
    Vec3f forward;
    Vec3f right;
    Vec3f up;
};

Basis camera_basis(const OrbitCamera& camera) {
    Basis b;
    const float cp = std::cos(camera.pitch);
    b.back = {cp * std::sin(camera.yaw), std::sin(camera.pitch), cp * std::cos(camera.yaw)};
    b.eye = camera.target + camera.distance * b.back;
    b.forward = normalize_or_zero(camera.target - b.eye);
    // A forward parallel to the vertical would leave no right axis, hence the pitch limit short of
    // 90°.
    b.right = normalize_or_zero(cross(b.forward, {0, 1, 0}));
    // Right and forward are perpendicular unit vectors, so up has unit length without normalising.
    b.up = cross(b.right, b.forward);
    return b;
}

float far_distance(const OrbitCamera& camera) { return 20 * camera.distance + 20000; }

Vec3f divide_by_w(Vec4f p) { return {p.x / p.w, p.y / p.w, p.z / p.w}; }

}  // namespace orbit_camera_detail

using namespace orbit_camera_detail;

Vec3f camera_eye(const OrbitCamera& camera) { return camera_basis(camera).eye; }

Mat4 camera_projection(const OrbitCamera& camera, float aspect) {
    const Basis b = camera_basis(camera);
    Mat4 view;
    const Vec3f rows[3] = {b.right, b.up, -b.forward};
    const float offsets[3] = {-dot(b.right, b.eye), -dot(b.up, b.eye), dot(b.forward, b.eye)};
    for (int r = 0; r < 3; ++r) {
        view.at(r, 0) = rows[r].x;
        view.at(r, 1) = rows[r].y;
        view.at(r, 2) = rows[r].z;
        view.at(r, 3) = offsets[r];
    }
    const float far = far_distance(camera);
    Mat4 projection;
    projection.m.fill(0);
    if (camera.projection == CameraProjection::Perspective) {
        const float near = std::max(0.01f * camera.distance, 5.0f);
        const float c = std::cos(camera.fov_y / 2) / std::sin(camera.fov_y / 2);
        projection.at(0, 0) = c / aspect;
        projection.at(1, 1) = c;
        // With these two terms a point at view z = −near gets depth 0 and one at −far gets depth
        // 1, after the division by w = −z.
        projection.at(2, 2) = far / (near - far);
        projection.at(2, 3) = near * far / (near - far);
        projection.at(3, 2) = -1;
    } else {
        // Half the height seen at the target's distance, so an object in the target's plane keeps
        // its size when the projection is switched.
        const float h = std::tan(camera.fov_y / 2) * camera.distance;
        const float w = aspect * h;
        projection.at(0, 0) = 1 / w;
        projection.at(1, 1) = 1 / h;
        // Depth is 0.5 − z / (2 far), so geometry up to far behind the eye still falls within 0 to
        // 1.
        projection.at(2, 2) = -1 / (2 * far);
        projection.at(2, 3) = 0.5f;
        projection.at(3, 3) = 1;
    }
    return projection * view;
}

PickRay camera_pick_ray(const OrbitCamera& camera, float x, float y, float width, float height) {
    const float nx = 2 * x / width - 1;
    const float ny = 1 - 2 * y / height;
    const Mat4 m = camera_projection(camera, width / height);
    const Mat4 i = inverse(m).value_or(Mat4{});
    const Vec3f far_point = divide_by_w(i * Vec4f{nx, ny, 1, 1});
    // Without perspective the rays are parallel and each needs its own origin; depth −1 puts it 3
    // × far behind the eye's plane.
    const Vec3f origin = camera.projection == CameraProjection::Perspective ? camera_eye(camera)
                                                                             : divide_by_w(i * Vec4f{nx, ny, -1, 1});
    return {origin, normalize_or_zero(far_point - origin)};
}

std::optional<Vec2f> project_to_screen(const OrbitCamera& camera, Vec3f point, float width, float height) {
    const Vec4f clip = camera_projection(camera, width / height) * Vec4f{point.x, point.y, point.z, 1};
    if (clip.w <= 1e-6f && camera.projection == CameraProjection::Perspective) return std::nullopt;
    const float nx = clip.x / clip.w, ny = clip.y / clip.w;
    const Vec2f pixel{(nx + 1) / 2 * width, (1 - ny) / 2 * height};
    // A point beyond single precision has no place on the screen to draw at.
    if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y)) return std::nullopt;
    return pixel;
}

void fit_camera_to_points(OrbitCamera& camera, std::span<const Vec3f> points, float aspect) {
    if (points.empty()) return;
    Vec3f lo = points[0], hi = points[0];
    for (const Vec3f& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    camera.target = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    const Basis b = camera_basis(camera);
    const float tv = std::tan(camera.fov_y / 2) * 0.92f;
    const float th = std::max(aspect, 0.05f) * tv;
    float distance = 100;
    for (const Vec3f& p : points) {
        const Vec3f r = p - camera.target;
        float need = std::max(std::abs(dot(r, b.right)) / th, std::abs(dot(r, b.up)) / tv);
        // The view narrows toward the eye, so a nearer point needs more distance: 500 mm up and
        // 200 mm toward the eye at 45° give 500 / 0.381 + 200, about 1512.
        if (camera.projection == CameraProjection::Perspective) need += dot(r, b.back);
        distance = std::max(distance, need);
    }
    camera.distance = distance;
}

}  // namespace vq
