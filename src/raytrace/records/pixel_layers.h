#pragma once
// The per-pixel results of a render, rows from the top, as both back ends
// hand them to tone mapping and the denoiser.

#include <vector>

#include "raytrace/records/render_request.h"

namespace vq {

struct PixelLayers {
    std::vector<Float3> radiance;  // mean radiance of the samples that hit a surface (linear)
    std::vector<float> coverage;  // share of the samples that hit a surface, 0..1
    std::vector<Float3> albedo;      // mean first-hit albedo
    std::vector<Float3> normal;      // first-hit shading normal; zero where nothing was hit
};

}  // namespace vq
