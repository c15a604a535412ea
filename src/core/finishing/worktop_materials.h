#pragma once
// Material choices of worktops and finishing parts: the default worktop
// board, the thin board of a worktop's decor, the edge band nearest in colour,
// and the same decor on a sheet large enough for a part.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/materials.h"

namespace vq {

// "Plan de travail stratifié bois 38mm" when the library holds it; else the
// library panel standing in for that catalogue board when it is at least 28 mm
// thick; else the first non-excluded panel at least 28 mm thick; else the
// first panel; none for an empty library.
std::optional<std::string> default_worktop_material(std::span<const PanelMaterial> panels);

// For a material over 20.5 mm thick, the non-excluded panel of the same colour
// (each component within 0.01) and grain flag from 6 to 20.5 mm thick, the
// same category first, then the nearest to 10 mm; else the name unchanged.
std::string thin_companion_panel(std::span<const PanelMaterial> panels, std::string_view name);

// The edge band nearest in colour to the panel (CIE76 plus 3 per mm away
// from 1 mm), the first on equal scores; none without bands.
std::optional<EdgeMaterial> nearest_material_by_colour(std::span<const EdgeMaterial> bands,
                                                       const PanelMaterial& panel);

// Another material of the same decor (colour, second colour), kind, finish and
// thickness (within 0.000001 mm), not excluded, whose sheet holds length ×
// width (either way round unless `grain`), from the library's panels and then
// the given catalogue; none when nothing fits or the name is unknown.
std::optional<PanelMaterial> same_decor_in_thickness(std::span<const PanelMaterial> panels,
                                                     std::span<const PanelMaterial> catalogue, std::string_view name,
                                                     double length, double width, bool grain);

}  // namespace vq
