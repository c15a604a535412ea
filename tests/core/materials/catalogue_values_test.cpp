// What the built-in sheet-material catalogues share.

#include "materials/catalogue_values.h"

#include <gtest/gtest.h>

namespace vq {
namespace catalogue_values_test {

// The curve's points run in rising thickness. 8.725 lies midway between 6.35 and 11.1, so the
// price is midway between 22 and 30, which is 26; likewise 14.3 gives 39. Below 6.35 and above
// 19.05 the end prices hold.
TEST(PriceOnCurve, StraightBetweenPointsFlatOutside) {
    constexpr PricePoint curve[] = {{6.35, 22}, {11.1, 30}, {12.7, 36}, {15.9, 42}, {19.05, 49}};
    struct Case {
        double thickness;
        double price;
    };
    for (const Case c : {Case{3, 22}, Case{6.35, 22}, Case{8.725, 26}, Case{12.7, 36}, Case{14.3, 39}, Case{19.05, 49},
                         Case{25.4, 49}}) {
        EXPECT_NEAR(price_on_curve(curve, c.thickness), c.price, 1e-9) << c.thickness;
    }
    // With one point there is no segment to interpolate on, so its price holds on both sides of
    // 10.
    constexpr PricePoint single[] = {{10, 5}};
    EXPECT_EQ(price_on_curve(single, 2), 5);
    EXPECT_EQ(price_on_curve(single, 20), 5);
}

}  // namespace
}  // namespace vq
