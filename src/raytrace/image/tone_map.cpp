/*
 * Makes two sweeps over the pixels: the first reduces the radiance to a single exposure scale, the
 * second applies it, encodes each channel and blends in the background. The blend comes after the
 * encoding, so the background colours are used as display values and are untouched by exposure or
 * curve.
 */
#include "raytrace/image/tone_map.h"

#include <algorithm>
#include <cmath>

namespace vq {

float tone_map_scale(std::span<const Float3> radiance, std::span<const float> coverage, float exposure_ev) {
    const std::size_t m = std::min(radiance.size(), coverage.size());
    float sum = 0;
    float weight = 0;
    for (std::size_t p = 0; p < m; ++p) {
        const float c = coverage[p];
        // Written as a negation so that a NaN coverage is skipped along with zero.
        if (!(c > 0)) continue;
        const Float3& r = radiance[p];
        const float l = 0.2126f * r[0] + 0.7152f * r[1] + 0.0722f * r[2];
        // The small offset keeps the logarithm of a black pixel finite.
        sum += std::log(l + 0.0001f) * c;
        weight += c;
    }
    // With nothing covered the key is 0.18, so the scale is just 2^ev. A key of 0.045 gives 4, or
    // 8 with one stop added.
    const float key = weight > 0 ? std::max(std::exp(sum / weight), 0.00001f) : 0.18f;
    return std::exp2(exposure_ev) * std::min(std::max(0.18f / key, 0.02f), 400.0f);
}

float filmic_display(float x) {
    float y = x * (2.51f * x + 0.03f) / (x * (2.43f * x + 0.59f) + 0.14f);
    // A radiance so large that the curve's terms overflow is white; one that
    // is not a number is black.
    if (std::isnan(y)) y = x > 0 ? 1.0f : 0.0f;
    y = std::clamp(y, 0.0f, 1.0f);
    return y <= 0.0031308f ? 12.92f * y : 1.055f * std::pow(y, 1.0f / 2.4f) - 0.055f;
}

RenderImage tone_map(std::span<const Float3> radiance, std::span<const float> coverage, std::uint32_t width,
                     std::uint32_t height, float exposure_ev, const Float3& background_top,
                     const Float3& background_bottom) {
    const float scale = tone_map_scale(radiance, coverage, exposure_ev);
    RenderImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(radiance.size() * 4);
    // At least 1, since it divides the pixel index below.
    const std::size_t row_width = std::max<std::uint32_t>(width, 1);
    const float rows = static_cast<float>(std::max<std::uint32_t>(height, 1));
    for (std::size_t p = 0; p < radiance.size(); ++p) {
        const float f = p < coverage.size() ? coverage[p] : 1.0f;
        // The row over the row count: four rows give 0, 0.25, 0.5 and 0.75.
        const float t = static_cast<float>(p / row_width) / rows;
        std::uint8_t* out = &image.rgba[p * 4];
        for (int k = 0; k < 3; ++k) {
            const float b = background_top[k] * (1 - t) + background_bottom[k] * t;
            const float d = filmic_display(radiance[p][k] * scale);
            // The added 0.5 makes the floor below round to nearest.
            float v = (d * f + b * (1 - f)) * 255.0f + 0.5f;
            v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 255.0f);
            out[k] = static_cast<std::uint8_t>(std::floor(v));
        }
        out[3] = 255;
    }
    return image;
}

}  // namespace vq
