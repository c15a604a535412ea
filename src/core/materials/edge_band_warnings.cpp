/*
 * Runs each board and band pair of the cabinet through a chain of filters and warns only about
 * what passes them all. Pairs with no band, a name the library lacks or a kind that takes no bands
 * are skipped silently.
 */
#include "materials/edge_band_warnings.h"

#include <algorithm>
#include <optional>

#include "color/lab.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/edge_band_match.h"
#include "materials/library_updates.h"

namespace vq {

std::vector<std::string> edge_band_warnings(const Cabinet& cabinet, const MaterialLibrary& library) {
    std::vector<std::string> warnings;
    if (!library.edge_matching.auto_match) return warnings;
    const std::pair<const std::string&, const std::optional<std::string>&> pairs[] = {
        {cabinet.materials.faces, cabinet.edges.faces},
        {cabinet.materials.body, cabinet.edges.body_front},
    };
    for (const auto& [material, band_name] : pairs) {
        if (!band_name) continue;
        const EdgeMaterial* band = find_edge_material(library.edges, *band_name);
        const PanelMaterial* panel = find_panel_material(library.panels, material);
        if (!band || !panel || !receives_edge_bands(panel->kind)) continue;
        if (lab_distance(srgb_to_lab(band->color), srgb_to_lab(panel->color)) <= edge_band_match_limit) continue;
        // A matching catalogue band would make the text untrue. The 1.0 mm affects which band is
        // nearest, not whether one exists, since only colour is held to the limit.
        if (nearest_edge_band(library.pricing.region, panel->color, 1.0)) continue;
        std::string text = fill_placeholders(
            translate("Pas de chant assorti à « {} » au catalogue : chant « {} » conservé. Ajoutez un chant de même "
                      "décor dans Matériaux → Chants.",
                      current_language()),
            {panel->name, band->name});
        // Fronts and carcass sharing the same board and band produce identical texts.
        if (std::ranges::find(warnings, text) == warnings.end()) warnings.push_back(std::move(text));
    }
    return warnings;
}

}  // namespace vq
