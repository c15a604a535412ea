#pragma once
// Putting catalogue materials into a project's library by name, finding them
// there by name, and the fixed rates that bring catalogue prices into the
// library's currency.

#include <array>
#include <span>
#include <string_view>

#include "model/enums_market.h"
#include "model/material_library.h"

namespace vq {

// Units of each currency per euro, in the order of `Currency`: the rates used
// when the user gives none.
inline constexpr std::array<double, 6> indicative_rates = {1.0, 1.1, 0.85, 1.5, 1.65, 0.95};

// Units of the currency per euro: Eur 1, Usd 1.1, Gbp 0.85, Cad 1.5, Aud 1.65, Chf 0.95.
double market_rate_per_euro(Currency currency);

// The currency of a market: Eur for France, Usd for the United States.
Currency market_currency(MarketRegion region);

// A price of the market's built-in catalogues brought into the library's
// currency at the fixed rates (none when the library already is in the
// market's currency), not rounded.
double catalogue_price_in(Currency library_currency, MarketRegion market, double price);

// Replaces, every field, the first sheet material of the same name, or
// appends it. Its price, in the currency of `market`, is first brought into
// the library's currency and rounded to the cent, halves away from zero.
void upsert_panel_material(MaterialLibrary& library, MarketRegion market, PanelMaterial panel);

// Replaces, every field, the first edge band of the same name, or appends the
// band. The price is taken as it is.
void upsert_edge_material(MaterialLibrary& library, EdgeMaterial band);

// The first sheet material or edge band bearing exactly that name (same
// bytes); null when there is none.
const PanelMaterial* find_panel_material(std::span<const PanelMaterial> panels, std::string_view name);
const EdgeMaterial* find_edge_material(std::span<const EdgeMaterial> edges, std::string_view name);

}  // namespace vq
