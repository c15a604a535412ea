/*
 * Serves a constant table of colour schemes and turns one of them into concrete materials for a
 * market. The four panel slots go through pick to the nearest-panel search, the two bands straight
 * to the nearest-edge search. The result holds all six materials or is none, never a partial set.
 */
#include "materials/colour_schemes.h"

#include "materials/catalogue_equivalents.h"
#include "materials/catalogue_values.h"

namespace vq {

namespace {
constexpr Ambiance schemes[] = {
#include "colour_schemes.inc"
};

std::optional<PanelMaterial> pick(const AmbianceSlot& slot, MarketRegion region) {
    std::optional<CatalogueEntry> entry = closest_catalogue_panel(region, slot.kind, rgb_from_hex(slot.color), slot.thickness);
    if (!entry) return std::nullopt;
    return std::move(entry->material);
}
}  // namespace

std::span<const Ambiance> ambiances() { return schemes; }

std::optional<SchemeMaterials> pick_scheme_panels(const Ambiance& scheme, MarketRegion region) {
    std::optional<PanelMaterial> carcass = pick(scheme.carcass, region);
    if (!carcass) return std::nullopt;
    std::optional<PanelMaterial> fronts = pick(scheme.fronts, region);
    if (!fronts) return std::nullopt;
    std::optional<PanelMaterial> back = pick(scheme.back, region);
    if (!back) return std::nullopt;
    std::optional<PanelMaterial> plinth = pick(scheme.plinth, region);
    if (!plinth) return std::nullopt;
    // Matches the colour of the panel actually picked, not the slot's wanted colour, so the
    // carcass has to be picked first.
    std::optional<EdgeMaterial> carcass_edge = closest_catalogue_edge(region, carcass->color, 1.0);
    std::optional<EdgeMaterial> fronts_edge = closest_catalogue_edge(region, rgb_from_hex(scheme.edge_color), 1.0);
    if (!carcass_edge || !fronts_edge) return std::nullopt;
    // Filled by position: the order must follow the fields of SchemeMaterials, as two swapped
    // panels would still compile.
    return SchemeMaterials{std::move(*carcass), std::move(*fronts),       std::move(*back),
                           std::move(*plinth),  std::move(*carcass_edge), std::move(*fronts_edge)};
}

}  // namespace vq
