#pragma once
// What the materials library keeps across a change of market (France or the
// United States) or of currency, so that going back restores prices exactly.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/enums_market.h"
#include "model/hardware.h"
#include "model/materials.h"
#include "model/pricing.h"

namespace vq {

// The market that was left, with its prices.
struct MarketMemo {
    MarketRegion region = MarketRegion::France;
    Currency currency = Currency::Eur;
    double vat_pct = 0;
    Units units = Units::Metric;
    double rate = 1;                                     // conversion rate of the change of market
    std::vector<std::pair<std::string, double>> panels;  // sheet prices by material name
    std::vector<std::pair<std::string, double>> edges;   // edge band prices by name
    MachiningPrices machining;
    HardwareLibrary hardware;

    bool operator==(const MarketMemo&) const = default;
};

// One material replaced by (or added as) a market equivalent, kept to put it back.
struct MarketOrigin {
    MarketRegion to = MarketRegion::France;  // the market the replacement was made for
    std::string replaced_by;                 // name of the material that took its place
    std::optional<PanelMaterial> panel;
    std::optional<EdgeMaterial> edge;
    std::uint64_t index = 0;  // bookkeeping of the market change
    bool added = false;
    std::vector<std::uint64_t> slots;
    std::uint64_t slot_count = 0;

    bool operator==(const MarketOrigin&) const = default;
};

// Prices as the user entered them, in the currency of entry; every library
// price is recomputed from them with one rounding.
struct PriceEntry {
    Currency currency = Currency::Eur;
    double rate = 1;                       // from the entry currency to the library's
    std::map<std::string, double> prices;  // by priced item, in byte order of the keys

    bool operator==(const PriceEntry&) const = default;
};

}  // namespace vq
