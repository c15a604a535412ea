#pragma once
// The costing result: every purchase, fitting, machining and labour item of a
// project as a priced line in whole cents, with the margins and tax rate that
// the quote applies on top. A plain value owned by the caller.

#include <cstdint>
#include <string>
#include <vector>

#include "model/enums_market.h"
#include "model/pricing.h"

namespace vq {

// One priced line; `amount_cents` is round_cents(quantity × unit_price).
struct CostLine {
    std::string label;        // translated when the line is made
    std::string detail;       // filled by the caller where needed
    std::string description;  // purchase description of a hardware line
    std::string unit;
    double quantity = 0;
    double unit_price = 0;  // in the library currency
    double amount = 0;      // amount_cents / 100
    std::int64_t amount_cents = 0;

    bool operator==(const CostLine&) const = default;
};

// One labour post priced.
struct LaborLine {
    std::string label;
    std::string unit;
    double counted_qty = 0;  // counted from the project
    double quantity = 0;     // the forced quantity, or the counted one
    double minutes = 0;      // per unit, as set
    double hours = 0;        // 0 for delivery
    double rate = 0;         // hourly rate; the price per km for delivery
    std::int64_t amount_cents = 0;
    bool forced = false;
    LaborPost post = LaborPost::cutting;

    bool operator==(const LaborLine&) const = default;
};

struct QuoteCosting {
    std::vector<CostLine> panel_lines;      // sheet purchases
    std::vector<CostLine> edge_lines;       // edge band purchases
    std::vector<CostLine> hardware_lines;   // hardware purchases
    std::vector<CostLine> fitting_lines;    // fitting price of each hardware item
    std::vector<CostLine> machining_lines;  // grooves, rebates, recutting
    std::vector<LaborLine> labor_lines;
    double margin_pct = 0;        // on materials, hardware and machining
    double labor_margin_pct = 0;  // on labour
    double vat_pct = 0;
    PanelMode panel_mode = PanelMode::WholeSheets;

    bool operator==(const QuoteCosting&) const = default;
};

}  // namespace vq
