#pragma once
// What the whole sheets of a cutting plan cost. A sheet's price is one
// amount, rounded to the cent once; every document and tool that shows the
// sheets of a plan, and the costing of whole sheets, use it.

#include <cstdint>
#include <span>

#include "model/nesting_result.h"

namespace vq {

// One sheet of the plan: its length × width in m² × the price per m², in
// whole cents (`round_cents`).
std::int64_t sheet_price_cents(const NestingResult& plan);

// `sheets` sheets of the plan: the sheet's price times the count, saturating.
std::int64_t sheets_price_cents(const NestingResult& plan, std::uint64_t sheets);

// The sheets to buy for the plan: every layout's repeat count.
std::uint64_t plan_sheets(const NestingResult& plan);

// The sheets of every plan at their price, summed, saturating.
std::int64_t total_sheets_price_cents(std::span<const NestingResult> plans);

}  // namespace vq
