#pragma once
// The open lists of the material and edge-band choosers of the cabinet
// inspector: the edge bands with their colour and "Sans chant", the sheet
// materials with their swatch, favourites first, and a search field once the
// library holds more than eight. A click on another entry writes its name
// and raises `changed`; the chooser's caller applies it to the project.

#include <imgui.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vq {

struct EdgeMaterial;
struct PanelMaterial;

void edge_band_picker(std::optional<std::string>& current, std::span<const EdgeMaterial> edges, bool& changed);

// The materials a search keeps, favourites first, each group in library
// order: an empty search keeps all; otherwise the lower-cased search must be
// part of the lower-cased name or of its translation.
std::vector<const PanelMaterial*> picked_materials(std::span<const PanelMaterial> materials, std::string_view search);

void material_picker(ImGuiID chooser, std::span<const PanelMaterial> materials, std::string& current, bool& changed);

}  // namespace vq
