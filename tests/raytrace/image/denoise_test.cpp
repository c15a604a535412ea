/*
 * Tests the denoising filter on small synthetic images. Layers holds one radiance, albedo and
 * normal per pixel, and run passes them to denoise_radiance. Most cases are built so that a
 * correct filter changes nothing, which makes any leak between pixels show up as a difference; the
 * last one adds noise and asks for it to be reduced. A zero normal marks background throughout.
 */
#include <gtest/gtest.h>

#include <random>

#include "raytrace/image/denoise.h"

namespace vq {
namespace denoise_test {

struct Layers {
    std::uint32_t width;
    std::uint32_t height;
    std::vector<Float3> radiance;
    std::vector<Float3> albedo;
    std::vector<Float3> normal;

    // By default every pixel faces +Z and has radiance equal to its albedo, so a test needs to
    // change only the layer it is about.
    Layers(std::uint32_t w, std::uint32_t h, Float3 r = {0.5f, 0.5f, 0.5f})
        : width(w), height(h), radiance(w * h, r), albedo(w * h, Float3{0.5f, 0.5f, 0.5f}),
          normal(w * h, Float3{0, 0, 1}) {}

    // Pixels are stored row by row, which the filter relies on as well.
    std::size_t at(std::uint32_t x, std::uint32_t y) const { return y * width + x; }
    std::vector<Float3> run() const { return denoise_radiance(radiance, albedo, normal, width, height); }
};

TEST(DenoiseRadiance, MismatchedOrEmptyInputComesBackUnchanged) {
    Layers l(4, 4);
    l.radiance[3] = {9, 1, 2};
    // Sixteen pixels against 4 × 3 = 12: sizes that disagree return the input as it is, with the
    // odd value at pixel 3 showing that nothing was filtered.
    EXPECT_EQ(denoise_radiance(l.radiance, l.albedo, l.normal, 4, 3), l.radiance);
    std::vector<Float3> short_albedo(l.albedo.begin(), l.albedo.end() - 1);
    EXPECT_EQ(denoise_radiance(l.radiance, short_albedo, l.normal, 4, 4), l.radiance);
    EXPECT_EQ(denoise_radiance(l.radiance, l.albedo, l.normal, 0, 4), l.radiance);
    EXPECT_TRUE(denoise_radiance({}, {}, {}, 0, 0).empty());
}

TEST(DenoiseRadiance, LonePixelKeepsItsValue) {
    // One covered pixel among background: only its own tap counts.
    Layers l(5, 5);
    for (auto& n : l.normal) n = {0, 0, 0};
    const std::size_t c = l.at(2, 2);
    l.normal[c] = {0, 1, 0};
    l.radiance[c] = {0.3f, 0.7f, 0.1f};
    l.albedo[c] = {0.8f, 0.2f, 0.4f};
    const std::vector<Float3> out = l.run();
    // A tolerance and not equality, since dividing by the albedo and multiplying by it again may
    // round.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[c][k], l.radiance[c][k], 1e-6f);
}

TEST(DenoiseRadiance, DisagreeingNormalsKeepTheirValue) {
    // Normals of length 0.6 everywhere: every weight is at most
    // 0.140625 × 0.36^32, below 10^-8, so nothing moves.
    Layers l(6, 6);
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> noise(0, 1);
    // The centre pixel has to count in full, whatever the length of its own normal. If it were
    // weighted by the same 0.36 product as its neighbours, all would weigh about the same and the
    // noise would be averaged away.
    for (auto& n : l.normal) n = {0, 0.6f, 0};
    for (auto& r : l.radiance) r = {noise(rng), noise(rng), noise(rng)};
    const std::vector<Float3> out = l.run();
    for (std::size_t p = 0; p < out.size(); ++p) {
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[p][k], l.radiance[p][k], 1e-6f);
    }
}

// Radiance is constant within each region, so averaging inside a region changes nothing and every
// deviation comes from across a border. The two surfaces have perpendicular normals, whose dot
// product is 0.
TEST(DenoiseRadiance, SurfacesAtRightAnglesAndBackgroundDoNotMix) {
    // Left half faces +X, right half +Y, with different radiance; a
    // background column of huge radiance between rows does not leak in.
    Layers l(8, 6);
    for (std::uint32_t y = 0; y < 6; ++y) {
        for (std::uint32_t x = 0; x < 8; ++x) {
            const std::size_t p = l.at(x, y);
            if (x == 7) {
                l.normal[p] = {0, 0, 0};
                l.radiance[p] = {1000, 1000, 1000};
            } else if (x < 4) {
                l.normal[p] = {1, 0, 0};
                l.radiance[p] = {0.2f, 0.2f, 0.2f};
            } else {
                l.normal[p] = {0, 1, 0};
                l.radiance[p] = {0.8f, 0.4f, 0.1f};
            }
        }
    }
    const std::vector<Float3> out = l.run();
    for (std::size_t p = 0; p < out.size(); ++p) {
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[p][k], l.radiance[p][k], 1e-5f) << p;
    }
    // Compared exactly: background pixels are returned untouched.
    EXPECT_EQ(out[l.at(7, 3)], (Float3{1000, 1000, 1000}));
}

// Dividing radiance by a zero albedo would give infinity, and then NaN when multiplied back.
// EXPECT_NEAR fails on NaN, so this check catches it.
TEST(DenoiseRadiance, BlackAlbedoDoesNotDivideByZero) {
    Layers l(4, 4, {0.01f, 0.02f, 0.03f});
    for (auto& a : l.albedo) a = {0, 0, 0};
    const std::vector<Float3> out = l.run();
    for (std::size_t p = 0; p < out.size(); ++p) {
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[p][k], l.radiance[p][k], 1e-6f);
    }
}

TEST(DenoiseRadiance, NoiseOnAFlatSurfaceIsSmoothedAndTextureKept) {
    // A flat surface whose albedo alternates in stripes, lit evenly with
    // noise: the filter must shrink the noise of the illumination while
    // keeping the stripes.
    Layers l(32, 32);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> noise(0.7f, 1.3f);
    for (std::uint32_t y = 0; y < 32; ++y) {
        for (std::uint32_t x = 0; x < 32; ++x) {
            const std::size_t p = l.at(x, y);
            // Stripes are four pixels wide: columns 0 to 3 are bright, 4 to 7 dark, and so on.
            const float a = (x / 4) % 2 == 0 ? 0.8f : 0.2f;
            l.albedo[p] = {a, a, a};
            // One factor for all three channels, averaging 1, so the albedo itself is the
            // noise-free image against which the errors are measured.
            const float light = noise(rng);
            l.radiance[p] = {a * light, a * light, a * light};
        }
    }
    const std::vector<Float3> out = l.run();
    double error_before = 0, error_after = 0;
    for (std::size_t p = 0; p < out.size(); ++p) {
        const double a = l.albedo[p][0];
        error_before += std::abs(l.radiance[p][0] - a);
        error_after += std::abs(out[p][0] - a);
        // Stripes stay apart: the bright ones stay above every dark one.
        if (a > 0.5) {
            // Before filtering, bright pixels are at least 0.8 × 0.7 = 0.56 and dark ones at most
            // 0.2 × 1.3 = 0.26. The limit of 0.4 lies between, so crossing it means that the
            // stripes were blurred into each other.
            EXPECT_GT(out[p][0], 0.4f);
        } else {
            EXPECT_LT(out[p][0], 0.4f);
        }
    }
    // The summed error must fall by more than 60 %; a filter that returned its input would pass
    // the stripe checks but fail here.
    EXPECT_LT(error_after, error_before * 0.4);
}

}  // namespace denoise_test
}  // namespace vq
