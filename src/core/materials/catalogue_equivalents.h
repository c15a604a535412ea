#pragma once
// The entry of a market's built-in catalogue nearest to a given material, in
// colour, thickness and, for panels, kind and transparency. Unlike the edge-band
// match there is no distance limit: the caller judges whether it is close enough.

#include <optional>

#include "catalogue/catalogue.h"
#include "model/common.h"
#include "model/enums_market.h"
#include "model/materials.h"

namespace vq {

// Score: colour distance + 4 per millimetre of thickness difference. The lowest
// score wins, the earlier band on equal scores; none only for an empty catalogue.
std::optional<EdgeMaterial> closest_catalogue_edge(MarketRegion region, const Rgb& color, double thickness);

// Score: colour distance + 60 for another kind + 1.5 per millimetre of
// thickness difference + 40 for a candidate whose opacity is below 0.99.
std::optional<CatalogueEntry> closest_catalogue_panel(MarketRegion region, PanelKind kind, const Rgb& color,
                                                      double thickness);

}  // namespace vq
