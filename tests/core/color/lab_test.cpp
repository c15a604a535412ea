#include "color/lab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "materials/edge_band_catalogue.h"
#include "materials/edge_band_match.h"

namespace vq {
namespace lab_test {

struct LabD {
    double l, a, b;
};

// CIE L*a*b* of an sRGB colour in double precision, from the textbook
// definition with the same constants (D65 white, 0.008856 and 7.787 for the
// linear part near black).
LabD reference_lab(double r, double g, double b) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double lr = linear(r), lg = linear(g), lb = linear(b);
    const double x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
    const double y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
    const double z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

Rgb hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255, static_cast<float>((rgb >> 8) & 0xFF) / 255,
            static_cast<float>(rgb & 0xFF) / 255};
}

TEST(LabColorConversion, AgreesWithDoublePrecision) {
    // Every catalogue band colour of both markets, the primaries and a few greys.
    std::vector<Rgb> colours = {{0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5f, 0.5f, 0.5f},
                                {0.02f, 0.01f, 0.03f}, {0.2f, 0.7f, 0.1f}};
    for (MarketRegion region : {MarketRegion::France, MarketRegion::Usa})
        for (const EdgeMaterial& band : default_edge_bands(region)) colours.push_back(band.color);
    for (const Rgb& c : colours) {
        const LabColor lab = srgb_to_lab(c);
        const LabD expected = reference_lab(c.r, c.g, c.b);
        // Single precision keeps about 7 significant digits through the cube root and the scaling by 500.
        EXPECT_NEAR(lab.l, expected.l, 2e-4) << c.r << ' ' << c.g << ' ' << c.b;
        EXPECT_NEAR(lab.a, expected.a, 5e-4) << c.r << ' ' << c.g << ' ' << c.b;
        EXPECT_NEAR(lab.b, expected.b, 5e-4) << c.r << ' ' << c.g << ' ' << c.b;
    }
}

TEST(LabColorConversion, WhiteBlackAndRed) {
    struct Case {
        Rgb rgb;
        float l, a, b, tolerance;
    };
    // White: the X and Z rows do not sum exactly to their white-point divisors,
    // so a and b are only near 0; black is exactly the linear branch at 0.
    const Case cases[] = {
        {{1, 1, 1}, 100, 0, 0, 0.05f},
        {{0, 0, 0}, 0, 0, 0, 1e-4f},
        {{1, 0, 0}, 53.2f, 80.1f, 67.2f, 0.1f},
    };
    for (const Case& c : cases) {
        const LabColor lab = srgb_to_lab(c.rgb);
        EXPECT_NEAR(lab.l, c.l, c.tolerance) << c.rgb.r << ' ' << c.rgb.g << ' ' << c.rgb.b;
        EXPECT_NEAR(lab.a, c.a, c.tolerance) << c.rgb.r << ' ' << c.rgb.g << ' ' << c.rgb.b;
        EXPECT_NEAR(lab.b, c.b, c.tolerance) << c.rgb.r << ' ' << c.rgb.g << ' ' << c.rgb.b;
    }
    EXPECT_EQ(srgb_to_lab({0, 0, 0}).a, 0);
    EXPECT_EQ(srgb_to_lab({0, 0, 0}).b, 0);
}

TEST(LabColorConversion, ThresholdsTakeTheLinearBranch) {
    // At exactly 0.04045 the two linearisations differ in the last bits of a
    // float: c / 12.92 gives 0.003130805, the power 0.0031308066.
    const float c = 0.04045f;
    const float y_linear = c / 12.92f;
    const float y_power = std::pow((c + 0.055f) / 1.055f, 2.4f);
    ASSERT_NE(y_linear, y_power);
    const LabColor grey = srgb_to_lab({c, c, c});
    // Y of a grey is its linear value (the Y row sums to 1); f(Y) is linear below 0.008856.
    const auto lightness = [](float y) { return 116 * (7.787f * y + 0.13793103f) - 16; };
    EXPECT_EQ(grey.l, lightness(0.2126f * y_linear + 0.7152f * y_linear + 0.0722f * y_linear));
    EXPECT_NE(grey.l, lightness(0.2126f * y_power + 0.7152f * y_power + 0.0722f * y_power));

    // This green alone makes Y exactly 0.008856 in single precision.
    const float green = 0x1.d410dep-4f;
    ASSERT_EQ(0.7152f * std::pow((green + 0.055f) / 1.055f, 2.4f), 0.008856f);
    // Linear: 116 × (7.787 × 0.008856 + 0.13793103) − 16 = 7.99955;
    // the cube root would give 116 × 0.20689304 − 16 = 7.99959.
    EXPECT_NEAR(srgb_to_lab({0, green, 0}).l, 7.99955, 1e-5);
}

TEST(EdgeBandScoreLimit, FifteenQualifiesAndJustAboveDoesNot) {
    EdgeMaterial band;
    band.color = hex(0x1F1F1F);
    band.thickness = 1;
    // Colour pairs found by a search over every #RRGGBB target: #042D2B lies
    // exactly 15 from #1F1F1F in single precision, #063036 at 15.0000095.
    ASSERT_EQ(lab_distance(srgb_to_lab(band.color), srgb_to_lab(hex(0x042D2B))), 15.0f);
    EXPECT_EQ(edge_band_score(band, hex(0x042D2B), 1), 15.0f);
    EXPECT_EQ(edge_band_score(band, hex(0x042D2B), 1.5), 19.0f);
    EXPECT_FALSE(edge_band_score(band, hex(0x063036), 1));
    // A colour or thickness that is not a number is near nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(edge_band_score(band, {nan, 0, 0}, 1));
    EXPECT_FALSE(edge_band_score(band, band.color, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(nearest_edge_band(MarketRegion::France, {nan, nan, nan}, 1));
    EXPECT_FALSE(nearest_edge_band(MarketRegion::France, hex(0xF1F0EC), std::numeric_limits<double>::quiet_NaN()));
    // An infinite thickness gap scores, but loses to any finite one.
    EXPECT_EQ(edge_band_score(band, band.color, std::numeric_limits<double>::infinity()),
              std::numeric_limits<float>::infinity());
}

TEST(EdgeBandScoreLimit, ThicknessWeighsEightUnitsPerMillimetre) {
    // A band 10 units away in colour at the right thickness beats the exact
    // colour 2 mm away (10 < 16); an exact white 1 mm beats an exact white 2 mm.
    EdgeMaterial near_colour, exact_colour;
    exact_colour.color = hex(0x808080);
    exact_colour.thickness = 3;
    near_colour.color = hex(0x9B9B9B);  // about 10 units lighter
    near_colour.thickness = 1;
    const LabColor grey = srgb_to_lab(exact_colour.color);
    const float d = lab_distance(grey, srgb_to_lab(near_colour.color));
    ASSERT_GT(d, 9);
    ASSERT_LT(d, 11);
    EXPECT_LT(*edge_band_score(near_colour, exact_colour.color, 1), *edge_band_score(exact_colour, exact_colour.color, 1));
    EXPECT_EQ(nearest_edge_band(MarketRegion::France, hex(0xF1F0EC), 1)->name, "Chant ABS blanc 1mm");
    // Pure red is about 60 units from every France band and 66 from every United States band.
    EXPECT_FALSE(nearest_edge_band(MarketRegion::France, {1, 0, 0}, 1));
    EXPECT_FALSE(nearest_edge_band(MarketRegion::Usa, {1, 0, 0}, 1));
}

}  // namespace lab_test
}  // namespace vq
