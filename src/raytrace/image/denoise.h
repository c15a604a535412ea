#pragma once
// The edge-avoiding à-trous wavelet filter applied to the final radiance of
// a render: the lighting is separated from the texture by dividing by the
// first-hit albedo, smoothed in five passes of a 5 × 5 B3-spline kernel whose
// taps spread 1, 2, 4, 8 and 16 pixels apart, each tap weighted down where
// albedo, luminance or normal differ from the centre, then multiplied back.
// Pure; all arithmetic f32.

#include <cstdint>
#include <span>
#include <vector>

#include "raytrace/records/render_request.h"

namespace vq {

// Lists whose lengths differ from width × height, or an empty image, give the
// radiance back unchanged. Pixels whose normal is shorter than 0.5 are
// background: they keep their value and never feed their neighbours.
std::vector<Float3> denoise_radiance(std::span<const Float3> radiance, std::span<const Float3> albedo,
                                  std::span<const Float3> normal, std::uint32_t width, std::uint32_t height);

}  // namespace vq
