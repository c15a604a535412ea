#include "room/appliance_plinths.h"

#include <gtest/gtest.h>

namespace vq {
namespace appliance_plinths_test {

Appliance dishwasher(double x, double z = 0, Integration integration = Integration::ToutIntegrable, double y = 0,
                     double height = 815) {
    Appliance a;
    a.kind = ApplianceKind::Dishwasher;
    a.integration = integration;
    a.width = 600;
    a.depth = 560;
    a.height = height;
    a.position = {x, y, z};
    return a;
}

PlinthSegment along_x(double x0, double x1, double z = 560, bool flip = false, std::vector<double> limites = {}) {
    return PlinthSegment{x0, z, x1, z, flip, std::move(limites)};
}

Plinth run(std::vector<PlinthSegment> segments) {
    Plinth plinth;
    plinth.segments = std::move(segments);
    return plinth;
}

// Segments given to a plinth and the segments it ends with.
struct SegmentsCase {
    const char* what;
    std::vector<PlinthSegment> segments;
    std::vector<PlinthSegment> expected;
};

TEST(PlinthOverDishwashers, ExtendsAcrossIntegratedDishwashersOnly) {
    struct Case {
        const char* what;
        std::vector<Appliance> appliances;
        PlinthSegment segment;
        PlinthSegment expected;
    };
    const Case cases[] = {
        // Footprint x 1210 … 1810, z 0 … 560: 10 mm past the end, within 25.
        {"10 mm gap", {dishwasher(1210)}, along_x(0, 1200), along_x(0, 1810)},
        {"30 mm gap", {dishwasher(1230)}, along_x(0, 1200), along_x(0, 1200)},
        {"built-in with its own door",
         {dishwasher(1210, 0, Integration::Encastrable)},
         along_x(0, 1200),
         along_x(0, 1200)},
        {"semi-integrated", {dishwasher(1210, 0, Integration::SemiIntegrable)}, along_x(0, 1200), along_x(0, 1810)},
        {"raised to 300", {dishwasher(1210, 0, Integration::ToutIntegrable, 300)}, along_x(0, 1200), along_x(0, 1200)},
        {"top above 1200",
         {dishwasher(1210, 0, Integration::ToutIntegrable, 0, 1201)},
         along_x(0, 1200),
         along_x(0, 1200)},
        // The band is 150 mm either side of the line: a dishwasher 800 mm away is elsewhere.
        {"another row", {dishwasher(1210, 1500)}, along_x(0, 1200), along_x(0, 1200)},
        // Ends 20 mm before the start at x 1000: the start moves back to 400, the joint by 600.
        {"before the start",
         {dishwasher(400)},
         along_x(1020, 2400, 560, false, {500}),
         along_x(400, 2400, 560, false, {1120})},
        {"two side by side past the end", {dishwasher(1810), dishwasher(1210)}, along_x(0, 1200), along_x(0, 2410)},
        // Before the start, spans sorted by their starts: 800–1400 is only reached
        // on the second pass, once 1400–2000 has moved the start to 1400.
        {"two side by side before the start",
         {dishwasher(800), dishwasher(1400)},
         along_x(2000, 3000),
         along_x(800, 3000)},
        {"running backwards",
         {dishwasher(1210)},
         along_x(1200, 0, 560, false, {100}),
         along_x(1200, 0, 560, false, {100})},
    };
    for (const Case& c : cases) {
        Plinth plinth = run({c.segment});
        extend_plinth_over_dishwashers(c.appliances, plinth);
        ASSERT_EQ(plinth.segments.size(), 1u) << c.what;
        EXPECT_EQ(plinth.segments[0], c.expected) << c.what;
    }
}

// A dishwasher between a run of tall units and a run of base units set at
// another depth: the first segment that reaches it goes on in front of it,
// the other stops where it stood, so that one plinth stands there, not two.
// On one line both reach it and join into one plinth, as before.
TEST(PlinthOverDishwashers, OnePlinthGoesOnInFrontOfADishwasherBetweenTwoRuns) {
    const SegmentsCase cases[] = {
        {"tall units first",
         {along_x(0, 1200, 550), along_x(1810, 3000, 530)},
         {along_x(1810, 3000, 530), along_x(0, 1805, 550)}},
        {"base units first",
         {along_x(1810, 3000, 530), along_x(0, 1200, 550)},
         {along_x(1205, 3000, 530), along_x(0, 1200, 550)}},
        {"on one line", {along_x(0, 1200, 530), along_x(1810, 3000, 530)}, {along_x(0, 3000, 530, false, {1205})}},
    };
    // Footprint x 1205 … 1805: 5 mm from either run.
    for (const SegmentsCase& c : cases) {
        Plinth plinth = run(c.segments);
        const Appliance between = dishwasher(1205);
        extend_plinth_over_dishwashers(std::span(&between, 1), plinth);
        EXPECT_EQ(plinth.segments, c.expected) << c.what;
    }
}

TEST(PlinthOverDishwashers, SegmentsAlongZUseTheirOwnAxis) {
    // A dishwasher turned 90°: footprint x 0 … 560, z 1210 − 600 … 1210 → z 610 … 1210.
    Appliance turned = dishwasher(0, 1210);
    turned.rotation_y_deg = 90;
    Plinth plinth = run({PlinthSegment{560, 0, 560, 600, true, {}}});
    extend_plinth_over_dishwashers(std::span(&turned, 1), plinth);
    EXPECT_EQ(plinth.segments[0], (PlinthSegment{560, 0, 560, 1210, true, {}}));
}

TEST(PlinthOverDishwashers, SortsAndJoinsSegmentsThatMeet) {
    const SegmentsCase cases[] = {
        {"10 mm apart", {along_x(1210, 2400), along_x(0, 1200)}, {along_x(0, 2400, 560, false, {1210})}},
        {"lines 0.6 mm apart",
         {along_x(0, 1200), along_x(1210, 2400, 560.6)},
         {along_x(0, 1200), along_x(1210, 2400, 560.6)}},
        {"flips differ",
         {along_x(0, 1200, 560, true), along_x(1210, 2400)},
         {along_x(1210, 2400), along_x(0, 1200, 560, true)}},
        // Starts 0.8 mm after the other: no joint of its own, its joints carried over.
        {"starting within 1 mm",
         {along_x(0, 1200), along_x(0.8, 2400, 560, false, {600})},
         {along_x(0, 2400, 560, false, {600.8})}},
        {"along z before along x",
         {along_x(0, 100), PlinthSegment{5, 0, 5, 100, false, {}}},
         {PlinthSegment{5, 0, 5, 100, false, {}}, along_x(0, 100)}},
        {"no segments", {}, {}},
    };
    for (const SegmentsCase& c : cases) {
        Plinth plinth = run(c.segments);
        extend_plinth_over_dishwashers({}, plinth);
        EXPECT_EQ(plinth.segments, c.expected) << c.what;
    }
}

}  // namespace appliance_plinths_test
}  // namespace vq
