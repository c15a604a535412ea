/*
 * Swaps material names that the library does not know for library names, in place. The unknown
 * name is first looked up in the built-in catalogues, and the entry found there supplies the
 * thickness, colour and, for a panel, the kind that the library's own entries are scored against.
 * A name that no catalogue has gives nothing to compare with, so it is left untouched. The
 * visitors wrap this search for one name at a time, and the cabinet walk runs them over panels
 * first and edge bands second, with one shared list of renames.
 */
#include "materials/name_resolution.h"

#include <algorithm>
#include <cmath>

#include "color/lab.h"
#include "materials/edge_band_catalogue.h"
#include "materials/france_catalogue.h"
#include "materials/library_updates.h"
#include "materials/usa_catalogue.h"
#include "model/cabinet.h"
#include "model/material_library.h"

namespace vq {

namespace name_resolution_detail {

// Compares names exactly, so a difference in case or spacing finds nothing. The match is moved out
// of the list, which relies on each catalogue call handing out a list of its own.
std::optional<PanelMaterial> catalogue_panel_named(std::string_view name) {
    for (const auto& catalogue : {default_panels_france, default_panels_usa}) {
        for (CatalogueEntry& entry : catalogue()) {
            if (entry.material.name == name) return std::move(entry.material);
        }
    }
    return std::nullopt;
}

std::optional<EdgeMaterial> catalogue_band_named(std::string_view name) {
    for (MarketRegion market : {MarketRegion::France, MarketRegion::Usa}) {
        for (EdgeMaterial& band : default_edge_bands(market)) {
            if (band.name == name) return std::move(band);
        }
    }
    return std::nullopt;
}

// The entry of lowest score, the first on equal scores; none for no candidate.
template <class T, class Score>
const T* lowest_score(std::span<const T> candidates, const Score& score) {
    // The null pointer, not the score, marks that nothing has been chosen yet, so the starting 0
    // is never compared with. A candidate without a score is passed over. With scores 7, 4.5, 4.5
    // the second entry is kept, because the comparison is strict.
    const T* best = nullptr;
    double best_score = 0;
    for (const T& candidate : candidates) {
        const std::optional<double> s = score(candidate);
        if (!s) continue;
        if (!best || *s < best_score) {
            best = &candidate;
            best_score = *s;
        }
    }
    return best;
}

bool kept(std::span<const std::string> keep, const std::string& name) {
    return std::ranges::find(keep, name) != keep.end();
}

// Replaces the name by its stand-in, when it has one, and records it.
void replace_name(std::string& name, std::optional<std::string> stand_in, std::vector<MaterialRename>& renames) {
    if (!stand_in) return;
    record_rename(renames, name, *stand_in);
    name = std::move(*stand_in);
}

}  // namespace name_resolution_detail

void record_rename(std::vector<MaterialRename>& renames, std::string_view asked, std::string_view used) {
    // Only the asked name is compared. When a panel and an edge band share an unknown name, both
    // are replaced but just the first replacement is listed.
    if (std::ranges::find(renames, asked, &MaterialRename::asked) != renames.end()) return;
    renames.push_back({std::string(asked), std::string(used)});
}

std::optional<std::string> closest_library_panel(std::span<const PanelMaterial> panels, std::string_view name) {
    const std::optional<PanelMaterial> reference = name_resolution_detail::catalogue_panel_named(name);
    if (!reference) return std::nullopt;
    const LabColor reference_lab = srgb_to_lab(reference->color);
    const PanelMaterial* best =
        name_resolution_detail::lowest_score(panels, [&](const PanelMaterial& panel) -> std::optional<double> {
            if (panel.excluded) return std::nullopt;
            // The 60 for another kind weighs as much as 40 mm of thickness. For a 19 mm reference,
            // a 16 mm panel of the same kind and colour scores 4.5, while a 19 mm panel of that
            // colour but another kind scores 60 and loses.
            return 1.5 * std::fabs(panel.thickness - reference->thickness) +
                   lab_distance(srgb_to_lab(panel.color), reference_lab) + (panel.kind != reference->kind ? 60 : 0);
        });
    if (!best) return std::nullopt;
    return best->name;
}

std::optional<std::string> closest_library_edge(std::span<const EdgeMaterial> edges, std::string_view name) {
    const std::optional<EdgeMaterial> reference = name_resolution_detail::catalogue_band_named(name);
    if (!reference) return std::nullopt;
    const LabColor reference_lab = srgb_to_lab(reference->color);
    const EdgeMaterial* best =
        name_resolution_detail::lowest_score(edges, [&](const EdgeMaterial& band) -> std::optional<double> {
            // The gap is taken in single precision, which decides how nearly equal thicknesses
            // compare. A band of 2 mm against a reference of 1 mm adds 4 to its colour distance.
            const float gap = std::fabs(static_cast<float>(band.thickness) - static_cast<float>(reference->thickness));
            return 4 * gap + lab_distance(srgb_to_lab(band.color), reference_lab);
        });
    if (!best) return std::nullopt;
    return best->name;
}

MaterialRefVisitor resolve_panel_name(std::span<const PanelMaterial> panels, std::span<const std::string> keep,
                                      std::vector<MaterialRename>& renames) {
    return [panels, keep, &renames](std::string& name) {
        // This test comes before the search so that a known or kept name is neither scored nor
        // recorded.
        if (find_panel_material(panels, name) || name_resolution_detail::kept(keep, name)) return;
        name_resolution_detail::replace_name(name, closest_library_panel(panels, name), renames);
    };
}

MaterialRefVisitor resolve_edge_band_name(std::span<const EdgeMaterial> edges, std::span<const std::string> keep,
                                          std::vector<MaterialRename>& renames) {
    return [edges, keep, &renames](std::string& name) {
        if (find_edge_material(edges, name) || name_resolution_detail::kept(keep, name)) return;
        name_resolution_detail::replace_name(name, closest_library_edge(edges, name), renames);
    };
}

void resolve_cabinet_names(const MaterialLibrary& library, std::span<const std::string> keep, Cabinet& cabinet,
                           std::vector<MaterialRename>& renames) {
    visit_cabinet_material_refs(cabinet, resolve_panel_name(library.panels, keep, renames));
    // Built once and used for the four bands below. It appends to the list the panel pass has
    // already filled, so panel renames come first and win when the names are equal.
    const MaterialRefVisitor edge = resolve_edge_band_name(library.edges, keep, renames);
    EdgeStyle& edges = cabinet.edges;
    // Pointers let the visitor edit the cabinet's own strings. A band that is not set is skipped
    // and stays unset.
    for (std::optional<std::string>* band : {&edges.body_front, &edges.faces, &edges.inner, &edges.hidden}) {
        if (*band) edge(**band);
    }
}

}  // namespace vq
