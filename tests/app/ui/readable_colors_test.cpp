/*
 * Checks the colour arithmetic that keeps text legible: luminance, contrast ratio, the search for
 * a readable text colour, fading, mixing and packing for ImGui. The search is tested against a
 * second walk over the same `contrast_step` function: `first_passing_step` finds the lowest step
 * that passes, and the tests compare that step's colour with the one `readable_text_color`
 * returns. They also check that the step before it fails, so a result that is readable but further
 * from the asked colour than needed does not pass.
 */
#include "app/ui/readable_colors.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/ui/visual_style.h"

namespace readable_colors_test {

using vq::Color32;
using vq::rgb;

// The order of the arguments does not matter: the darker colour comes first in the 118 grey check
// below and the ratio still comes out above 1.
double ratio(Color32 a, Color32 b) { return vq::contrast_ratio(vq::relative_luminance(a), vq::relative_luminance(b)); }

// The index of the step `readable_text_color` stopped at, or -1.
int first_passing_step(Color32 text, std::span<const Color32> grounds, float minimum) {
    // The direction depends on the first ground alone: black over a light one, white over a dark
    // one. The other grounds count only in whether a step passes.
    const Color32 target = vq::relative_luminance(grounds.front()) > 0.18 ? rgb(0, 0, 0) : rgb(255, 255, 255);
    for (int k = 0; k <= 40; ++k) {
        if (vq::contrast_step(k, text, target, grounds, minimum).passes) return k;
    }
    return -1;
}

TEST(ReadableColors, LuminanceAndRatioFollowTheContrastDefinition) {
    EXPECT_DOUBLE_EQ(vq::relative_luminance(rgb(0, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(vq::relative_luminance(rgb(255, 255, 255)), 1.0);
    // White over black is (1 + 0.05) / (0 + 0.05) = 21, the largest ratio there is.
    EXPECT_NEAR(ratio(rgb(255, 255, 255), rgb(0, 0, 0)), 21.0, 1e-12);
    // Below the transfer threshold a channel is linear: 10/255 / 12.92.
    EXPECT_NEAR(vq::relative_luminance(rgb(10, 0, 0)), 0.2126 * (10.0 / 255.0) / 12.92, 1e-15);
    EXPECT_NEAR(ratio(rgb(118, 118, 118), rgb(255, 255, 255)), 4.54, 0.01);
    // The alpha is not read.
    EXPECT_EQ(vq::relative_luminance({40, 80, 120, 10}), vq::relative_luminance(rgb(40, 80, 120)));
}

TEST(ReadableColors, WhiteOnWhiteStopsAtTheFirstGreyThatReadsNotAtBlack) {
    const std::array<Color32, 1> white{rgb(255, 255, 255)};
    const Color32 grey = vq::readable_text_color(rgb(255, 255, 255), white, 4.5f);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_GT(grey.r, 0);
    EXPECT_GE(ratio(grey, white[0]), 4.5);
    const int k = first_passing_step(rgb(255, 255, 255), white, 4.5f);
    // Step 0 is white on white, at 1:1, so it cannot pass; a positive k also keeps the `k - 1`
    // below in range.
    ASSERT_GT(k, 0);
    EXPECT_EQ(vq::contrast_step(k, rgb(255, 255, 255), rgb(0, 0, 0), white, 4.5f).color, grey);
    EXPECT_LT(ratio(vq::contrast_step(k - 1, rgb(255, 255, 255), rgb(0, 0, 0), white, 4.5f).color, white[0]), 4.5);
}

TEST(ReadableColors, AColourThatAlreadyReadsIsKeptAlphaIncluded) {
    const std::array<Color32, 2> grounds{rgb(240, 240, 236), rgb(232, 232, 228)};
    // About 15:1 or more against both grounds, so no step is taken and the alpha of 128 must come
    // back untouched.
    const Color32 translucent{20, 20, 20, 128};
    EXPECT_EQ(vq::readable_text_color(translucent, grounds, 4.5f), translucent);
}

TEST(ReadableColors, GroundsOfOppositeLightnessGiveTheTargetOfTheFirst) {
    // No colour reaches 5:1 against both white and black (at best √21 ≈ 4.58).
    const std::array<Color32, 2> light_first{rgb(255, 255, 255), rgb(0, 0, 0)};
    const std::array<Color32, 2> dark_first{rgb(0, 0, 0), rgb(255, 255, 255)};
    // Grey 128 has about 5.3:1 against black but only 3.9:1 against white, and no later step
    // satisfies both. The search then ends on its target, although black cannot be read on the
    // second ground.
    EXPECT_EQ(vq::readable_text_color(rgb(128, 128, 128), light_first, 5.0f), rgb(0, 0, 0));
    EXPECT_EQ(vq::readable_text_color(rgb(128, 128, 128), dark_first, 5.0f), rgb(255, 255, 255));
}

TEST(ReadableColors, EveryRibbonAccentReadsOnBothThemesAtItsFirstPassingStep) {
    // The ribbon groups' accents: furniture, room, look, making, assistant, extensions.
    const std::vector<Color32> accents{rgb(232, 150, 50), rgb(0, 168, 150), rgb(232, 84, 140),
                                       rgb(52, 180, 100), rgb(99, 102, 241), rgb(140, 100, 240)};
    for (const bool dark : {false, true}) {
        const vq::VisualStyle& style = vq::program_visual_style(dark);
        std::vector<Color32> all = accents;
        all.push_back(*style.weak_text);  // the editing group's accent
        const std::array<Color32, 1> panel{style.panel_fill};
        for (const Color32 accent : all) {
            // The casts print the channels as numbers; a `uint8_t` would be streamed as a
            // character.
            SCOPED_TRACE(testing::Message() << (dark ? "dark " : "light ") << int(accent.r) << "," << int(accent.g)
                                            << "," << int(accent.b));
            const Color32 shown = vq::readable_text_color(accent, panel, 4.5f);
            EXPECT_GE(ratio(shown, style.panel_fill), 4.5);
            const int k = first_passing_step(accent, panel, 4.5f);
            ASSERT_GE(k, 0);
            // Chosen from the theme, not from the panel's luminance as in `first_passing_step`, so
            // the comparison also fails if a theme's panel falls on the wrong side of 0.18.
            const Color32 target = dark ? rgb(255, 255, 255) : rgb(0, 0, 0);
            EXPECT_EQ(vq::contrast_step(k, accent, target, panel, 4.5f).color, shown);
            // At k = 0 the accent already reads as it is and there is no earlier step to check.
            if (k > 0) {
                EXPECT_FALSE(vq::contrast_step(k - 1, accent, target, panel, 4.5f).passes);
            }
        }
    }
}

TEST(ReadableColors, FadesAndMixesRoundEachChannel) {
    // The alpha is scaled with the channels, which leaves the colour premultiplied: 230 gives 115,
    // and 255 gives 127.5, rounded up to 128.
    EXPECT_EQ(vq::scale_color(rgb(230, 90, 90), 0.5f), (Color32{115, 45, 45, 128}));
    EXPECT_EQ(vq::scale_color(rgb(230, 90, 90), 0.0f), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(vq::mix_colors(rgb(0, 0, 0), rgb(255, 255, 255), 0.5f), (Color32{128, 128, 128, 255}));
}

TEST(ReadableColors, ThePremultipliedColourReachesTheToolkitStraight) {
    // Red is in the lowest byte and alpha in the highest.
    const auto unpack = [](std::uint32_t packed) {
        return Color32{static_cast<std::uint8_t>(packed & 0xFF), static_cast<std::uint8_t>(packed >> 8 & 0xFF),
                       static_cast<std::uint8_t>(packed >> 16 & 0xFF), static_cast<std::uint8_t>(packed >> 24)};
    };
    EXPECT_EQ(unpack(vq::to_imgui_color(rgb(214, 134, 58))), rgb(214, 134, 58));
    // A half-faded red keeps its hue: only its opacity drops.
    const Color32 faded = unpack(vq::to_imgui_color({115, 45, 45, 128}));
    // Dividing by the alpha gives 115 × 255 / 128 ≈ 229.1 and 45 × 255 / 128 ≈ 89.6; the tolerance
    // of 1 covers what rounding to bytes lost.
    EXPECT_NEAR(faded.r, 230, 1);
    EXPECT_NEAR(faded.g, 90, 1);
    EXPECT_EQ(faded.a, 128);
    // At zero alpha no straight colour can be recovered, so only the alpha is compared.
    EXPECT_EQ(unpack(vq::to_imgui_color({0, 0, 0, 0})).a, 0);
}

}  // namespace readable_colors_test
