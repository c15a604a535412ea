#include "costing/sheet_prices.h"

#include <limits>

#include "costing/money.h"

namespace vq {

std::int64_t sheet_price_cents(const NestingResult& plan) {
    return round_cents(plan.sheet_length * plan.sheet_width / 1'000'000 * plan.price_per_m2);
}

std::int64_t sheets_price_cents(const NestingResult& plan, std::uint64_t sheets) {
    const std::int64_t price = sheet_price_cents(plan);
    if (price == 0) return 0;
    std::int64_t total = 0;
    if (sheets > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ||
        __builtin_mul_overflow(price, static_cast<std::int64_t>(sheets), &total)) {
        return price < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return total;
}

std::uint64_t plan_sheets(const NestingResult& plan) {
    std::uint64_t sheets = 0;
    for (const SheetPlan& sheet : plan.sheets) sheets += sheet.count;
    return sheets;
}

std::int64_t total_sheets_price_cents(std::span<const NestingResult> plans) {
    std::int64_t total = 0;
    for (const NestingResult& plan : plans) total = add_cents(total, sheets_price_cents(plan, plan_sheets(plan)));
    return total;
}

}  // namespace vq
