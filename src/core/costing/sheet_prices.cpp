#include "costing/sheet_prices.h"

#include "costing/money.h"

namespace vq {

double sheet_price(const NestingResult& plan) {
    return plan.sheet_length * plan.sheet_width / 1'000'000 * plan.price_per_m2;
}

std::int64_t sheets_price_cents(const NestingResult& plan, std::uint64_t sheets) {
    return round_cents(static_cast<double>(sheets) * sheet_price(plan));
}

std::uint64_t plan_sheets(const NestingResult& plan) {
    std::uint64_t sheets = 0;
    for (const SheetPlan& sheet : plan.sheets) sheets += sheet.count;
    return sheets;
}

std::int64_t total_sheets_price_cents(std::span<const NestingResult> plans) {
    double total = 0;
    for (const NestingResult& plan : plans) total += static_cast<double>(plan_sheets(plan)) * sheet_price(plan);
    return round_cents(total);
}

}  // namespace vq
