#pragma once
// The built-in edge-band catalogue of each market, with average prices in the
// market's currency (euro for France, dollar for the United States).

#include <vector>

#include "model/enums_market.h"
#include "model/materials.h"

namespace vq {

// A fresh list on every call: 65 bands for France, 34 for the United States,
// in catalogue order.
std::vector<EdgeMaterial> default_edge_bands(MarketRegion region);

}  // namespace vq
