#include "json/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace vq {
namespace number_text_test {

TEST(JsonNumberText, ShortestRoundTripInPlainOrScientificForm) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {100, "100.0"},
        {19, "19.0"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {0.25, "0.25"},
        {1.5e15, "1500000000000000.0"},
        {9999999999999998, "9999999999999998.0"},
        {1e16, "1e+16"},
        {1.5e16, "1.5e+16"},
        {18446744073709551616.0, "1.8446744073709552e+19"},
        {0.00001, "0.00001"},
        {0.000015, "0.000015"},
        {0.000001, "1e-6"},
        {1e-7, "1e-7"},
        {-1.25e-7, "-1.25e-7"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(json_f64_text(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace vq
