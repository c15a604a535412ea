#include "hardware/drawer_box_fittings.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace drawer_box_fittings_test {

TEST(FixingPositions, CountsAndPlaces) {
    struct Case {
        double start;
        double end;
        std::optional<KeepClearZone> zone;
        double width;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {0, 100, std::nullopt, 8, {20, 80}},
        {0, 60, std::nullopt, 8, {30}},
        {0, 300, std::nullopt, 8, {20, 150, 280}},
        {0, 30, std::nullopt, 8, {15}},  // no room for two: one in the middle
        {0, 17, std::nullopt, 8, {}},    // shorter than the width plus 10
        {0, 200, KeepClearZone{10, 18}, 8, {27, 103.5, 180}},
        {0, 71.99, std::nullopt, 8, {35.995}},  // gap just below 32 (one)
        {0, 72, std::nullopt, 8, {20, 52}},     // gap of exactly 32 (two)
        {0, 170, std::nullopt, 8, {20, 150}},   // gap of exactly 130 (two)
        {0, 170.01, std::nullopt, 8, {20, 85.005, 150.01}},
        {0, 100, std::nullopt, 40, {25, 75}},       // a wide fastener: margin 5 + 20
        {0, 30, KeepClearZone{10, 20}, 8, {}},      // the middle one would touch the zone
        {0, 30, KeepClearZone{-20, 5}, 8, {15}},    // no room for two; the middle keeps 5 mm clear
        {0, 60, KeepClearZone{-20, -10}, 8, {30}},  // a zone far enough does not move it
    };
    for (const Case& c : cases) {
        const std::vector<double> positions = fixing_positions(c.start, c.end, c.zone, c.width);
        ASSERT_EQ(positions.size(), c.expected.size()) << c.start << "–" << c.end;
        for (std::size_t i = 0; i < positions.size(); ++i) EXPECT_NEAR(positions[i], c.expected[i], 1e-9);
    }
}

TEST(FindRunner, FirstOfThatExactName) {
    std::vector<RunnerDef> runners(3);
    runners[0].name = "Coulisse A";
    runners[1].name = "Coulisse B";
    runners[2].name = "Coulisse A";
    EXPECT_EQ(find_runner(runners, "Coulisse A"), &runners[0]);
    EXPECT_EQ(find_runner(runners, "coulisse a"), nullptr);
    EXPECT_EQ(find_runner({}, "Coulisse A"), nullptr);
}

TEST(IsDrawerBoxFitting, ExactNamesOnly) {
    EXPECT_TRUE(is_drawer_box_fitting("Vis de coffre de tiroir Ø4×35"));
    EXPECT_TRUE(is_drawer_box_fitting("Côtés de coffre métal (paire)"));
    EXPECT_FALSE(is_drawer_box_fitting("Vis de coffre de tiroir Ø4×35 "));
    EXPECT_FALSE(is_drawer_box_fitting("Charnière 110°"));
}

}  // namespace
}  // namespace vq
