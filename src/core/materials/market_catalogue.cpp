/*
 * Picks the sheet catalogue of a market and works out which of the known headings its entries use.
 * A heading without any entry is left out.
 */
#include "materials/market_catalogue.h"

#include <algorithm>

#include "i18n/catalogue_headings.h"
#include "materials/france_catalogue.h"
#include "materials/usa_catalogue.h"

namespace vq {

std::vector<CatalogueEntry> market_panel_catalogue(MarketRegion region) {
    return region == MarketRegion::Usa ? default_panels_usa() : default_panels_france();
}

std::vector<std::string_view> catalogue_by_category(bool usa) {
    const std::vector<CatalogueEntry> catalogue = market_panel_catalogue(usa ? MarketRegion::Usa : MarketRegion::France);
    std::vector<std::string_view> used;
    for (std::string_view heading : catalogue_headings()) {
        const bool in_use = std::any_of(catalogue.begin(), catalogue.end(),
                                        [&](const CatalogueEntry& entry) { return entry.material.category == heading; });
        // The view pushed is the heading's own, not the entry's category, because the local
        // catalogue is destroyed on return.
        if (in_use) used.push_back(heading);
    }
    return used;
}

}  // namespace vq
