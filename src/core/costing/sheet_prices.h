#pragma once
// What the whole sheets of a cutting plan cost: the sheets of a plan are
// priced as one product, rounded to the cent only then, so that seven sheets
// of 83.28852 cost 583.02 and not seven times 83.29. Every document and tool
// that shows the sheets of a plan, and the costing of whole sheets, use it.

#include <cstdint>
#include <span>

#include "model/nesting_result.h"

namespace vq {

// One sheet of the plan: its length × width in m² × the price per m², not
// rounded.
double sheet_price(const NestingResult& plan);

// `sheets` sheets of the plan: the count times the sheet's price, in whole
// cents (`round_cents`, saturating).
std::int64_t sheets_price_cents(const NestingResult& plan, std::uint64_t sheets);

// The sheets to buy for the plan: every layout's repeat count.
std::uint64_t plan_sheets(const NestingResult& plan);

// The sheets of every plan at their price, summed, then rounded to the cent.
std::int64_t total_sheets_price_cents(std::span<const NestingResult> plans);

}  // namespace vq
