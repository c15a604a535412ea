/*
 * Finds replacement boards and reports free panels that exceed their sheet. Both replacement
 * searches start from the named library panel, try the library before the built-in catalogue of
 * its market, and return copies, leaving the library as it was. The oversize check stands apart
 * and measures each panel against its sheet less trim and recut allowances.
 */
#include "substitutes.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <string>

#include "format/text_ops.h"
#include "materials/catalogue_values.h"
#include "materials/library_updates.h"
#include "materials/market_catalogue.h"

namespace vq {

namespace {
// The margin of 1e-6 mm absorbs rounding in the sizes. A 2500 × 600 part on a 2800 × 2070 sheet
// fits straight but not turned, since 2500 exceeds 2070.
bool holds_part(const PanelMaterial& panel, std::array<double, 2> part, int orientation) {
    const double s1 = panel.sheet[0], s2 = panel.sheet[1];
    const bool straight = part[0] <= s1 + 1e-6 && part[1] <= s2 + 1e-6;
    const bool turned = part[0] <= s2 + 1e-6 && part[1] <= s1 + 1e-6;
    if (orientation == static_cast<int>(SheetOrientation::Either)) return straight || turned;
    if (orientation == static_cast<int>(SheetOrientation::Straight)) return straight;
    return turned;
}

}  // namespace

std::optional<PanelMaterial> larger_sheet_substitute(const MaterialLibrary& library, std::string_view name,
                                                     std::array<double, 2> part_size, int orientation) {
    const PanelMaterial* reference = find_panel_material(library.panels, name);
    if (!reference) return std::nullopt;
    const PanelMaterial* kept = nullptr;
    const auto consider = [&](const PanelMaterial& p) {
        // Comparing by name also drops the catalogue's own entry for the reference board, not just
        // the library's.
        if (p.name == reference->name || p.excluded || p.kind != reference->kind || p.grain != reference->grain) return;
        // Written as a negated "less than" so that a NaN thickness is rejected too.
        if (!(std::fabs(p.thickness - reference->thickness) < 1e-6) || !holds_part(p, part_size, orientation)) return;
        // A total order of doubles, so that a NaN sheet size cannot break the choice.
        if (!kept || std::strong_order(p.sheet[0] * p.sheet[1], kept->sheet[0] * kept->sheet[1]) < 0) kept = &p;
    };
    for (const PanelMaterial& p : library.panels) consider(p);
    // Held in a local because the chosen pointer may point into it until the copy is returned.
    const std::vector<CatalogueEntry> catalogue = market_panel_catalogue(library.pricing.region);
    for (const CatalogueEntry& entry : catalogue) consider(entry.material);
    if (!kept) return std::nullopt;
    return *kept;
}

std::optional<PanelMaterial> material_in_thickness(const MaterialLibrary& library, std::string_view name,
                                                   double thickness) {
    const PanelMaterial* reference = find_panel_material(library.panels, name);
    if (!reference) return std::nullopt;
    // Going from 19 to 16 turns a name ending in "19mm" into one ending in "16mm". When the name
    // lacks its thickness text or the target gives the same text, it stays equal and only the
    // search by kind remains.
    const std::string renamed =
        replace_text(reference->name, thickness_text(reference->thickness) + "mm", thickness_text(thickness) + "mm");
    if (renamed != reference->name) {
        // A match by name is returned without looking at its excluded flag, unlike in the search
        // by kind below.
        if (const PanelMaterial* found = find_panel_material(library.panels, renamed)) return *found;
        for (CatalogueEntry& entry : market_panel_catalogue(library.pricing.region)) {
            if (entry.material.name == renamed) return std::move(entry.material);
        }
    }
    for (const PanelMaterial& p : library.panels) {
        if (!p.excluded && p.kind == reference->kind && std::fabs(p.thickness - thickness) < 1e-6) return p;
    }
    return std::nullopt;
}

std::vector<OversizeEntry> oversize_free_items(const Project& project) {
    const std::vector<SimplePanel>& panels = project.panels;
    const MaterialLibrary& library = project.library;
    const NestingSettings& nesting = project.nesting;
    std::vector<OversizeEntry> oversize;
    if (library.panels.empty()) return oversize;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const SimplePanel& panel = panels[i];
        const PanelMaterial* material = find_panel_material(library.panels, panel.material);
        if (!material || material->excluded || material->sheet[0] <= 0 || material->sheet[1] <= 0) continue;
        // Allowances count twice because both opposite edges lose material. With a trim of 10 and
        // a recut of 5, a 2800 × 2070 sheet leaves 2770 × 2040. Negative settings count as 0, and
        // the recut is capped at 10 per edge.
        double allowance = 2 * std::max(nesting.trim, 0.0);
        if (material->recut) allowance += 2 * std::min(std::max(library.recut_oversize, 0.0), 10.0);
        const double long_side = std::max(std::max(material->sheet[0], material->sheet[1]) - allowance, 0.0);
        const double short_side = std::max(std::min(material->sheet[0], material->sheet[1]) - allowance, 0.0);
        // Long side is compared with long side and short with short, so a panel may be turned and
        // grain plays no part. Half a millimetre of excess is tolerated: 2770.5 still fits in
        // 2770.
        const bool fits = std::max(panel.length, panel.width) <= long_side + 0.5 &&
                          std::min(panel.length, panel.width) <= short_side + 0.5;
        if (!fits) oversize.push_back({i, long_side, short_side});
    }
    return oversize;
}

}  // namespace vq
