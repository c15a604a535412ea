/*
 * Checks the two functions that work on lists of fastener drillings: one writes them as a line of
 * text in the current language, the other compares the first drillings of two lists. The
 * description is tested on one list that holds all three drilling variants, read in French and
 * then under an English override. The comparison is tested with lists of one drilling first, then
 * with counts below, equal to and above a list's length.
 */
#include "hardware/fastener_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "format/language.h"

namespace vq {
namespace fastener_ops_test {

using PriorityFace = FastenerOp::PriorityFace;
using EdgeHole = FastenerOp::EdgeHole;
using NonPriorityFace = FastenerOp::NonPriorityFace;

TEST(DescribeFastenerOps, OnePiecePerDrillingInTheCurrentLanguage) {
    const std::vector<FastenerOp> ops{
        {PriorityFace{.diameter = 8, .depth = 30, .through = true}},
        {EdgeHole{.diameter = 15, .depth = 13.5}},
        {NonPriorityFace{.diameter = 8, .depth = 99, .distance = 34, .beyond_middle = 12}}};
    // The values not shown are set on purpose: the through hole hides its depth of 30, and
    // beyond_middle = 12 replaces the depth of 99 in the third text. No override is open here, so
    // French must already be the language in force.
    EXPECT_EQ(describe_fastener_ops(ops), "Ø8 traversant ; Ø15 × 13,5 ; Ø8 × (demi-épaisseur + 12)");
    {
        // Lasts to the end of this block, so the expectations after it are in French again.
        const LanguageOverride english(Language::English);
        const std::string text = describe_fastener_ops(ops);
        EXPECT_NE(text.find("Ø15 × 13.5"), std::string::npos);
        EXPECT_EQ(text.find("demi-épaisseur"), std::string::npos);
    }
    EXPECT_EQ(describe_fastener_ops({}), "");
    // Only a priority-face hole is drilled through; offsets and distances are not shown.
    EXPECT_EQ(describe_fastener_ops(std::vector<FastenerOp>{{PriorityFace{.diameter = 7, .depth = 6, .offset = 3}}}),
              "Ø7 × 6");
}

TEST(FastenerOpsEqual, ComparesVariantAndEveryValuePairByPair) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        FastenerOp a;
        FastenerOp b;
        bool equal;
    };
    // Each unequal pair differs in one value or in the variant alone, so a field left out of the
    // comparison shows up as one failing case. NaN is unequal to itself, hence a drilling with a
    // NaN never matches even its own copy.
    const std::vector<Case> cases{
        {{PriorityFace{.diameter = 5, .depth = 12}}, {PriorityFace{.diameter = 5, .depth = 12}}, true},
        {{PriorityFace{.diameter = 7, .outer = true}}, {PriorityFace{.diameter = 7}}, false},
        {{PriorityFace{.diameter = 7, .through = true}}, {PriorityFace{.diameter = 7}}, false},
        {{PriorityFace{.offset = 1}}, {PriorityFace{}}, false},
        {{EdgeHole{.diameter = 8, .depth = 18}}, {EdgeHole{.diameter = 8, .depth = 20}}, false},
        {{EdgeHole{.diameter = 8}}, {PriorityFace{.diameter = 8}}, false},
        {{NonPriorityFace{.diameter = 15, .depth = 13, .distance = 34, .beyond_middle = std::nullopt}},
         {NonPriorityFace{.diameter = 15, .depth = 13, .distance = 34, .beyond_middle = 4.5}},
         false},
        {{NonPriorityFace{.beyond_middle = 4.5}}, {NonPriorityFace{.beyond_middle = 4.5}}, true},
        {{NonPriorityFace{.beyond_middle = nan}}, {NonPriorityFace{.beyond_middle = nan}}, false},
        {{EdgeHole{.diameter = nan}}, {EdgeHole{.diameter = nan}}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::vector<FastenerOp> a{cases[i].a};
        const std::vector<FastenerOp> b{cases[i].b};
        EXPECT_EQ(fastener_ops_equal(a, b, 1), cases[i].equal) << "case " << i;
    }
}

TEST(FastenerOpsEqual, LooksOnlyAtTheFirstCount) {
    const std::vector<FastenerOp> a{{EdgeHole{.diameter = 8}}, {EdgeHole{.diameter = 5}}};
    const std::vector<FastenerOp> b{{EdgeHole{.diameter = 8}}, {EdgeHole{.diameter = 6}}};
    EXPECT_TRUE(fastener_ops_equal(a, b, 1));
    // The second pair differs, 5 against 6, and counts as soon as the count reaches 2.
    EXPECT_FALSE(fastener_ops_equal(a, b, 2));
    EXPECT_TRUE(fastener_ops_equal({}, {}, 0));
    // A list shorter than the count cannot match over it, and is not read past its end.
    EXPECT_FALSE(fastener_ops_equal(a, std::span<const FastenerOp>(a).first(1), 2));
}

}  // namespace
}  // namespace vq
