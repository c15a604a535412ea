/*
 * Checks how linear radiance becomes display bytes, by comparing tone_map and tone_map_scale with
 * a reference computed here in double precision. The scale comes from the covered pixels'
 * brightness, then each channel goes through the curve and the encoding and is blended with a
 * vertical background gradient by its coverage. The tests take these stages in turn, then the
 * limits of the scale, extreme radiances and sizes that do not fit the data. Both gradient colours
 * are shared constants.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "raytrace/image/tone_map.h"

namespace vq {
namespace tone_map_test {

// The two ends differ in every channel, so a swapped or misplaced gradient shows in each of them.
const Float3 top{0.2f, 0.4f, 0.6f};
const Float3 bottom{1.0f, 0.8f, 0.0f};

// The curve and encoding of one channel, in double precision.
double display(double x) {
    // For large x the quotient tends to 2.51 / 2.43, about 1.03, hence the upper clamp.
    const double y = std::clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
    // The sRGB encoding: a straight segment near black, a power law above it.
    return y <= 0.0031308 ? 12.92 * y : 1.055 * std::pow(y, 1 / 2.4) - 0.055;
}

// Rounds to the nearest byte: 0.2 gives 51.5, floored to 51, and 1.0 gives 255.5, held at 255.
int byte_of(double v) { return static_cast<int>(std::floor(std::clamp(v * 255 + 0.5, 0.0, 255.0))); }

TEST(ToneMap, MiddleGreyPixelFollowsTheCurve) {
    // One pixel: its own key, so the scale maps it close to 0.18.
    const std::vector<Float3> radiance{{0.18f, 0.36f, 0.09f}};
    const std::vector<float> coverage{1};
    const RenderImage image = tone_map(radiance, coverage, 1, 1, 0, top, bottom);
    const double l = 0.2126 * 0.18 + 0.7152 * 0.36 + 0.0722 * 0.09;
    // The small term keeps the divisor above zero for a black image. Here l is about 0.302 and the
    // scale about 0.595.
    const double scale = 0.18 / (l + 0.0001);
    ASSERT_EQ(image.rgba.size(), 4u);
    // A tolerance of 1, as a value near a rounding edge may fall on either side in another
    // precision.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(image.rgba[k], byte_of(display(radiance[0][k] * scale)), 1) << k;
    EXPECT_EQ(image.rgba[3], 255);
}

TEST(ToneMap, UncoveredPixelsShowTheBackgroundGradient) {
    // Width 1, height 4: rows at t = 0, 1/4, 1/2, 3/4; nothing covered, so
    // the key is 0.18 and the radiance does not matter.
    const std::vector<Float3> radiance(4, Float3{5, 5, 5});
    const std::vector<float> coverage(4, 0.0f);
    const RenderImage image = tone_map(radiance, coverage, 1, 4, 0, top, bottom);
    ASSERT_EQ(image.rgba.size(), 16u);
    for (int row = 0; row < 4; ++row) {
        const double t = row / 4.0;
        for (int k = 0; k < 3; ++k) {
            // The background goes to bytes without curve or encoding. Red in row 2 is 0.2 × 0.5 +
            // 1.0 × 0.5 = 0.6, byte 153.
            EXPECT_EQ(image.rgba[row * 4 + k], byte_of(top[k] * (1 - t) + bottom[k] * t)) << row << " " << k;
        }
    }
    EXPECT_FLOAT_EQ(tone_map_scale(radiance, coverage, 0), 1.0f);
    // The last argument counts in powers of two: 0 leaves the scale alone, 1 doubles it.
    EXPECT_FLOAT_EQ(tone_map_scale(radiance, coverage, 1), 2.0f);
}

TEST(ToneMap, FullCoverageHidesTheBackgroundAndPartialCoverageBlends) {
    const std::vector<Float3> radiance{{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}};
    const RenderImage a = tone_map(radiance, std::vector<float>{1, 1}, 2, 1, 0, top, bottom);
    const RenderImage b = tone_map(radiance, std::vector<float>{1, 1}, 2, 1, 0, bottom, top);
    EXPECT_EQ(a.rgba, b.rgba);
    // Half covered: half the curve's output, half the background, in display space.
    const RenderImage half = tone_map(radiance, std::vector<float>{1, 0.5f}, 2, 1, 0, top, bottom);
    const double d = display(0.5 * (0.18 / (0.5 + 0.0001)));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(half.rgba[4 + k], byte_of(d * 0.5 + top[k] * 0.5), 1);
}

TEST(ToneMap, ShortCoverageListCountsTheRestAsCoveredOutsideTheKey) {
    // The second pixel is outside the coverage list: fully covered, and its
    // huge radiance does not change the key.
    const std::vector<Float3> radiance{{0.2f, 0.2f, 0.2f}, {1000, 1000, 1000}};
    const std::vector<float> coverage{1};
    // The reference call sees the first pixel alone.
    EXPECT_FLOAT_EQ(tone_map_scale(radiance, coverage, 0), tone_map_scale({radiance.data(), 1}, coverage, 0));
    const RenderImage image = tone_map(radiance, coverage, 2, 1, 0, top, bottom);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(image.rgba[4 + k], 255);
}

TEST(ToneMap, AutomaticFactorIsHeldBetweenLimits) {
    struct Case {
        float radiance;
        float expected_scale;
    };
    // Unheld, the scales would be 0.18 / 0.000101, about 1782, and 0.18 / 50.0001, about 0.0036.
    for (const Case c : {Case{1e-6f, 400}, Case{50, 0.02f}}) {
        const std::vector<Float3> radiance{{c.radiance, c.radiance, c.radiance}};
        const std::vector<float> coverage{1};
        EXPECT_FLOAT_EQ(tone_map_scale(radiance, coverage, 0), c.expected_scale) << c.radiance;
        // The exposure applies after the limits: the scale becomes 200 and 0.01, the latter below
        // the lower limit.
        EXPECT_FLOAT_EQ(tone_map_scale(radiance, coverage, -1), c.expected_scale / 2) << c.radiance;
    }
}

TEST(ToneMap, ZeroIsBlackHugeIsWhite) {
    // Put straight into the curve, infinity would give infinity over infinity, which is not a
    // number; white is expected instead.
    const std::vector<Float3> radiance{{0, 0, 0}, {1e30f, 1e30f, 1e30f}, {INFINITY, 1e9f, 0}};
    const std::vector<float> coverage{1, 1, 1};
    const RenderImage image = tone_map(radiance, coverage, 3, 1, 0, top, bottom);
    EXPECT_EQ(image.rgba[0], 0);
    EXPECT_EQ(image.rgba[4], 255);
    EXPECT_EQ(image.rgba[8], 255);
    EXPECT_EQ(image.rgba[9], 255);
}

TEST(ToneMap, DegenerateSizes) {
    // Width 0: every pixel is its own row; height 0 counts as 1.
    const std::vector<Float3> radiance(3, Float3{0, 0, 0});
    const std::vector<float> coverage(3, 0.0f);
    const RenderImage w0 = tone_map(radiance, coverage, 0, 4, 0, top, bottom);
    ASSERT_EQ(w0.rgba.size(), 12u);
    EXPECT_EQ(w0.width, 0u);
    // Pixel 1 is row 1 of 4, so t = 1/4 and blue is 0.6 × 0.75 = 0.45, byte 115.
    EXPECT_EQ(w0.rgba[4 + 2], byte_of(top[2] * 0.75 + bottom[2] * 0.25));
    EXPECT_EQ(w0.rgba[8 + 2], byte_of(top[2] * 0.5 + bottom[2] * 0.5));
    const RenderImage h0 = tone_map(radiance, coverage, 1, 0, 0, top, bottom);
    // Pixel 1 lies one row past the single row counted, so t reaches 1 and the bottom colour shows
    // unmixed.
    EXPECT_EQ(h0.rgba[4 + 2], byte_of(top[2] * 0.0 + bottom[2] * 1.0));
    // With no pixels the requested size is still reported, though no bytes go with it.
    const RenderImage empty = tone_map({}, {}, 7, 5, 0, top, bottom);
    EXPECT_TRUE(empty.rgba.empty());
    EXPECT_EQ(empty.width, 7u);
    EXPECT_EQ(empty.height, 5u);
}

}  // namespace tone_map_test
}  // namespace vq
