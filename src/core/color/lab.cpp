/*
 * Takes an sRGB colour through linear light and XYZ to L*a*b*, where plain distance approximates
 * perceived difference.
 */
#include "lab.h"

#include <cmath>

namespace vq {

namespace {
// Negative inputs take the straight branch, so pow does not get a negative base.
float to_linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// The straight piece meets the cube root at the threshold, where both give about 0.2069.
float lab_f(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 0.13793103f; }
}  // namespace

LabColor srgb_to_lab(const Rgb& color) {
    const float r = to_linear(color.r);
    const float g = to_linear(color.g);
    const float b = to_linear(color.b);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    const float fx = lab_f(x), fy = lab_f(y), fz = lab_f(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

float lab_distance(const LabColor& p, const LabColor& q) {
    const float dl = p.l - q.l, da = p.a - q.a, db = p.b - q.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

}  // namespace vq
