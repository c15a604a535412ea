#pragma once
// Material and edge-band names that the project's library does not know,
// replaced by the library entry closest to the built-in catalogue material of
// that name, each replacement listed once so that the caller can say which
// names it used.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "materials/material_refs.h"
#include "model/materials.h"

namespace vq {

struct Cabinet;
struct MaterialLibrary;

// A name asked for and the library name used in its place.
struct MaterialRename {
    std::string asked;
    std::string used;

    bool operator==(const MaterialRename&) const = default;
};

// Appends the pair unless the list already reports a replacement of that name
// (the first one is the one reported).
void record_rename(std::vector<MaterialRename>& renames, std::string_view asked, std::string_view used);

// The library panel standing in for the catalogue board of that name (France
// first, then the United States): among the panels that are not excluded, the
// lowest 1.5 per mm of thickness difference + colour distance (CIE76) + 60 for
// another kind, the first on equal scores. None when no catalogue has the
// name or no panel qualifies.
std::optional<std::string> closest_library_panel(std::span<const PanelMaterial> panels, std::string_view name);

// The library band standing in for the catalogue band of that name (France
// first, then the United States): the lowest 4 per mm of thickness difference
// + colour distance, the first on equal scores. None when no catalogue has the
// name or the library has no band.
std::optional<std::string> closest_library_edge(std::span<const EdgeMaterial> edges, std::string_view name);

// Visitors that take one name at a time: a name of the library or of `keep`
// stays; another one is replaced by its closest library entry, and the
// replacement recorded; one without a stand-in stays as it is. The spans and
// the list must outlive the visitor.
MaterialRefVisitor resolve_panel_name(std::span<const PanelMaterial> panels, std::span<const std::string> keep,
                                      std::vector<MaterialRename>& renames);
MaterialRefVisitor resolve_edge_band_name(std::span<const EdgeMaterial> edges, std::span<const std::string> keep,
                                          std::vector<MaterialRename>& renames);

// Both over a cabinet: its material slots and interior tree (as the project's
// material walk visits them), then its edge bands (carcass front, fronts,
// inner, hidden).
void resolve_cabinet_names(const MaterialLibrary& library, std::span<const std::string> keep, Cabinet& cabinet,
                           std::vector<MaterialRename>& renames);

}  // namespace vq
