#pragma once
// The finishes window ("Finitions"): the quick way to dress cabinets. The
// user picks the cabinets (scope) and the part family, then clicks a
// material tile of the project or of the market's catalogue; the material
// goes onto that family at once, or into the brush of the 3-D view. The
// window also applies the ready-made ambiances and holds the automatic
// edge-band matching with its three thicknesses.

#include <span>
#include <vector>

#include "app/state/finishes_actions.h"

namespace vq {

struct App;

// Draws the window while `finishes_window_open` is set; closing it also puts
// the brush down.
void show_finishes_window(App& app);

// The window's body for one frame (also drawn by the tests).
void finishes_window(App& app, FinishesWindowState& state);

// The ten ready-made ambiances side by side, each a clickable card; a click
// installs and applies the set to the scope and sets `status`.
void ambiance_strip(App& app, std::string& status, CabinetSelection scope, std::uint32_t cabinet_id);

// One ambiance card's content: at least 108 points wide, the strip of its
// four panel colours (26 × 26 each) over its name in the language, small and
// emphasised.
void ambiance_tile(const Ambiance& ambiance, std::size_t language);
void ambiance_tile_body(const Ambiance& ambiance, std::size_t language);

// The catalogue entries of one section as wrapping tiles (catalogue mark,
// never selected); a primary click copies the material into the slot.
void catalogue_material_row(std::span<const PanelMaterial* const> materials, MaterialPickSlot& slot);
void catalogue_material_grid(std::span<const PanelMaterial* const> materials, MaterialPickSlot& slot);

}  // namespace vq
