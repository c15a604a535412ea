// The scene's shared records: extruded outlines, box solids, the solid-to-item
// rule, the naming seed and the box corners.

#include <gtest/gtest.h>

#include "render/scene/scene_meshes.h"
#include "render/render_fixtures.h"

namespace vq {
namespace scene_meshes_test {

// The outline's smallest corner, here (10, 20), becomes (0, 0), and holes shift by the same
// amount, so the hole corner (15, 25) becomes (5, 5).
TEST(ExtrudeOutline, MovesTheOutlineToStartAtZeroAndTheOriginWithIt) {
    const std::vector<Vec2f> square = {{10, 20}, {30, 20}, {30, 40}, {10, 40}};
    const std::vector<std::vector<Vec2f>> hole = {{{15, 25}, {20, 25}, {20, 30}}};
    struct Case {
        int axis;
        Vec3f x_axis, y_axis, z_axis, origin;
    };
    // The outline's two coordinates run along x_axis and y_axis, which turn in a cycle with the
    // extrusion axis. For axis 1 they run along Z and X, so the shift (10, 20) gives the origin
    // (20, 0, 10).
    const Case cases[] = {
        {2, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 20, 0}},
        {0, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 10, 20}},
        {1, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {20, 0, 10}},
    };
    for (const Case& c : cases) {
        const Solid s = extrude_outline({0, 0, 0}, c.axis, square, hole, 5, {{0.1f, 0.2f, 0.3f}, 7, 0.8f});
        ASSERT_TRUE(s.outline);
        EXPECT_EQ(*s.outline, (std::vector<Vec2f>{{0, 0}, {20, 0}, {20, 20}, {0, 20}}));
        ASSERT_EQ(s.holes.size(), 1u);
        EXPECT_EQ(s.holes[0], (std::vector<Vec2f>{{5, 5}, {10, 5}, {10, 10}}));
        EXPECT_EQ(s.extent, (Vec2f{20, 20}));
        EXPECT_EQ(s.transform, mat4_from_axes(c.x_axis, c.y_axis, c.z_axis, c.origin)) << c.axis;
        EXPECT_EQ(s.depth, 5);
        EXPECT_EQ(s.pattern, 7);
    }
}

TEST(ExtrudeOutline, NotANumberLeavesTheBoxAlone) {
    // A NaN drops out for its own coordinate only: x spans 4 to 8 and y spans 5 to 6, and the
    // origin becomes (1 + 4, 2 + 5, 3).
    const Solid s = extrude_outline({1, 2, 3}, 2, {{NAN, 5}, {4, 6}, {8, NAN}}, {}, 1, {});
    EXPECT_EQ(s.extent, (Vec2f{4, 1}));
    EXPECT_EQ(s.transform.column3(3), (Vec3f{5, 7, 3}));
}

TEST(SolidToItem, SizesAreAtLeastThreeTenthsOfAMillimetre) {
    // The two corners may come in any order; the box starts at the smaller value on each axis.
    Solid thin = box_solid({10, 0, 5}, {0, 0.1f, 5.1f}, {{1, 0, 0}, 6, 0.9f});
    EXPECT_EQ(thin.transform.column3(3), (Vec3f{0, 0, 5}));
    const SceneItem item = solid_to_item(std::move(thin), Mat4{}, 0.4f, 0.25f, {1, 2, 3, -1});
    EXPECT_FLOAT_EQ(item.size.x, 10);
    EXPECT_FLOAT_EQ(item.size.y, 0.3f);
    EXPECT_FLOAT_EQ(item.size.z, 0.3f);
    EXPECT_EQ(item.color, (std::array<float, 4>{1, 0, 0, 0.4f}));
    EXPECT_EQ(item.material, (std::array<float, 4>{6, 0.9f, 0.25f, 0}));
    EXPECT_EQ(item.accent, (std::array<float, 4>{1, 2, 3, -1}));
    EXPECT_EQ(item.part_kind, 16);
    EXPECT_TRUE(is_plain_box(item));
}

TEST(SceneItem, PlainBoxesHaveNoOutlineHoleOrSlant) {
    SceneItem item = render_fixtures::box_item({10, 10, 10});
    EXPECT_TRUE(is_plain_box(item));
    // NaN differs from 0, so it counts as a slant; a test such as slant > 0 would miss it.
    item.slant = {NAN, 0};
    EXPECT_FALSE(is_plain_box(item));
    item.slant = {};
    // One hole entry is enough, even with no points in it.
    item.holes.push_back({});
    EXPECT_FALSE(is_plain_box(item));
}

TEST(NameSeed, HashesTheNameBytes) {
    EXPECT_FLOAT_EQ(name_seed(""), 7.0f / 997);
    // 282 is 7 × 31 + 65, where 65 is the byte of A.
    EXPECT_FLOAT_EQ(name_seed("A"), 282.0f / 997);
    EXPECT_EQ(name_seed("room:sol"), name_seed("room:sol"));
    EXPECT_NE(name_seed("room:sol"), name_seed("room:plafond"));
}

TEST(ItemBoxCorners, FollowTheSlantAndThePlacement) {
    SceneItem item = render_fixtures::box_item({600, 720, 20}, {100, 0, 0});
    // The slant moves x by 0.5 per unit of z: at depth 20 that is 10, hence 110 in corner 4. In
    // the corner's index, bit 0 picks the far x, bit 1 the far y and bit 2 the far z.
    item.slant = {0.5f, 0};
    item.placement = mat4_rotation_y(0, {0, 50, 0});
    const std::array<Vec3f, 8> c = item_box_corners(item);
    EXPECT_EQ(c[0], (Vec3f{100, 50, 0}));
    EXPECT_EQ(c[3], (Vec3f{700, 770, 0}));
    EXPECT_EQ(c[4], (Vec3f{110, 50, 20}));
    EXPECT_EQ(c[7], (Vec3f{710, 770, 20}));
}

}  // namespace scene_meshes_test
}  // namespace vq
