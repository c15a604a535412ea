#pragma once
// The built-in sheet-material catalogue of a market, and the headings it is
// listed under.

#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "model/enums_market.h"

namespace vq {

// `default_panels_usa` for the United States, `default_panels_france` otherwise.
std::vector<CatalogueEntry> market_panel_catalogue(MarketRegion region);

// The headings (French texts) that the United States catalogue (`usa` set) or
// the France catalogue uses, in the display order of `catalogue_headings`.
std::vector<std::string_view> catalogue_by_category(bool usa);

}  // namespace vq
