/*
 * Derives matching colours by converting RGB to hue, saturation and value, changing those, and
 * converting back. The given colour goes into each list as received, without the round trip, so
 * rounding cannot alter it.
 */
#include "harmony.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {
struct Hsv {
    float h = 0;  // degrees
    float s = 0;
    float v = 0;
};

Hsv to_hsv(const Rgb& c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    float h = 0;
    // A grey has no hue: it stays 0, and the division by delta is avoided. Its saturation is 0
    // too, so turning the hue gives the same grey.
    if (delta > 1e-6f) {
        if (max == c.r) {
            float sector = std::fmod((c.g - c.b) / delta, 6.0f);
            // fmod keeps the sign of its first operand: for (1, 0, 0.5) the sector is -0.5, moved
            // to 5.5, which gives 330 degrees.
            if (sector < 0) sector += 6;
            h = 60 * sector;
        } else if (max == c.g) {
            h = 60 * ((c.b - c.r) / delta + 2);
        } else {
            h = 60 * ((c.r - c.g) / delta + 4);
        }
    }
    const float s = max <= 1e-6f ? 0 : delta / max;
    return {h, s, max};
}

Rgb to_rgb(float hue, float s, float v) {
    float h = std::fmod(hue, 360.0f);
    // Callers pass hues outside the circle: 10 - 30 gives -20, brought back to 340.
    if (h < 0) h += 360;
    const float c = v * s;
    const float x = c * (1 - std::fabs(std::fmod(h / 60, 2.0f) - 1));
    // The part common to all channels. Hue 210, s 0.5, v 0.8 give c 0.4, x 0.2, m 0.4 and sector
    // 3, hence (0.4, 0.6, 0.8).
    const float m = v - c;
    const int sector = std::isfinite(h) ? static_cast<int>(h / 60) : 0;  // a NaN hue must not reach the cast
    Rgb rgb;
    switch (sector) {
        case 0:
            rgb = {c, x, 0};
            break;
        case 1:
            rgb = {x, c, 0};
            break;
        case 2:
            rgb = {0, c, x};
            break;
        case 3:
            rgb = {0, x, c};
            break;
        case 4:
            rgb = {x, 0, c};
            break;
        // Sector 5, and also 6 when a tiny negative hue plus 360 rounds to 360; x is then 0,
        // giving the same colour as hue 0.
        default:
            rgb = {c, 0, x};
            break;
    }
    return {rgb.r + m, rgb.g + m, rgb.b + m};
}
}  // namespace

std::vector<Rgb> color_harmony(const Rgb& color, HarmonyKind kind) {
    const auto [h, s, v] = to_hsv(color);
    switch (kind) {
        case HarmonyKind::Complementary:
            return {color, to_rgb(h + 180, s, v), to_rgb(h + 180, 0.5f * s, std::min(1.1f * v, 1.0f)),
                    to_rgb(h, 0.35f * s, std::min(1.15f * v + 0.1f, 1.0f))};
        case HarmonyKind::Analogous:
            return {to_rgb(h - 30, s, v), color, to_rgb(h + 30, s, v), to_rgb(h + 60, s, v)};
        case HarmonyKind::Triad:
            return {color, to_rgb(h + 120, s, v), to_rgb(h + 240, s, v)};
        case HarmonyKind::SplitComplementary:
            return {color, to_rgb(h + 150, s, v), to_rgb(h + 210, s, v)};
        case HarmonyKind::Monochrome:
            // The two lighter values move towards 1 without passing it: v 0.6 becomes 0.8, then
            // 0.9.
            return {to_rgb(h, s, 0.45f * v), to_rgb(h, s, 0.7f * v), color,
                    to_rgb(h, 0.6f * s, static_cast<float>((static_cast<double>(v) + 1) / 2)),
                    to_rgb(h, 0.3f * s, (v + 3) / 4)};
    }
    return {color};
}

}  // namespace vq
