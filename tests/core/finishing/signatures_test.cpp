/*
 * Checks the two layout hashes, one for worktops and one for plinths, by changing one cabinet or
 * appliance at a time and seeing whether the hash follows. Fixed numbers pin the encoding, and the
 * other tests compare against a hash taken from a single base unit. Each hash has its own
 * selection of cabinets, so an object ignored by one may count in the other.
 */
#include "finishing/signatures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vq {
namespace signatures_test {

Cabinet unit(std::uint32_t id, double x, double y, double height) {
    Cabinet c;
    c.id = id;
    c.width = 600;
    c.depth = 560;
    c.height = height;
    c.plinth_elevation = 100;
    c.placement.position = {x, y, 0};
    return c;
}

// The stored encodings: these values are kept in project files.
TEST(LayoutSignatures, FixedVectors) {
    // Even an empty layout has its own non-zero value, different for the two hashes. A change to
    // the encoding, the rounding or the order of the hashed fields alters these numbers, and
    // signatures already saved would no longer match their layouts.
    EXPECT_EQ(worktop_signature({}, {}), 9015684832156104738ull);
    EXPECT_EQ(plinth_signature({}), 9929646806074584996ull);
    const std::vector<Cabinet> one = {unit(1, 0, 0, 720)};
    EXPECT_EQ(worktop_signature(one, {}), 5540850848821601966ull);
    EXPECT_EQ(plinth_signature(one), 9449856508705801794ull);

    std::vector<Cabinet> moved = one;
    moved[0].placement.position.x = 0.004;  // rounds to the same hundredth
    EXPECT_EQ(worktop_signature(moved, {}), 5540850848821601966ull);
    EXPECT_EQ(plinth_signature(moved), 9449856508705801794ull);
    moved[0].placement.position.x = 0.006;
    EXPECT_NE(worktop_signature(moved, {}), 5540850848821601966ull);
    EXPECT_NE(plinth_signature(moved), 9449856508705801794ull);
}

TEST(LayoutSignatures, SelectionsAndOrder) {
    std::vector<Cabinet> cabinets = {unit(1, 0, 0, 720)};
    const std::uint64_t base = worktop_signature(cabinets, {});
    const std::uint64_t plinth = plinth_signature(cabinets);
    Cabinet wall = unit(2, 0, 1400, 700);
    Cabinet tall = unit(3, 600, 0, 2100);
    Cabinet diagonal = unit(4, 1200, 0, 720);
    diagonal.corner = CornerSpec{};
    diagonal.corner->diagonal = true;
    Cabinet turned = unit(5, 2000, 0, 720);
    turned.placement.rotation_y_deg = 45;
    Cabinet hung = unit(6, 0, 300, 720);
    std::vector<Cabinet> more = cabinets;
    for (const Cabinet& c : {wall, tall, diagonal}) more.push_back(c);
    // A wall unit, a tall one with its top at 2100 and a diagonal corner all leave the worktop
    // hash as it was.
    EXPECT_EQ(worktop_signature(more, {}), base);
    for (const Cabinet& c : {wall, turned, hung}) {
        std::vector<Cabinet> with = cabinets;
        with.push_back(c);
        EXPECT_EQ(plinth_signature(with), plinth) << c.id;
    }

    // Threshold of the base units: a top at exactly 1200 counts.
    Cabinet high = unit(7, 0, 480, 720);
    EXPECT_TRUE(is_worktop_base_unit(unit(8, 0, 299, 901)));
    // Its top is also at 480 + 720 = 1200, so the height of its bottom is what rules it out; a
    // bottom at 299 still passes.
    EXPECT_FALSE(is_worktop_base_unit(high));
    EXPECT_FALSE(is_worktop_base_unit(unit(9, 0, 0, 1200.1)));

    // Project order does not count.
    std::vector<Cabinet> two = {unit(1, 0, 0, 720), unit(2, 600, 0, 720)};
    std::vector<Cabinet> reversed = {two[1], two[0]};
    EXPECT_EQ(worktop_signature(two, {}), worktop_signature(reversed, {}));
    EXPECT_EQ(plinth_signature(two), plinth_signature(reversed));

    // Appliances: built-in ones never count; a dishwasher only through its top.
    Appliance oven;
    oven.kind = ApplianceKind::Oven;
    oven.height = 595;
    Appliance dishwasher;
    dishwasher.kind = ApplianceKind::Dishwasher;
    dishwasher.width = 598;
    dishwasher.height = 815;
    const std::vector<Appliance> with_oven = {oven};
    EXPECT_EQ(worktop_signature(cabinets, with_oven), base);
    const std::vector<Appliance> with_dishwasher = {dishwasher};
    Appliance raised = dishwasher;
    raised.position.y = 20;
    // 20 + 795 = 815, the same top as the unraised one, so the two hashes have to agree.
    raised.height = 795;
    const std::vector<Appliance> with_raised = {raised};
    EXPECT_NE(worktop_signature(cabinets, with_dishwasher), base);
    EXPECT_EQ(worktop_signature(cabinets, with_dishwasher), worktop_signature(cabinets, with_raised));

    // Values beyond the range enter at their limit and never stop the hash.
    std::vector<Cabinet> wild = {unit(1, NAN, 0, 720)};
    wild[0].width = 1e300;
    EXPECT_NE(plinth_signature(wild), 0u);
}

}  // namespace signatures_test
}  // namespace vq
