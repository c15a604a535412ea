#pragma once
// The market, currency and unit choices of a materials library.

#include <cstdint>

namespace vq {

// Stored by these names ("Eur", "Usd"…), in this order.
enum class Currency : std::uint8_t { Eur, Usd, Gbp, Cad, Aud, Chf };

enum class Units : std::uint8_t { Metric, Imperial };

// The market whose built-in catalogue, prices and units apply.
enum class MarketRegion : std::uint8_t { France, Usa };

// How sheets are counted in the costing: "whole_sheets", "area_with_waste",
// "whole_sheets_resale" in files.
enum class PanelMode : std::uint8_t { WholeSheets, AreaWithWaste, WholeSheetsResale };

}  // namespace vq
