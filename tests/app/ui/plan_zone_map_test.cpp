/*
 * Checks how a tree of zones becomes a scaled map, against positions worked out by hand. The two
 * builders make leaves and splits, which nest because each part holds a zone. The layout gives a
 * flat list read by index, the split first and then its parts in order.
 */
#include "app/ui/plan_zone_map.h"

#include <gtest/gtest.h>

#include "model/cabinet.h"

namespace plan_zone_map_test {

using vq::PartSize;
using vq::Zone;

Zone leaf(std::uint32_t id, std::string label) {
    Zone zone;
    zone.id = id;
    zone.label = std::move(label);
    zone.content = vq::Leaf{};
    return zone;
}

Zone split(std::uint32_t id, vq::SplitAxis axis, std::vector<vq::Part> parts) {
    Zone zone;
    zone.id = id;
    zone.label = "Caisson";
    vq::Split s;
    s.axis = axis;
    s.parts = std::move(parts);
    // The 460, 480 and 520 expected below count on this thickness.
    s.divider_thickness = 20;
    zone.content = s;
    return zone;
}

TEST(ZoneMap, ScaleFollowsThePanelWidthAndTheCabinetsHeight) {
    vq::Cabinet cabinet;
    cabinet.width = 600;
    cabinet.height = 720;
    // At 400 the height sets the scale, 230 / 720 = 0.319; at 100 the width does, 160 / 600 =
    // 0.267.
    EXPECT_NEAR(vq::zone_map_scale(cabinet, 400), 230.0 / 720, 1e-6);
    EXPECT_NEAR(vq::zone_map_scale(cabinet, 100), 160.0 / 600, 1e-6);
}

TEST(ZoneMap, StackedPartsShareWhatTheFixedPartsAndDividersLeave) {
    // 1 point per mm: a 700 high column, a fixed 200 at the bottom, the rest
    // shared 1 : 2 over the two dividers of 20.
    const Zone root = split(1, vq::SplitAxis::Stacked,
                            {{PartSize{PartSize::Fixed{200}}, leaf(2, "Tiroirs")},
                             {PartSize{PartSize::Weight{1}}, leaf(3, "Niche")},
                             {PartSize{PartSize::Weight{2}}, leaf(4, "Haut")}});
    std::vector<vq::ZoneRect> zones;
    vq::layout_zone_rects(root, {0, 0, 500, 700}, 1.0f, zones);
    ASSERT_EQ(zones.size(), 4u);
    EXPECT_FALSE(zones[0].leaf);
    // Rects hold left, top, right, bottom, with y growing downwards. 700 - 200 - 2 × 20 leaves
    // 460: zone 3 takes 153.3, from 326.7 to 480, and zone 4 the 306.7 above its divider.
    EXPECT_FLOAT_EQ(zones[1].rect.w, 700);  // from the bottom up
    EXPECT_FLOAT_EQ(zones[1].rect.y, 500);
    EXPECT_FLOAT_EQ(zones[2].rect.w, 480);
    EXPECT_FLOAT_EQ(zones[2].rect.y, 480 - 460.0f / 3);
    EXPECT_NEAR(zones[3].rect.y, 0, 1e-3);

    // Fixed parts larger than the split push the weighted one past its edge,
    // where its right side is held.
    const Zone tight = split(1, vq::SplitAxis::SideBySide,
                             {{PartSize{PartSize::Fixed{900}}, leaf(2, "A")}, {PartSize{PartSize::Weight{1}}, leaf(3, "B")}});
    zones.clear();
    vq::layout_zone_rects(tight, {0, 0, 500, 700}, 1.0f, zones);
    EXPECT_FLOAT_EQ(zones[1].rect.z, 500);
    // The divider's 20 after 500 puts the left side beyond the right: a width of -20.
    EXPECT_FLOAT_EQ(zones[2].rect.x, 520);
    EXPECT_FLOAT_EQ(zones[2].rect.z, 500);
}

TEST(ZoneMap, PathLeadsDownToTheSearchedZone) {
    const Zone root = split(1, vq::SplitAxis::SideBySide,
                            {{PartSize{}, leaf(2, "Gauche")},
                             {PartSize{}, split(3, vq::SplitAxis::Stacked, {{PartSize{}, leaf(4, "Bas")}})}});
    std::vector<const Zone*> path;
    ASSERT_TRUE(vq::zone_path(root, 4, path));
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[1]->id, 3u);
    EXPECT_EQ(path[2]->id, 4u);
    // Starts with one entry, to show that a failed search leaves the path's length unchanged.
    std::vector<const Zone*> none{&root};
    EXPECT_FALSE(vq::zone_path(root, 99, none));
    EXPECT_EQ(none.size(), 1u);
}

}  // namespace plan_zone_map_test
