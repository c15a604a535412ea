/*
 * Divides radiance by a floored albedo, smooths the quotient in five passes over the whole image,
 * and multiplies the same floored albedo back in. A background mask computed once decides in all
 * three stages which pixels are left alone. Each pass reads `current` and writes `output`, then
 * swaps them, so a pass never sees its own results. Luminance is taken afresh from each pass's
 * input, while the albedo and normal guides stay fixed.
 */
#include "raytrace/image/denoise.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace denoise_detail {

// Half of a symmetric kernel, indexed by the absolute offset: 0.375 + 2 × 0.25 + 2 × 0.0625 = 1.
constexpr float kernel_h[3] = {0.375f, 0.25f, 0.0625f};

float luminance(const Float3& c) { return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]; }

}  // namespace denoise_detail

std::vector<Float3> denoise_radiance(std::span<const Float3> radiance, std::span<const Float3> albedo,
                                  std::span<const Float3> normal, std::uint32_t width, std::uint32_t height) {
    using namespace denoise_detail;
    const std::size_t n = static_cast<std::size_t>(width) * height;
    // Must precede the loops, which index all three lists up to `n` unchecked.
    if (n == 0 || radiance.size() != n || albedo.size() != n || normal.size() != n) {
        return {radiance.begin(), radiance.end()};
    }
    std::vector<Float3> clamped(n);
    std::vector<std::uint8_t> background(n);
    std::vector<Float3> current(n);
    for (std::size_t p = 0; p < n; ++p) {
        // The floor keeps a black albedo from dividing by zero and limits the gain to 1 / 0.02 =
        // 50.
        for (int k = 0; k < 3; ++k) clamped[p][k] = std::max(albedo[p][k], 0.02f);
        const Float3& nv = normal[p];
        background[p] = (nv[0] * nv[0] + nv[1] * nv[1] + nv[2] * nv[2]) < 0.25f;
        for (int k = 0; k < 3; ++k) current[p][k] = background[p] ? radiance[p][k] : radiance[p][k] / clamped[p][k];
    }

    std::vector<Float3> output;
    std::vector<float> lum(n);
    float sigma = 0.9f;
    const auto w = static_cast<std::int64_t>(width);
    const auto h = static_cast<std::int64_t>(height);
    for (int pass = 0; pass < 5; ++pass) {
        const std::int64_t step = std::int64_t{1} << pass;
        // Starting from a copy lets skipped pixels keep their value through the swap.
        output = current;
        for (std::size_t p = 0; p < n; ++p) lum[p] = luminance(current[p]);
        for (std::int64_t cy = 0; cy < h; ++cy) {
            for (std::int64_t cx = 0; cx < w; ++cx) {
                const std::size_t c = static_cast<std::size_t>(cy * w + cx);
                if (background[c]) continue;
                const float lc = lum[c];
                // The tolerance grows with the centre's brightness; 0.05 keeps it above zero for
                // black. With `lc` 0.95 in the first pass it is 0.9, so a tap 0.9 brighter weighs
                // e^-1, about 0.37.
                const float scale = (lc + 0.05f) * sigma;
                Float3 sum{0, 0, 0};
                float weight_sum = 0;
                for (int dy = -2; dy <= 2; ++dy) {
                    const std::int64_t qy = cy + dy * step;
                    if (qy < 0 || qy >= h) continue;
                    for (int dx = -2; dx <= 2; ++dx) {
                        const std::int64_t qx = cx + dx * step;
                        if (qx < 0 || qx >= w) continue;
                        const std::size_t q = static_cast<std::size_t>(qy * w + qx);
                        if (background[q]) continue;
                        const float d = std::fabs(albedo[c][0] - albedo[q][0]) + std::fabs(albedo[c][1] - albedo[q][1]) +
                                        std::fabs(albedo[c][2] - albedo[q][2]);
                        const float wa = std::exp(-40.0f * d * d);
                        const float ratio = std::fabs(lum[q] - lc) / scale;
                        const float wl = std::exp(-(ratio * ratio));
                        const float nd = normal[c][0] * normal[q][0] + normal[c][1] * normal[q][1] +
                                         normal[c][2] * normal[q][2];
                        float wn = std::max(0.0f, nd);  // raised to the 32nd power
                        // Five squarings give the power 2^5: a dot product of 0.9 falls to about
                        // 0.034.
                        for (int i = 0; i < 5; ++i) wn *= wn;
                        const float wt = kernel_h[std::abs(dx)] * kernel_h[std::abs(dy)] * wn * wl * wa;
                        for (int k = 0; k < 3; ++k) sum[k] += wt * current[q][k];
                        weight_sum += wt;
                    }
                }
                // Dividing by the weights actually gathered makes up for taps dropped at the
                // border or on background. When they nearly vanish, the copied value stands.
                if (weight_sum > 1e-8f) {
                    for (int k = 0; k < 3; ++k) output[c][k] = sum[k] / weight_sum;
                }
            }
        }
        current.swap(output);
        // Wider passes tolerate less contrast: 0.9, 0.54, 0.324, and so on.
        sigma *= 0.6f;
    }

    std::vector<Float3> result(n);
    for (std::size_t p = 0; p < n; ++p) {
        for (int k = 0; k < 3; ++k) result[p][k] = background[p] ? current[p][k] : current[p][k] * clamped[p][k];
    }
    return result;
}

}  // namespace vq
