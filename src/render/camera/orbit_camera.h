#pragma once
// The camera every 3-D picture is seen through: it orbits a target point at a
// distance, turned by a yaw about the vertical and raised by a pitch. One
// matrix serves the 3-D view, the pictures of documents and picking. All
// arithmetic is single precision; angles are radians, lengths millimetres.

#include <cstdint>
#include <optional>
#include <span>

#include "render/math/mat4.h"
#include "render/math/vec.h"

namespace vq {

enum class CameraProjection : std::uint8_t { Perspective = 0, Orthographic = 1 };

// The operations need distance > 0 and a pitch strictly between −90° and 90°.
struct OrbitCamera {
    Vec3f target;
    float distance = 1000;
    float yaw = 0;    // 0: the eye on the +Z side; π/2 on the +X side
    float pitch = 0;  // positive above the target
    float fov_y = 0.785398163f;
    CameraProjection projection = CameraProjection::Perspective;

    bool operator==(const OrbitCamera&) const = default;
};

// A ray through a screen point: origin and unit direction, world mm.
struct PickRay {
    Vec3f origin;
    Vec3f direction;
};

Vec3f camera_eye(const OrbitCamera& camera);

// Projection × view for a viewport of that width / height. Depth after the
// division by w runs from 0 at the near plane to 1 at the far plane in
// perspective; in orthographic mode it is 0.5 in the eye's plane and w is 1.
Mat4 camera_projection(const OrbitCamera& camera, float aspect);

// The ray through pixel (x, y), y growing downwards, of a width × height viewport.
PickRay camera_pick_ray(const OrbitCamera& camera, float x, float y, float width, float height);

// Pixel position of a world point, from the top-left corner, not clipped to
// the viewport; none in perspective for a point in the eye's plane or behind
// it, and none for a point whose place is not a finite number.
std::optional<Vec2f> project_to_screen(const OrbitCamera& camera, Vec3f point, float width, float height);

// Puts the target on the centre of the points' box and sets the distance that
// shows them all with an 8 % margin, at least 100; angles and projection stay.
// An empty set changes nothing.
void fit_camera_to_points(OrbitCamera& camera, std::span<const Vec3f> points, float aspect);

}  // namespace vq
