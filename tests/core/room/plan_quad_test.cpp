/*
 * Checks the corner order of a plan footprint turned by 90°, then the bounds of an unturned one
 * and of plain point lists.
 */
#include "room/plan_quad.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq::plan_quad_test {

TEST(PlanQuadCorners, TurnedAQuarterTheWidthRunsTowardsMinusZ) {
    // θ = 90°: (x, z), (x, z − w), (x + d, z − w), (x + d, z).
    const PlanQuad quad = footprint_quad(100, 1000, 600, 560, 90);
    // Depth 560 takes x to 100 + 560 = 660; width 600 takes z down to 1000 − 600 = 400.
    const PlanPoint expected[] = {{100, 1000}, {100, 400}, {660, 400}, {660, 1000}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quad[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(quad[i].z, expected[i].z, 1e-9) << i;
    }
    EXPECT_EQ(quad_bounds(footprint_quad(0, 0, 600, 560, 0)), (PlanExtent{0, 600, 0, 560}));
}

TEST(PlanBoundsOfPoints, AnyListIncludingNone) {
    EXPECT_EQ(plan_bounds(std::vector<PlanPoint>{}), PlanExtent{});
    EXPECT_EQ(plan_bounds(std::vector<PlanPoint>{{5, -2}, {-3, 7}, {1, 1}}), (PlanExtent{-3, 5, -2, 7}));
}

}  // namespace vq::plan_quad_test
