#pragma once
// How the pointer moves the orbit camera of the 3-D view: dragging the
// background orbits or pans, the wheel and the pinch gesture zoom. Deltas are
// in the view's points, y growing downwards.

#include "render/camera/orbit_camera.h"

namespace vq {

inline constexpr float camera_orbit_rate = 0.008f;     // radian per point
inline constexpr float camera_pitch_limit = 1.553343f;  // 89°
inline constexpr float camera_wheel_rate = -0.0015f;   // per point of scroll
inline constexpr float camera_pinch_gain = 400.0f;
inline constexpr float camera_min_distance = 50.0f;
inline constexpr float camera_max_distance = 200000.0f;

// Turns about the target: the yaw decreases by 0.008 dx (unbounded), the
// pitch increases by 0.008 dy, held within ±89°.
void orbit_camera(OrbitCamera& camera, float dx, float dy);

// Moves the target so that the point under the pointer follows it: by
// s (dy U − dx R), R and U the screen's right and up, s = 2 d tan(fov / 2) /
// the view's height (at least 1 point), in both projections.
void pan_camera(OrbitCamera& camera, float dx, float dy, float view_height);

// A wheel step of `scroll_y` points (positive: closer): the distance times
// exp(−0.0015 scroll_y), held within 50..200 000 mm.
void zoom_camera_wheel(OrbitCamera& camera, float scroll_y);

// A pinch of factor `factor` (above 1: fingers apart, closer): the distance
// times exp((factor − 1) × 400 × −0.0015), held within 50..200 000 mm;
// nothing when the factor is within 0.0001 of 1.
void zoom_camera_pinch(OrbitCamera& camera, float factor);

}  // namespace vq
