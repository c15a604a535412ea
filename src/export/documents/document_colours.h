#pragma once
// The few colours every production document shares.

#include "color/rgb.h"

namespace vq::document_colours {

inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb grey{0.45f, 0.45f, 0.45f};         // labels and secondary lines
inline constexpr Rgb blue{0.1f, 0.3f, 0.7f};            // sub-headings and marks
inline constexpr Rgb red{0.8f, 0.1f, 0.1f};             // warnings
inline constexpr Rgb outline_grey{0.15f, 0.15f, 0.15f};  // part outlines of the plans

}  // namespace vq::document_colours
