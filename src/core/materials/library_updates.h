#pragma once
// Putting catalogue materials into a project's library by name, finding them
// there by name, and the fixed rates that bring catalogue prices into the
// library's currency.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/enums_market.h"
#include "model/material_library.h"

namespace vq {

struct SchemeMaterials;

// Units of each currency per euro, in the order of `Currency`: the rates used
// when the user gives none.
inline constexpr std::array<double, 6> indicative_rates = {1.0, 1.1, 0.85, 1.5, 1.65, 0.95};

// Units of the currency per euro: Eur 1, Usd 1.1, Gbp 0.85, Cad 1.5, Aud 1.65, Chf 0.95.
double market_rate_per_euro(Currency currency);

// The currency of a market: Eur for France, Usd for the United States.
Currency market_currency(MarketRegion region);

// A price of the market's built-in catalogues brought into the library's
// currency at the fixed rates (none when the library already is in the
// market's currency), not rounded: the price times rate(library) / rate(market).
double catalogue_price_in(Currency library_currency, MarketRegion market, double price);

// Replaces, every field, the first sheet material of the same name, or
// appends it. Its price, in the currency of `market`, is first brought into
// the library's currency and rounded to the cent, halves away from zero.
void upsert_panel_material(MaterialLibrary& library, MarketRegion market, PanelMaterial panel);

// Replaces, every field, the first edge band of the same name, or appends the
// band. The price is taken as it is.
void upsert_edge_material(MaterialLibrary& library, EdgeMaterial band);

// Adds or replaces the catalogue band of the market in the library, its price
// brought into the library's currency (to the thousandth, halves away from zero).
void add_catalogue_edge_band(MaterialLibrary& library, MarketRegion market, EdgeMaterial band);

// The names of an ambiance's six materials as they stand in the library.
struct AmbianceNames {
    std::string body;
    std::string faces;
    std::string back;
    std::string plinth;
    std::string body_front_edge;
    std::string faces_edge;

    bool operator==(const AmbianceNames&) const = default;
};

// Adds each of the ambiance's four panels and two bands that the library has
// no material of that name for, prices converted from the market's currency;
// a material already there by name is left exactly as it is (the user's
// edits stay).
AmbianceNames install_ambiance(MaterialLibrary& library, const SchemeMaterials& ambiance, MarketRegion market);

// The first sheet material or edge band bearing exactly that name (same
// bytes); null when there is none.
const PanelMaterial* find_panel_material(std::span<const PanelMaterial> panels, std::string_view name);
const EdgeMaterial* find_edge_material(std::span<const EdgeMaterial> edges, std::string_view name);

// The hinge of that exact name; failing that, when the name ends with
// ", recouvrement partiel" (else ", porte encloisonnée"), the hinge named
// without that ending, as hardware lines label partial-overlay and inset
// doors. Null when there is none.
const HingeDef* find_hinge(std::span<const HingeDef> hinges, std::string_view name);

// The panels that carry a texture, in library order, at most 16: the
// materials the views draw textured.
std::vector<const PanelMaterial*> textured_materials(std::span<const PanelMaterial> panels);

}  // namespace vq
