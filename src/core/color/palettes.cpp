/*
 * Searches the built-in palettes by converting each entry to L*a*b* and keeping the one at the
 * smallest distance.
 */
#include "palettes.h"

#include "lab.h"

namespace vq {

namespace {
#include "palette_table.inc"
}  // namespace

std::span<const ColorPalette> color_palettes() { return palette_table; }

PaletteMatch nearest_palette_color(const Rgb& color) {
    const LabColor target = srgb_to_lab(color);
    PaletteMatch best;
    for (const ColorPalette& palette : palette_table) {
        for (const PaletteColor& entry : palette.colors) {
            const float distance = lab_distance(target, srgb_to_lab(entry.color()));
            // The null test accepts the first entry whatever its distance, as the initial 0 could
            // never be beaten.
            if (best.color == nullptr || distance < best.distance) best = {&palette, &entry, distance};
        }
    }
    return best;
}

}  // namespace vq
