/*
 * Pins the sRGB to Lab conversion, the built-in palettes, the nearest-colour search and the
 * harmony generator to worked numbers. The order and size of the palettes matter beyond display,
 * because the search settles equal distances by that order. Where harmony results are indexed, an
 * ASSERT on their count comes first, so a short vector ends the test instead of being read past
 * its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "color/harmony.h"
#include "color/lab.h"
#include "color/palettes.h"

namespace vq {
namespace colour_test {

void expect_colour(const Rgb& actual, const Rgb& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5);
    EXPECT_NEAR(actual.g, expected.g, 1e-5);
    EXPECT_NEAR(actual.b, expected.b, 1e-5);
}

TEST(SrgbToLab, WhiteBlackAndRed) {
    const LabColor white = srgb_to_lab({1, 1, 1});
    EXPECT_NEAR(white.l, 100, 1e-3);
    EXPECT_NEAR(white.a, 0, 0.02);
    EXPECT_NEAR(white.b, 0, 0.02);
    EXPECT_NEAR(srgb_to_lab({0, 0, 0}).l, 0, 1e-4);
    const LabColor red = srgb_to_lab({1, 0, 0});
    EXPECT_NEAR(red.l, 53.24, 0.01);
    EXPECT_NEAR(red.a, 80.09, 0.05);
    EXPECT_NEAR(red.b, 67.20, 0.05);
}

TEST(Palettes, SevenPalettesInSearchOrder) {
    // keys and sizes run in parallel, so a palette added or moved needs the same change at the
    // same position in both.
    const std::vector<std::string_view> keys = {"wood", "neutral", "trend", "pastel", "stone", "metal", "ral"};
    const std::size_t sizes[] = {24, 24, 24, 12, 12, 10, 40};
    ASSERT_EQ(color_palettes().size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ColorPalette& palette = color_palettes()[i];
        EXPECT_EQ(palette.key, keys[i]);
        EXPECT_EQ(palette.colors.size(), sizes[i]) << palette.key;
        for (const PaletteColor& entry : palette.colors) {
            for (std::string_view name : entry.name) EXPECT_FALSE(name.empty()) << entry.name[0];
        }
    }
    // Index 6 is "ral" by the order above; its entry must carry the same text in each slot of the
    // name array.
    const PaletteColor& ral = color_palettes()[6].colors[0];
    for (std::string_view name : ral.name) EXPECT_EQ(name, "RAL 9010 Pure white");
}

TEST(NearestPaletteColor, WhiteBlackAndExactEntries) {
    const PaletteMatch white = nearest_palette_color({1, 1, 1});
    EXPECT_EQ(white.color->name[0], "RAL 9016 Traffic white");
    EXPECT_NEAR(white.distance, 3.1, 0.1);
    const PaletteMatch black = nearest_palette_color({0, 0, 0});
    EXPECT_EQ(black.color->name[0], "Noir profond");
    EXPECT_EQ(black.palette->key, "neutral");
    EXPECT_NEAR(black.distance, 3.4, 0.1);
    for (const ColorPalette& palette : color_palettes()) {
        for (const PaletteColor& entry : palette.colors) {
            // Colours are compared rather than entry addresses: when two entries share a colour,
            // the earlier one comes back for both, still at distance 0.
            const PaletteMatch match = nearest_palette_color(entry.color());
            EXPECT_EQ(match.distance, 0) << entry.name[0];
            // The first entry of that colour, in search order.
            EXPECT_EQ(match.color->color(), entry.color()) << entry.name[0];
        }
    }
}

TEST(ColorHarmony, PureRed) {
    const Rgb red{1, 0, 0};
    const std::vector<Rgb> triad = color_harmony(red, HarmonyKind::Triad);
    ASSERT_EQ(triad.size(), 3u);
    expect_colour(triad[0], red);
    expect_colour(triad[1], {0, 1, 0});
    expect_colour(triad[2], {0, 0, 1});
    const std::vector<Rgb> complementary = color_harmony(red, HarmonyKind::Complementary);
    ASSERT_EQ(complementary.size(), 4u);
    // Hue 180° at HSL lightness 0.5, then the same hue lifted to 0.75, then the base hue at 0.825.
    expect_colour(complementary[1], {0, 1, 1});
    expect_colour(complementary[2], {0.5f, 1, 1});
    expect_colour(complementary[3], {1, 0.65f, 0.65f});
    const std::vector<Rgb> split = color_harmony(red, HarmonyKind::SplitComplementary);
    ASSERT_EQ(split.size(), 3u);
    expect_colour(split[1], {0, 1, 0.5f});
    expect_colour(split[2], {0, 0.5f, 1});
}

TEST(ColorHarmony, AnalogousTurnsThroughZero) {
    // Hue 10°: r = 1, g = 1/6, b = 0.
    const Rgb orange_red{1, 1.0f / 6, 0};
    // The base colour sits at index 1 here, after its neighbour at 10 − 30 = −20°, which has to
    // wrap to 340°.
    const std::vector<Rgb> analogous = color_harmony(orange_red, HarmonyKind::Analogous);
    ASSERT_EQ(analogous.size(), 4u);
    expect_colour(analogous[0], {1, 0, 1.0f / 3});  // hue 340°
    expect_colour(analogous[1], orange_red);
    expect_colour(analogous[2], {1, 2.0f / 3, 0});  // hue 40°
}

TEST(ColorHarmony, GreysKeepTheirHueAndMonochromeVariesLightness) {
    const Rgb grey{0.5f, 0.5f, 0.5f};
    // A grey has saturation 0, so turning its hue by 120° or 240° must give the same grey.
    for (const Rgb& c : color_harmony(grey, HarmonyKind::Triad)) expect_colour(c, grey);
    const std::vector<Rgb> mono = color_harmony(grey, HarmonyKind::Monochrome);
    ASSERT_EQ(mono.size(), 5u);
    // The darker steps scale 0.5 by 0.45 and 0.7; the lighter ones go 0.5 and 0.75 of the way to
    // white: 0.5 + 0.5 × 0.75 = 0.875.
    expect_colour(mono[0], {0.225f, 0.225f, 0.225f});
    expect_colour(mono[1], {0.35f, 0.35f, 0.35f});
    expect_colour(mono[2], grey);
    expect_colour(mono[3], {0.75f, 0.75f, 0.75f});
    expect_colour(mono[4], {0.875f, 0.875f, 0.875f});
    // With a NaN channel no particular colour is expected, only that the full count still comes
    // back.
    const float nan = std::nanf("");
    EXPECT_EQ(color_harmony({nan, 0, 0}, HarmonyKind::Analogous).size(), 4u);
}

}  // namespace
}  // namespace vq
