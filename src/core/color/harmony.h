#pragma once
// Colours that go with a chosen one, by turning its hue or changing its lightness.

#include <cstdint>
#include <vector>

#include "color/rgb.h"

namespace vq {

enum class HarmonyKind : std::uint8_t { Complementary, Analogous, Triad, SplitComplementary, Monochrome };

// 3, 4 or 5 colours, the given one among them unchanged.
std::vector<Rgb> color_harmony(const Rgb& color, HarmonyKind kind);

}  // namespace vq
