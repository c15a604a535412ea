#include "materials/library_updates.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vq {

double market_rate_per_euro(Currency currency) { return indicative_rates[static_cast<std::size_t>(currency)]; }

Currency market_currency(MarketRegion region) { return region == MarketRegion::Usa ? Currency::Usd : Currency::Eur; }

double catalogue_price_in(Currency library_currency, MarketRegion market, double price) {
    if (library_currency == market_currency(market)) return price;
    const double per_euro = market == MarketRegion::Usa ? 1.1 : 1.0;
    return price * market_rate_per_euro(library_currency) / per_euro;
}

void upsert_panel_material(MaterialLibrary& library, MarketRegion market, PanelMaterial panel) {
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

const PanelMaterial* find_panel_material(std::span<const PanelMaterial> panels, std::string_view name) {
    const auto found = std::ranges::find_if(panels, [&](const PanelMaterial& p) { return p.name == name; });
    return found == panels.end() ? nullptr : &*found;
}

const EdgeMaterial* find_edge_material(std::span<const EdgeMaterial> edges, std::string_view name) {
    const auto found = std::ranges::find_if(edges, [&](const EdgeMaterial& e) { return e.name == name; });
    return found == edges.end() ? nullptr : &*found;
}

}  // namespace vq
