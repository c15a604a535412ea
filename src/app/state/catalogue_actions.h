#pragma once
// What the catalogue tab of the materials window does with the market's
// built-in catalogues: which entries it shows, and the adding of entries and
// edge bands to the library at the library's currency.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "model/material_library.h"

namespace vq {

// The entries of the heading (empty: all), whose catalogue name holds the
// lower-cased search text, of the kind (255: any), in catalogue order.
std::vector<std::size_t> catalogue_shown_entries(std::span<const CatalogueEntry> catalogue, std::string_view heading,
                                                 std::string_view search, std::uint8_t kind);

// Adds the entries named in `names` (catalogue order, each only when the
// library has no panel of that name); the number added.
std::size_t add_catalogue_panels(MaterialLibrary& library, MarketRegion market, std::span<const CatalogueEntry> catalogue,
                                 std::span<const std::string> names);

// Adds the listed entries that the library lacks; the number added.
std::size_t add_catalogue_entries(MaterialLibrary& library, MarketRegion market, std::span<const CatalogueEntry> catalogue,
                                  std::span<const std::size_t> entries);

// Adds every band the library lacks, prices converted; the number added.
std::size_t add_all_catalogue_edges(MaterialLibrary& library, MarketRegion market, std::span<const EdgeMaterial> bands);

// The price cell of an entry: "{}/{}" in the market's currency per m² or ft²,
// followed by " ≈ " and the amount in the library's currency when they differ.
std::string catalogue_price_text(const MaterialLibrary& library, MarketRegion market, double price_per_m2);

}  // namespace vq
