#pragma once
// The built-in named colour palettes and the search for the nearest entry.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "color/rgb.h"
#include "format/language.h"

namespace vq {

// One named colour; its names are held here in the six languages, not in the
// translation tables.
struct PaletteColor {
    std::array<std::string_view, language_count> name;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    Rgb color() const { return {r / 255.0f, g / 255.0f, b / 255.0f}; }
};

struct ColorPalette {
    std::string_view key;
    std::array<std::string_view, language_count> name;
    std::span<const PaletteColor> colors;
};

// The palettes in search order: wood, neutral, trend, pastel, stone, metal, ral.
std::span<const ColorPalette> color_palettes();

struct PaletteMatch {
    const ColorPalette* palette = nullptr;
    const PaletteColor* color = nullptr;
    float distance = 0;  // CIE76 ΔE
};

// The palette entry nearest to the colour in L*a*b*; the earlier entry on a tie.
PaletteMatch nearest_palette_color(const Rgb& color);

}  // namespace vq
