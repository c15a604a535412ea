/*
 * Checks how a parameter's declared type picks its input and bounds, and how JSON entries are read
 * as that input's kind.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/plugins/parameter_values.h"

namespace parameter_values_test {

using nlohmann::json;

vq::ParamDef typed(const char* type) {
    vq::ParamDef param;
    param.type = type;
    return param;
}

TEST(ParameterValues, TypesAndBounds) {
    EXPECT_EQ(vq::param_input(typed("bool")), vq::ParamInput::Bool);
    EXPECT_EQ(vq::param_input(typed("integer")), vq::ParamInput::Integer);
    // The match is exact, case included: "Bool" falls back to Decimal, as an empty type does.
    for (const char* other : {"number", "Number", "float", "Bool", ""}) {
        EXPECT_EQ(vq::param_input(typed(other)), vq::ParamInput::Decimal) << other;
    }
    vq::ParamDef param = typed("number");
    EXPECT_EQ(vq::param_bounds(param).lower, -1e12);
    EXPECT_EQ(vq::param_bounds(param).upper, 1e12);
    // With the limits reversed the minimum wins: 500 and 300 give the range 500 to 500.
    param.min = 500;
    param.max = 300;
    EXPECT_EQ(vq::param_bounds(param).lower, 500);
    EXPECT_EQ(vq::param_bounds(param).upper, 500);
}

// An entry of another kind reads as its input's neutral value.
TEST(ParameterValues, EntriesReadAsTheirInputsKind) {
    EXPECT_FALSE(vq::param_bool("true"));
    EXPECT_TRUE(vq::param_bool(true));
    EXPECT_EQ(vq::param_text(3), "");
    EXPECT_EQ(vq::param_text("portes"), "portes");
    // 10.0 and 1e1 are whole but held as floats; the last value, 2^64 - 1, exceeds a signed 64-bit
    // integer and must not wrap to -1.
    for (const json& zero : {json(10.0), json(1e1), json("10"), json(nullptr), json(18446744073709551615u)}) {
        EXPECT_EQ(vq::param_integer(zero), 0) << zero;
    }
    EXPECT_EQ(vq::param_integer(-4), -4);
    EXPECT_EQ(vq::param_decimal(600), 600.0);
    EXPECT_EQ(vq::param_decimal("600"), 0.0);
    EXPECT_TRUE(vq::param_decimal_value(600).is_number_float());
    // JSON has no infinity, so the result is an explicit null.
    EXPECT_TRUE(vq::param_decimal_value(std::numeric_limits<double>::infinity()).is_null());
}

}  // namespace parameter_values_test
