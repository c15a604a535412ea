#pragma once
// Reading what the materials library keeps across a change of market from JSON.

#include <optional>
#include <vector>

#include "json/from.h"
#include "json/json_out.h"
#include "model/market.h"

namespace vq {

// The library's `market_memo`: null gives none.
JsonResult<std::optional<MarketMemo>> market_memo_from_value(nlohmann::json&& value);
// The library's `market_origins`: an array, each origin in object or array form.
JsonResult<std::vector<MarketOrigin>> market_origins_from_value(nlohmann::json&& value);
// The library's `price_entry`: null gives none.
JsonResult<std::optional<PriceEntry>> price_entry_from_value(nlohmann::json&& value);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, MarketMemo& out);
bool read_value(ValueIn& in, MarketOrigin& out);
bool read_value(ValueIn& in, PriceEntry& out);

void write_value(JsonOut& out, const MarketMemo& in);
void write_value(JsonOut& out, const MarketOrigin& in);
void write_value(JsonOut& out, const PriceEntry& in);

}  // namespace vq::json
