#pragma once
// The workshop's own costs in a priced document, after the purchases: the
// machining done for hardware (per unit) and the milling (per metre), then
// the labour posts, the full cost price and the sale price block.

#include <span>
#include <string_view>

#include "costing/quote_costing.h"
#include "export/pdf/document.h"
#include "model/enums_market.h"

namespace vq {

// A 500-point table of priced lines (name, quantity, unit price, price) and
// its bold Total row of the lines' amounts. The quantity is written with two
// decimals when `quantity_in_metres`, else as a plain number.
void priced_lines_table(pdf::PdfDocument& document, std::span<const CostLine> lines, std::string_view name_title,
                        std::string_view quantity_title, std::string_view unit_price_title, Currency currency,
                        bool quantity_in_metres);

// Two sub-headings and two tables, each ending with its bold Total row, even
// when its list is empty.
void machining_cost_tables(pdf::PdfDocument& document, const QuoteCosting& costing, Currency currency);

// The labour table (only when there is labour; the delivery row shows its
// rate per km and no hours), the cost price line, then `sale_price_block`.
void labor_cost_table(pdf::PdfDocument& document, const QuoteCosting& costing, Currency currency);

}  // namespace vq
