#pragma once
// A sheet material as a small clickable card of 86 × 74 points: its swatch,
// its name cut to about two lines, a frame for selection and hover, a "+"
// mark for materials of the built-in catalogue and a hover text with kind,
// thickness and price. Callers test the result for a click and apply the
// material themselves; the tile changes nothing.

#include <imgui.h>

#include <string>

#include "model/materials.h"

namespace vq {

inline constexpr float material_tile_width = 86;
inline constexpr float material_tile_height = 74;

// The tile's detail hover text: "{}\n{} · {} mm · {} / m²{}" with the
// display name, the kind, the thickness, the price in the display currency
// and, for a catalogue tile, a line "Catalogue : ajouté au projet au premier
// usage".
std::string material_tile_details(const PanelMaterial& material, bool from_catalogue);

// Draws the tile; true when it was clicked with the primary button (or
// activated from the keyboard) this frame.
bool material_tile(const PanelMaterial& material, bool selected, bool from_catalogue);

}  // namespace vq
