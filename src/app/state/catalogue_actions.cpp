/*
 * Filters the built-in catalogue for display, adds chosen panels and edge bands to the library,
 * and writes the price cell. The filter yields positions in the catalogue rather than entries, and
 * one of the adding functions takes such positions back, so both must be given the same catalogue.
 * An item whose name the library already has is skipped and left out of the count returned.
 */
#include "app/state/catalogue_actions.h"

#include <algorithm>

#include "costing/money.h"
#include "format/unicode.h"
#include "materials/library_updates.h"

namespace vq {

std::vector<std::size_t> catalogue_shown_entries(std::span<const CatalogueEntry> catalogue, std::string_view heading,
                                                 std::string_view search, std::uint8_t kind) {
    const std::string lower = to_lower_case(search);
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const CatalogueEntry& entry = catalogue[i];
        if (!heading.empty() && entry.group != heading) continue;
        // Both sides are lower-cased, so "oak" finds "Light Oak", whereas the heading above must
        // match exactly, case included.
        if (!lower.empty() && to_lower_case(entry.material.name).find(lower) == std::string::npos) continue;
        if (kind != 255 && kind != static_cast<std::uint8_t>(entry.material.kind)) continue;
        shown.push_back(i);
    }
    return shown;
}

std::size_t add_catalogue_panels(MaterialLibrary& library, MarketRegion market, std::span<const CatalogueEntry> catalogue,
                                 std::span<const std::string> names) {
    std::size_t added = 0;
    for (const CatalogueEntry& entry : catalogue) {
        const std::string& name = entry.material.name;
        // Walking the catalogue rather than `names` makes a name listed twice harmless and passes
        // over one the catalogue lacks.
        if (std::find(names.begin(), names.end(), name) == names.end()) continue;
        if (find_panel_material(library.panels, name) != nullptr) continue;
        upsert_panel_material(library, market, entry.material);
        ++added;
    }
    return added;
}

std::size_t add_catalogue_entries(MaterialLibrary& library, MarketRegion market, std::span<const CatalogueEntry> catalogue,
                                  std::span<const std::size_t> entries) {
    std::size_t added = 0;
    for (const std::size_t i : entries) {
        // Each index must be below the catalogue's size, since the span access does not check it.
        if (find_panel_material(library.panels, catalogue[i].material.name) != nullptr) continue;
        upsert_panel_material(library, market, catalogue[i].material);
        ++added;
    }
    return added;
}

std::size_t add_all_catalogue_edges(MaterialLibrary& library, MarketRegion market, std::span<const EdgeMaterial> bands) {
    std::size_t added = 0;
    for (const EdgeMaterial& band : bands) {
        if (find_edge_material(library.edges, band.name) != nullptr) continue;
        add_catalogue_edge_band(library, market, band);
        ++added;
    }
    return added;
}

std::string catalogue_price_text(const MaterialLibrary& library, MarketRegion market, double price_per_m2) {
    const bool imperial = library.pricing.units == Units::Imperial;
    // A square foot is 0.09290304 m², so 50 per m² becomes about 4.65 per ft². The unit follows
    // the library's pricing, while the first currency follows the market.
    const double factor = imperial ? 0.09290304 : 1.0;
    const Currency own = market_currency(market);
    std::string text = format_money(own, price_per_m2 * factor) + "/" + (imperial ? "ft²" : "m²");
    // The converted amount carries the same factor, so both figures are for the same area; with
    // equal currencies the text ends after the first.
    if (library.pricing.currency != own) {
        text += " ≈ " + format_money(library.pricing.currency,
                                     catalogue_price_in(library.pricing.currency, market, price_per_m2 * factor));
    }
    return text;
}

}  // namespace vq
