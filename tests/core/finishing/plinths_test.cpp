/*
 * Checks how generate_plinths turns a row of cabinets into plinth segments set back from their
 * fronts. raised supplies a cabinet that qualifies and plinth_of fixes the id, material and
 * thickness, so results vary with the cabinets and the setback alone. An empty result means that
 * no cabinet in the list gives a plinth.
 */
#include "finishing/plinths.h"

#include <gtest/gtest.h>

#include <vector>

#include "finishing/signatures.h"

namespace vq {
namespace plinths_test {

// Unturned at z = 0, the front line lies at 560 − 50 = 510 with the default setback; most expected
// coordinates start from that figure.
Cabinet raised(std::uint32_t id, double x, double z, double rotation = 0, double elevation = 100) {
    Cabinet c;
    c.id = id;
    c.width = 600;
    c.depth = 560;
    c.height = 870;
    c.plinth_elevation = elevation;
    c.placement.position = {x, 0, z};
    c.placement.rotation_y_deg = rotation;
    return c;
}

std::optional<Plinth> plinth_of(const std::vector<Cabinet>& cabinets, double setback = 50) {
    return generate_plinths(4, cabinets, "Mélaminé gris clair 19mm", 19, setback);
}

TEST(PlinthGeneration, SegmentsAlongTheFronts) {
    const std::optional<Plinth> three = plinth_of({raised(1, 0, 0), raised(2, 600, 0), raised(3, 1200, 0)});
    ASSERT_TRUE(three);
    EXPECT_EQ(three->id, 4u);
    EXPECT_EQ(three->name, "Plinthe");
    EXPECT_EQ(three->height, 100);
    EXPECT_EQ(three->thickness, 19);
    ASSERT_EQ(three->segments.size(), 1u);
    // Three 600 mm cabinets merge into one run of 1800, and the boundaries between them, 600 and
    // 1200, are kept as joint positions.
    EXPECT_EQ(three->segments[0], (PlinthSegment{0, 510, 1800, 510, false, {600, 1200}}));
    EXPECT_EQ(three->signature, plinth_signature(std::vector{raised(1, 0, 0), raised(2, 600, 0), raised(3, 1200, 0)}));

    struct Case {
        std::vector<Cabinet> cabinets;
        std::size_t segments;
    };
    const std::vector<Case> cases = {
        {{raised(1, 0, 0), raised(2, 630, 0), raised(3, 1230, 0)}, 2},  // 30 mm gap after the first
        {{raised(1, 0, 0), raised(2, 625, 0)}, 1},                      // exactly 25 joins
        {{raised(1, 0, 0), raised(2, 625.1, 0)}, 2},
        {{raised(1, 0, 0), raised(2, 600, 0.2)}, 1},  // front lines 510.0 and 510.2 share a half-millimetre step
        {{raised(1, 0, 0), raised(2, 600, 0.6)}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(plinth_of(c.cabinets)->segments.size(), c.segments);
}

TEST(PlinthGeneration, TurnsCornersAndSelection) {
    struct Case {
        double rotation;
        bool along_z;
        bool flip;
    };
    // A quarter turn makes the run follow z; flip is set for 180 and 270.
    for (const Case c : {Case{0, false, false}, Case{180, false, true}, Case{90, true, false}, Case{270, true, true}}) {
        const PlinthSegment s = plinth_of({raised(1, 1000, 1000, c.rotation)})->segments[0];
        // The comparison is exact: both ends of a run along z must hold the very same x, not two
        // nearly equal results of the rotation.
        EXPECT_EQ(s.x0 == s.x1, c.along_z) << c.rotation;
        EXPECT_EQ(s.flip, c.flip) << c.rotation;
    }
    // Turned 180° at (1000, 1000): the front line z = 1000 − (560 − 50) = 490, from x 400 to 1000.
    const PlinthSegment turned = plinth_of({raised(1, 1000, 1000, 180)})->segments[0];
    EXPECT_NEAR(turned.x0, 400, 1e-9);
    EXPECT_NEAR(turned.z0, 490, 1e-9);

    Cabinet corner = raised(1, 0, 0);
    corner.width = 1000;
    corner.depth = 1000;
    corner.corner = CornerSpec{};
    corner.corner->depth_a = 560;
    corner.corner->depth_b = 560;
    const Plinth l = *plinth_of({corner});
    ASSERT_EQ(l.segments.size(), 2u);
    // Arm B (along z) sorts first; both meet at the inner corner (510, 510).
    EXPECT_EQ(l.segments[0], (PlinthSegment{510, 510, 510, 1000, false, {}}));
    EXPECT_EQ(l.segments[1], (PlinthSegment{510, 510, 1000, 510, false, {}}));
    corner.corner->diagonal = true;
    EXPECT_FALSE(plinth_of({corner}));

    // Differing clearances of 100 and 150 still make one plinth, with the lower height.
    EXPECT_EQ(plinth_of({raised(1, 0, 0, 0, 100), raised(2, 600, 0, 0, 150)})->height, 100);
    Cabinet hung = raised(3, 0, 0);
    hung.placement.position.y = 300;
    // No plinth comes from a cabinet turned by 45°, one without clearance, or one placed 300 mm
    // above the floor.
    for (const Cabinet& c : {raised(1, 0, 0, 45), raised(2, 0, 0, 0, 0), hung}) EXPECT_FALSE(plinth_of({c}));
    EXPECT_EQ(plinth_of({raised(1, 0, 0)}, 0)->segments[0].z0, 560);  // no setback: on the fronts
}

}  // namespace plinths_test
}  // namespace vq
