#include "costing/sheet_prices.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace vq {
namespace sheet_prices_test {

// One sheet's price is rounded to the cent once, and the sheets of a plan
// cost that many times that price: 3.05 × 0.65 × 62 = 122.915 is 122.92
// whatever the count and whichever document shows it.
TEST(SheetPrices, OneRoundedPricePerSheetTimesTheCount) {
    NestingResult worktop;
    worktop.sheet_length = 3050;
    worktop.sheet_width = 650;
    worktop.price_per_m2 = 62;
    worktop.sheets = {{SheetLayout{}, 2}, {SheetLayout{}, 1}};
    EXPECT_EQ(sheet_price_cents(worktop), 12292);
    EXPECT_EQ(plan_sheets(worktop), 3u);
    EXPECT_EQ(sheets_price_cents(worktop, 3), 36876);

    // 2800 × 2070 / 1 000 000 × 20 = 115.92 a sheet; a plan without layouts adds nothing.
    NestingResult carcass = worktop;
    carcass.sheet_length = 2800;
    carcass.sheet_width = 2070;
    carcass.price_per_m2 = 20;
    carcass.sheets = {{SheetLayout{}, 4}};
    NestingResult unused = carcass;
    unused.sheets.clear();
    EXPECT_EQ(total_sheets_price_cents(std::vector{worktop, unused, carcass}), 36876 + 4 * 11592);
    EXPECT_EQ(total_sheets_price_cents({}), 0);

    EXPECT_EQ(sheets_price_cents(unused, 0), 0);
    EXPECT_EQ(sheets_price_cents(worktop, std::numeric_limits<std::uint64_t>::max()),
              std::numeric_limits<std::int64_t>::max());
}

}  // namespace sheet_prices_test
}  // namespace vq
