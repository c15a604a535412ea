#pragma once
// Turns the linear, unbounded radiance of a render into the 8-bit image shown
// and saved: an exposure chosen from the image itself (its log-average
// luminance mapped to middle grey), the user's correction in stops, a filmic
// curve, the sRGB encoding, and the background gradient composited where the
// camera saw nothing, in proportion to 1 − coverage. Pure; all arithmetic f32.

#include <cstdint>
#include <span>

#include "raytrace/records/render_request.h"

namespace vq {

// `coverage` may be shorter than `radiance`: the pixels beyond it count as
// fully covered and stay out of the key. The image has one pixel per
// radiance entry, with the width and height passed in.
RenderImage tone_map(std::span<const Float3> radiance, std::span<const float> coverage, std::uint32_t width,
                     std::uint32_t height, float exposure_ev, const Float3& background_top,
                     const Float3& background_bottom);

// The exposure scale: 2^ev × clamp(0.18 / key, 0.02, 400).
float tone_map_scale(std::span<const Float3> radiance, std::span<const float> coverage, float exposure_ev);

// The filmic curve clamped to [0, 1], then the sRGB encoding.
float filmic_display(float x);

}  // namespace vq
