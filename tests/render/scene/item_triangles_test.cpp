// Scene items as triangles: plain boxes, slanted boxes and extruded outlines
// with holes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "render/scene/item_triangles.h"
#include "render/render_fixtures.h"

namespace vq {
namespace item_triangles_test {

using render_fixtures::box_item;

// Turns scene items into triangles with item_triangles and checks their counts, order, positions,
// normals and enclosed volume. Plain and slanted boxes give two triangles per face, while items
// with an outline or holes give two caps followed by walls, and several tests index into the
// result on that basis. The signed volume serves as an overall check, since a wrongly wound or
// absent face changes the sum. One test also times repeated calls on a large outline.
void expect_near(Vec3f a, Vec3f b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The signed volume enclosed by the triangles (positive when they face outwards).
double volume(const std::vector<SceneTriangle>& triangles) {
    double v = 0;
    // Each triangle forms a tetrahedron with the origin, whose signed volume is a sixth of the
    // triple product. Over a closed surface the parts outside the solid cancel, so the item need
    // not contain the origin.
    for (const SceneTriangle& t : triangles) v += dot(t.positions[0], cross(t.positions[1], t.positions[2])) / 6.0;
    return v;
}

TEST(ItemTriangles, PlainBoxFacesInTableOrder) {
    const std::vector<SceneTriangle> t = item_triangles(box_item({600, 720, 18}));
    ASSERT_EQ(t.size(), 12u);
    // The two triangles of a face share the diagonal from (600, 0, 0) to (600, 720, 18) and run
    // counter-clockwise seen from outside, which makes the cross product of their edges point
    // along +X.
    EXPECT_EQ(t[0].positions, (std::array<Vec3f, 3>{{{600, 0, 0}, {600, 720, 0}, {600, 720, 18}}}));
    EXPECT_EQ(t[1].positions, (std::array<Vec3f, 3>{{{600, 0, 0}, {600, 720, 18}, {600, 0, 18}}}));
    EXPECT_EQ(t[0].normal, (Vec3f{1, 0, 0}));
    EXPECT_EQ(t[0].local_normal, (Vec3f{1, 0, 0}));
    EXPECT_EQ(t[11].normal, (Vec3f{0, 0, -1}));
    EXPECT_NEAR(volume(t), 600.0 * 720 * 18, 1);
}

TEST(ItemTriangles, PlacementTurnsPositionsAndNormals) {
    SceneItem item = box_item({100, 200, 300}, {10, 0, 0});
    item.placement = mat4_rotation_y(std::numbers::pi / 2, {1000, 0, 0});
    const std::vector<SceneTriangle> t = item_triangles(item);
    expect_near(t[0].normal, {0, 0, -1});
    // The item's own offset applies first and the placement second: local x 100 becomes 110, and
    // the quarter turn takes +X to −Z, giving (1000, 0, −110).
    expect_near(t[0].positions[0], {1000, 0, -110});
    // Local positions are taken before both transforms, so the offset of 10 does not show either.
    EXPECT_EQ(t[0].local_positions[0], (Vec3f{100, 0, 0}));
    EXPECT_EQ(t[0].local_normal, (Vec3f{1, 0, 0}));
}

TEST(ItemTriangles, SlantShiftsTheFarFace) {
    SceneItem item = box_item({600, 720, 20});
    // The slant is a shift per millimetre of thickness: 0.5 × 20 = 10 mm at the far face.
    item.slant = {0.5f, 0};
    const std::vector<SceneTriangle> t = item_triangles(item);
    ASSERT_EQ(t.size(), 12u);
    // Face 1 (x = 600): its far corners move 10 mm in x; locals stay unslanted.
    EXPECT_EQ(t[0].positions[2], (Vec3f{610, 720, 20}));
    EXPECT_EQ(t[0].local_positions[2], (Vec3f{600, 720, 20}));
    // The end faces tilt in the x-z plane, the others keep their axis normals.
    expect_near(t[0].normal, normalize_or_zero({2, 0, -1}));
    expect_near(t[2].normal, normalize_or_zero({-2, 0, 1}));
    // Faces 2 to 5 begin at triangle 4. Shearing along x leaves their planes parallel to where
    // they were.
    for (int face = 2; face < 6; ++face) {
        expect_near(t[2 * face].normal, t[2 * face].local_normal);
        EXPECT_EQ(t[2 * face].normal, t[2 * face + 1].normal);
    }
    // A shear keeps the volume, so the plain box's figure still holds.
    EXPECT_NEAR(volume(t), 600.0 * 720 * 20, 1);
}

// An extruded L: six points, four triangles, caps then walls.
TEST(ItemTriangles, ExtrudedOutlineEitherWayRound) {
    const std::vector<Vec2f> l_shape = {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 300}, {0, 300}};
    for (const bool reversed : {false, true}) {
        SceneItem item = box_item({200, 300, 18});
        item.outline = l_shape;
        if (reversed) std::reverse(item.outline->begin(), item.outline->end());
        const std::vector<SceneTriangle> t = item_triangles(item);
        // Six points make 6 − 2 = 4 triangles per cap and two per wall: 8 + 12 = 20.
        ASSERT_EQ(t.size(), 2 * 4 + 2 * 6u);
        // Cap triangles alternate, with even indices on the z = 18 side and odd ones on the z = 0
        // side.
        EXPECT_EQ(t[0].normal, (Vec3f{0, 0, 1}));
        EXPECT_EQ(t[0].local_positions[0].z, 18);
        EXPECT_EQ(t[1].normal, (Vec3f{0, 0, -1}));
        EXPECT_EQ(t[1].local_normal, (Vec3f{0, 0, -1}));
        // Walls face away from the material, whichever way the outline ran.
        EXPECT_NEAR(volume(t), (200.0 * 100 + 100.0 * 200) * 18, 1) << reversed;
        // The first 8 triangles are caps. From the middle of each wall triangle, a step of 1 mm
        // along its normal must land outside the L.
        for (std::size_t i = 8; i < t.size(); ++i) {
            const Vec3f centre{(t[i].positions[0].x + t[i].positions[1].x + t[i].positions[2].x) / 3,
                               (t[i].positions[0].y + t[i].positions[1].y + t[i].positions[2].y) / 3, 9};
            const Vec3f outside = centre + 1.0f * t[i].normal;
            const bool in_l = outside.x > 0 && outside.y > 0 && outside.x < 200 && outside.y < 300 &&
                              (outside.x < 100 || outside.y < 100);
            EXPECT_FALSE(in_l) << i;
        }
    }
}

TEST(ItemTriangles, HolesCutThroughTheThickness) {
    SceneItem item = box_item({600, 400, 20});
    item.holes = {{{100, 100}, {200, 100}, {200, 200}, {100, 200}}, {{300, 300}, {310, 310}}};
    const std::vector<SceneTriangle> t = item_triangles(item);
    // The rectangle stands in for the outline; the two-point hole is ignored.
    EXPECT_NEAR(volume(t), (600.0 * 400 - 100 * 100) * 20, 1);
    // Four outline edges plus four hole edges. The caps are what remains after two triangles per
    // wall: eight points with one hole need 8 + 2 − 2 = 8 triangles per cap.
    const std::size_t walls = 8;
    const std::size_t caps = t.size() - 2 * walls;
    EXPECT_EQ(caps, 2 * 8u);
    // The hole's walls face into the hole.
    for (std::size_t i = t.size() - 8; i < t.size(); ++i) {
        // The hole's walls come last, after those of the outline. Taking the target at the
        // corner's own z keeps the comparison within the panel's plane.
        const Vec3f p = t[i].positions[0];
        const Vec3f towards_centre = Vec3f{150, 150, p.z} - p;
        EXPECT_GT(dot(t[i].normal, towards_centre), 0) << i;
    }

    SceneItem two_points = box_item({600, 400, 20});
    two_points.holes = {{{300, 300}, {310, 310}}};
    EXPECT_EQ(item_triangles(two_points).size(), 2 * 2 + 2 * 4u);
}

// The view looks for the item under the pointer at every frame: a large
// outline is cut into triangles once, and an item moved or of another
// outline still gets its own.
TEST(ItemTriangles, ALargeOutlineLookedAtAgainIsNotCutAgain) {
    const auto teeth = [](float radius) {
        std::vector<Vec2f> ring;
        for (int i = 0; i < 30000; ++i) {
            const double angle = 2 * std::numbers::pi * i / 30000;
            // Alternating radii make every second point a tooth, so the ring is far from convex
            // and costly to triangulate.
            const double r = i % 2 == 0 ? radius : radius + 8;
            ring.push_back(
                {static_cast<float>(500 + r * std::cos(angle)), static_cast<float>(300 + r * std::sin(angle))});
        }
        return ring;
    };
    SceneItem item = box_item({1000, 600, 19});
    item.outline = teeth(280);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<SceneTriangle> first = item_triangles(item);
    const double once = volume(first);
    for (int frame = 0; frame < 40; ++frame) {
        const std::vector<SceneTriangle> again = item_triangles(item);
        ASSERT_EQ(again.size(), first.size());
        // Exact equality is intended: the same triangles summed in the same order give the same
        // double.
        EXPECT_EQ(volume(again), once);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // This is elapsed time and covers the first cut, the 40 repeats and all the volume sums.
    EXPECT_LT(seconds, 3.0) << "some 7 s when each look cut the outline anew";
    EXPECT_GT(once, 0);

    SceneItem smaller = item;
    smaller.outline = teeth(200);
    // The areas compare roughly as 200 × 208 to 280 × 288, or about 0.52. Both rings have 30000
    // points, so triangles reused by point count alone would give a ratio of 1 and fail.
    EXPECT_LT(volume(item_triangles(smaller)), 0.6 * once);
    SceneItem moved = item;
    // A turn of 0 leaves a pure move of 1000 along z; the outline is unchanged, but the positions
    // must follow the new placement.
    moved.placement = mat4_rotation_y(0, {0, 0, 1000});
    const std::vector<SceneTriangle> there = item_triangles(moved);
    ASSERT_EQ(there.size(), first.size());
    expect_near(there[0].positions[0], first[0].positions[0] + Vec3f{0, 0, 1000}, 1e-2f);
}

TEST(ItemTriangles, OutlinesIgnoreTheSlant) {
    SceneItem item = box_item({100, 100, 10});
    item.outline = std::vector<Vec2f>{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // If the slant were applied, the far cap would reach x = 100 + 1 × 10 = 110.
    item.slant = {1, 0};
    for (const SceneTriangle& t : item_triangles(item)) {
        for (const Vec3f& p : t.positions) EXPECT_LE(p.x, 100);
    }
}

TEST(ItemTriangles, DegenerateItemsDoNotFail) {
    SceneItem flat = box_item({100, 100, 0});
    flat.outline = std::vector<Vec2f>{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<SceneTriangle> t = item_triangles(flat);
    // Zero thickness drops nothing: two caps of two triangles now lie in the same plane, facing
    // opposite ways, and the four walls have no area.
    EXPECT_EQ(t.size(), 2 * 2 + 2 * 4u);
    EXPECT_EQ(t[0].normal, -t[1].normal);
    EXPECT_EQ(t[0].positions[0].z, t[1].positions[0].z);

    SceneItem line = box_item({100, 100, 10});
    line.outline = std::vector<Vec2f>{{0, 0}, {100, 0}};
    const std::vector<SceneTriangle> walls = item_triangles(line);
    // Two points enclose no area, so there are no cap triangles, but the closed ring still has two
    // edges, there and back, with two triangles each.
    EXPECT_EQ(walls.size(), 4u);

    // A collapsed slanted box has no face to take a normal from.
    SceneItem collapsed = box_item({0, 0, 0});
    collapsed.slant = {0.5f, 0};
    // The normal must be exactly zero. A division by the zero length would give NaN, which
    // compares unequal to everything and would fail here.
    for (const SceneTriangle& tri : item_triangles(collapsed)) EXPECT_EQ(tri.normal, (Vec3f{0, 0, 0}));
}

}  // namespace item_triangles_test
}  // namespace vq
