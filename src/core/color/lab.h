#pragma once
// CIE L*a*b* of sRGB colours (D65 white), in single precision.

#include "color/rgb.h"

namespace vq {

struct LabColor {
    float l = 0;
    float a = 0;
    float b = 0;
};

LabColor srgb_to_lab(const Rgb& color);

// The CIE76 colour difference: the straight distance between two L*a*b* values.
float lab_distance(const LabColor& p, const LabColor& q);

}  // namespace vq
