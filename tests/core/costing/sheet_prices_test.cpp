#include "costing/sheet_prices.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace vq {
namespace sheet_prices_test {

NestingResult plan_of(double length, double width, double price_per_m2, std::vector<std::uint32_t> counts) {
    NestingResult plan;
    plan.sheet_length = length;
    plan.sheet_width = width;
    plan.price_per_m2 = price_per_m2;
    for (const std::uint32_t count : counts) plan.sheets.push_back({SheetLayout{}, count});
    return plan;
}

// The sheets of a plan cost length × width in m² × sheets × the price per m²,
// rounded to the cent once (halves to even): seven sheets of 83.28852 are
// 583.02, where seven times a price rounded first would be 583.03.
TEST(SheetPrices, TheSheetsOfAPlanAreOneProductRoundedOnce) {
    const struct {
        NestingResult plan;
        std::uint64_t sheets;
        std::int64_t cents;
    } cases[] = {
        {plan_of(2800, 2070, 14.37, {5, 2}), 7, 58302},
        {plan_of(2800, 2070, 0.001, {5}), 5, 3},     // a sheet of 0.005796
        {plan_of(3050, 650, 62, {2, 1}), 3, 36874},  // 368.745
        {plan_of(3050, 650, 62, {1}), 1, 12292},     // 122.915
        {plan_of(2800, 2070, 20, {4}), 4, 46368},
        {plan_of(2800, 2070, 20, {}), 0, 0},
        {plan_of(2800, 2070, 0, {3}), 3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plan_sheets(c.plan), c.sheets);
        EXPECT_EQ(sheets_price_cents(c.plan, c.sheets), c.cents) << c.plan.price_per_m2 << " × " << c.sheets;
    }
    EXPECT_EQ(sheets_price_cents(cases[3].plan, std::numeric_limits<std::uint64_t>::max()),
              std::numeric_limits<std::int64_t>::max());
}

// The sum over the plans is rounded once too: three plans of 0.005 are 0.02.
TEST(SheetPrices, TheTotalOfThePlansIsRoundedOnce) {
    const NestingResult half_cent = plan_of(1000, 1000, 0.005, {1});
    const NestingResult unused = plan_of(2800, 2070, 20, {});
    EXPECT_EQ(total_sheets_price_cents(std::vector{half_cent, unused, half_cent, half_cent}), 2);
    EXPECT_EQ(total_sheets_price_cents(std::vector{plan_of(2800, 2070, 14.37, {7}), plan_of(2800, 2070, 20, {4})}),
              58302 + 46368);
    EXPECT_EQ(total_sheets_price_cents({}), 0);
}

}  // namespace sheet_prices_test
}  // namespace vq
