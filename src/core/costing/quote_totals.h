#pragma once
// The totals of a quote from its costing, and the reference of the next quote.

#include <cstdint>
#include <span>
#include <string>

#include "costing/quote_costing.h"
#include "model/quote_numbering.h"

namespace vq {

// The amounts of the lines added with saturation.
std::int64_t cost_lines_total(std::span<const CostLine> lines);
std::int64_t labor_lines_total(std::span<const LaborLine> lines);

// What is bought, in cents: the sheet, edge band and hardware lines.
std::int64_t quote_purchase_total(const QuoteCosting& costing);

// The cost price in cents: every line of the five lists and the labour lines,
// added with saturation.
std::int64_t quote_cost_total(const QuoteCosting& costing);

// The selling price before tax in cents: the materials margin on the
// non-labour cost and the labour margin on the labour cost, each rounded to
// the cent; a part that is not finite counts 0.
std::int64_t quote_price_total(const QuoteCosting& costing);

// The tax on a selling price at a rate in percent, rounded to the cent as
// every amount of the quote is (`round_cents`); not finite gives 0.
std::int64_t sale_tax_cents(std::int64_t price_cents, double rate_pct);

// "<prefix>-<year>-<counter>", or "<year>-<counter>" without a prefix, the
// counter starting at 1 in a year other than the numbering's and padded with
// zeros to its digits.
std::string next_quote_number(const QuoteNumbering& numbering, std::int32_t current_year);

// Gives that number out: the numbering moves to the year and to the counter
// after the one used (held at the largest 32-bit value).
std::string assign_quote_number(QuoteNumbering& numbering, std::int32_t current_year);

}  // namespace vq
