#pragma once
// Moving a project's materials library to another market (France: euros,
// metric units, VAT 20; United States: dollars, imperial units, no sales tax
// counted): every price converted, and a memo of the market left so that the
// way back restores the exact prices of everything not edited meanwhile.
// Lengths are never converted. Materials are never replaced here.

#include <cstddef>
#include <optional>

#include "model/enums_market.h"

namespace vq {

struct Project;

struct MarketSwitchResult {
    double rate = 1;                   // 1 when already in the target's currency, else the rate used
    std::size_t restored = 0;          // panel and edge-band prices set back to their memo value
    std::size_t catalogue_prices = 0;  // prices taken from the target's built-in catalogues
    MarketRegion from = MarketRegion::France;
    MarketRegion to = MarketRegion::France;

    bool operator==(const MarketSwitchResult&) const = default;
};

// A given rate is in target-currency units per unit of the library's current
// currency (positive and finite); without one the fixed rates per euro are
// used. With `catalogue_prices`, library materials named exactly like an entry
// of the target's built-in catalogues take its price. Cannot fail.
MarketSwitchResult change_market(Project& project, MarketRegion target, std::optional<double> rate,
                                 bool catalogue_prices);

}  // namespace vq
