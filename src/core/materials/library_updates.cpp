/*
 * Places catalogue sheets and edge bands in a library under their names, converting prices on the
 * way, and looks materials up by those names. A name acts as the key: both upserts overwrite the
 * first entry that bears it and append otherwise. Catalogue prices pass through
 * `catalogue_price_in`, while `upsert_edge_material` stores the price it is given.
 * `install_ambiance` looks before it adds, so an existing entry is not overwritten there. The
 * finders hand out pointers into the caller's storage, not copies.
 */
#include "materials/library_updates.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "materials/colour_schemes.h"

namespace vq {

double market_rate_per_euro(Currency currency) { return indicative_rates[static_cast<std::size_t>(currency)]; }

Currency market_currency(MarketRegion region) { return region == MarketRegion::Usa ? Currency::Usd : Currency::Eur; }

// Works through the euro. A price of 110 from the United States catalogue in a Gbp library becomes
// 110 × (0.85 / 1.1), about 85. With equal currencies the price comes back untouched, free of any
// floating-point error.
double catalogue_price_in(Currency library_currency, MarketRegion market, double price) {
    if (library_currency == market_currency(market)) return price;
    const double per_euro = market == MarketRegion::Usa ? 1.1 : 1.0;
    return price * (market_rate_per_euro(library_currency) / per_euro);
}

void upsert_panel_material(MaterialLibrary& library, MarketRegion market, PanelMaterial panel) {
    // Both conversion and rounding are skipped when the currencies match, so a price finer than a
    // cent is then stored unchanged.
    if (library.pricing.currency != market_currency(market))
        panel.price_per_m2 = std::round(catalogue_price_in(library.pricing.currency, market, panel.price_per_m2) * 100) / 100;
    const auto same = std::ranges::find_if(library.panels, [&](const PanelMaterial& p) { return p.name == panel.name; });
    if (same != library.panels.end())
        *same = std::move(panel);
    else
        library.panels.push_back(std::move(panel));
}

void upsert_edge_material(MaterialLibrary& library, EdgeMaterial band) {
    const auto same = std::ranges::find_if(library.edges, [&](const EdgeMaterial& e) { return e.name == band.name; });
    if (same != library.edges.end())
        *same = std::move(band);
    else
        library.edges.push_back(std::move(band));
}

void add_catalogue_edge_band(MaterialLibrary& library, MarketRegion market, EdgeMaterial band) {
    const Currency currency = library.pricing.currency;
    if (currency != market_currency(market))
        band.price_per_m = std::round(catalogue_price_in(currency, market, band.price_per_m) * 1000) / 1000;
    upsert_edge_material(library, std::move(band));
}

AmbianceNames install_ambiance(MaterialLibrary& library, const SchemeMaterials& ambiance, MarketRegion market) {
    // The lookup is repeated before each addition, so when two roles share one material the second
    // finds what the first added.
    for (const PanelMaterial* panel : {&ambiance.carcass, &ambiance.fronts, &ambiance.back, &ambiance.plinth}) {
        if (!find_panel_material(library.panels, panel->name)) upsert_panel_material(library, market, *panel);
    }
    for (const EdgeMaterial* band : {&ambiance.carcass_edge, &ambiance.fronts_edge}) {
        if (!find_edge_material(library.edges, band->name)) add_catalogue_edge_band(library, market, *band);
    }
    return {ambiance.carcass.name, ambiance.fronts.name,       ambiance.back.name,
            ambiance.plinth.name,  ambiance.carcass_edge.name, ambiance.fronts_edge.name};
}

const PanelMaterial* find_panel_material(std::span<const PanelMaterial> panels, std::string_view name) {
    const auto found = std::ranges::find_if(panels, [&](const PanelMaterial& p) { return p.name == name; });
    // The pointer refers to an element of the span and dangles once the underlying vector
    // reallocates or that element is erased.
    return found == panels.end() ? nullptr : &*found;
}

const EdgeMaterial* find_edge_material(std::span<const EdgeMaterial> edges, std::string_view name) {
    const auto found = std::ranges::find_if(edges, [&](const EdgeMaterial& e) { return e.name == name; });
    return found == edges.end() ? nullptr : &*found;
}

const HingeDef* find_hinge(std::span<const HingeDef> hinges, std::string_view name) {
    const auto named = [&](std::string_view wanted) -> const HingeDef* {
        const auto found = std::ranges::find(hinges, wanted, &HingeDef::name);
        return found == hinges.end() ? nullptr : &*found;
    };
    if (const HingeDef* exact = named(name)) return exact;
    for (std::string_view ending :
         {std::string_view(", recouvrement partiel"), std::string_view(", porte encloisonnée")}) {
        // The first ending that fits decides: if the shortened name is unknown the result is null,
        // and the other ending is not tried.
        if (name.ends_with(ending)) return named(name.substr(0, name.size() - ending.size()));
    }
    return nullptr;
}

std::vector<const PanelMaterial*> textured_materials(std::span<const PanelMaterial> panels) {
    constexpr std::size_t most_textures = 16;
    std::vector<const PanelMaterial*> textured;
    for (const PanelMaterial& panel : panels) {
        // Tested before each addition, so the list stops at exactly 16 and later panels are not
        // examined.
        if (textured.size() == most_textures) break;
        if (panel.texture) textured.push_back(&panel);
    }
    return textured;
}

}  // namespace vq
