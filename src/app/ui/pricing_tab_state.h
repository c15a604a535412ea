#pragma once
// What the prices tab keeps between frames beside the materials window's own
// state: one line of the market-equivalents preview.

#include "materials/market_equivalents.h"

namespace vq {

// A proposal of the preview and whether it is ticked for replacement; a
// proposal that changes cabinets starts unticked.
struct EquivalentRow {
    bool selected = false;
    MarketEquivalent proposal;
};

}  // namespace vq
