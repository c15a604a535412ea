// Room pieces as scene items: slabs from plan outlines, upright pieces from
// face outlines, boxes, and their surface patterns.

#include <gtest/gtest.h>

#include "render/render_fixtures.h"
#include "render/scene/room_pieces.h"

namespace vq {
namespace room_pieces_test {

// Feeds single room pieces through add_room_items and checks the scene item that results. The
// shape follows from what the piece carries: a plan gives a lying slab, a profile an upright
// extrusion, and neither gives a box between min and max. Outlines are moved to start at zero and
// the offset goes into the item's local matrix, so size and position are checked apart. The
// surface finish sets the pattern, gloss and accent.
SceneItem one(const RoomMesh& piece) {
    std::vector<SceneItem> items;
    add_room_items(items, {&piece, 1});
    EXPECT_EQ(items.size(), 1u);
    // at() throws on an empty list, so a piece that yields nothing ends the test rather than
    // reading past the end.
    return items.at(0);
}

TEST(RoomPieces, FloorSlabLiesJustUnderTheFloor) {
    RoomMesh floor;
    floor.name = "room:sol";
    // Counter-clockwise in (x, z), so clockwise once z is flipped.
    floor.plan = std::vector<PlanPoint>{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    // For a plan slab only the heights count: x and z stay 0 here, yet the item measures 4000 by
    // 3000 from the plan.
    floor.min = {0, -30, 0};
    floor.max = {0, 0, 0};
    floor.color = {1, 1, 1};
    floor.finish = SurfaceFinish::Wood;
    const SceneItem item = one(floor);
    ASSERT_TRUE(item.outline);
    // The flipped ring (x, −z) is made counter-clockwise and moved to start at (0, 0).
    double area = 0;
    const auto& o = *item.outline;
    for (std::size_t i = 0; i < o.size(); ++i) {
        area += o[i].x * o[(i + 1) % o.size()].y - o[(i + 1) % o.size()].x * o[i].y;
    }
    // The loop sums twice the signed area, 24,000,000 for this ring; a clockwise ring would give
    // the same figure with a minus.
    EXPECT_GT(area, 0);
    EXPECT_EQ(item.size, (Vec3f{4000, 3000, 30}));
    // Its thickness runs up from y −30; its local y runs towards −Z.
    const render_fixtures::WorldBox box = render_fixtures::world_box(item);
    EXPECT_FLOAT_EQ(box.lo.y, -30);
    EXPECT_FLOAT_EQ(box.hi.y, 0);
    EXPECT_FLOAT_EQ(box.lo.z, 0);
    EXPECT_FLOAT_EQ(box.hi.z, 3000);
    // Column 1 is where local y points. With local x kept and local z turned upwards, y has to run
    // towards −Z for the axes to stay right-handed.
    EXPECT_EQ(item.local.column3(1), (Vec3f{0, 0, -1}));
    EXPECT_EQ(item.room_role, 0);
    EXPECT_EQ(item.item_id, 0xFFFFFFFFu);
    EXPECT_EQ(item.part_kind, 16);
    // Parquet: pattern 9, gloss 0.18, accent (0.76, 0.72, 0.70), scale +1.
    EXPECT_EQ(item.material[0], 9);
    EXPECT_FLOAT_EQ(item.material[1], 0.18f);
    EXPECT_FLOAT_EQ(item.material[2], name_seed("room:sol"));
    EXPECT_EQ(item.accent, (std::array<float, 4>{0.76f, 0.72f, 0.70f, 1}));
}

TEST(RoomPieces, UprightPieceFromItsFaceOutline) {
    RoomMesh wall;
    wall.name = "room:Mur 1:a";
    // The outline starts at x = 100, which must vanish from the item's size (1100 − 100 = 1000)
    // and reappear in its origin.
    wall.profile = std::vector<Point2>{{100, 0}, {1100, 0}, {1100, 2500}, {100, 2500}};
    wall.min = {0, 0, -10};
    // Only z matters for a profile: 90 − (−10) = 100 is the thickness, and −10 shifts the piece
    // along its turned Z axis.
    wall.max = {0, 0, 90};
    wall.origin = {500, 200};
    wall.rotation_deg = 90;
    wall.element = {RoomElement::Kind::Wall, 3};
    wall.color = {0.5f, 0.5f, 0.5f};
    wall.opacity = 0.5f;
    const SceneItem item = one(wall);
    EXPECT_EQ(item.size, (Vec3f{1000, 2500, 100}));
    // Rotated X' = (0, 0, −1), Z' = (1, 0, 0): origin O − 10 · Z' + 100 · X'.
    const Vec3f origin = item.local.column3(3);
    // x = 500 − 10 × 1 + 100 × 0 = 490, and z = 200 − 10 × 0 + 100 × (−1) = 100.
    EXPECT_NEAR(origin.x, 490, 1e-3);
    EXPECT_NEAR(origin.y, 0, 1e-3);
    EXPECT_NEAR(origin.z, 100, 1e-3);
    EXPECT_EQ(item.room_role, 2);
    EXPECT_EQ(item.wall_index, 3);
    EXPECT_FLOAT_EQ(item.color[3], 0.5f);
    EXPECT_EQ(item.material[0], 0);  // plain
    EXPECT_FLOAT_EQ(item.material[1], 0.05f);
    // Without a pattern the accent repeats the piece's colour, and its fourth value is −1 instead
    // of a scale.
    EXPECT_EQ(item.accent, (std::array<float, 4>{0.5f, 0.5f, 0.5f, -1}));
}

TEST(RoomPieces, BoxPiecesAreAtLeastHalfAMillimetre) {
    RoomMesh box;
    box.name = "room:faux-plafond:0";
    box.min = {100, 2300, 200};
    // Top and bottom are both at 2300, so the height of 0 is raised to 0.5. The origin stays at
    // min, so the added half millimetre lies above it.
    box.max = {900, 2300, 1200};
    box.element = {RoomElement::Kind::Ceiling, 0};
    box.finish = SurfaceFinish::Glass;
    box.color = {0.2f, 0.4f, 0.6f};
    const SceneItem item = one(box);
    EXPECT_FALSE(item.outline);
    EXPECT_EQ(item.size, (Vec3f{800, 0.5f, 1000}));
    EXPECT_EQ(item.local.column3(3), (Vec3f{100, 2300, 200}));
    EXPECT_EQ(item.room_role, 1);
    EXPECT_EQ(item.material[0], 6);
    // Glass has a pattern number of its own, 6, but takes its accent from the colour as a plain
    // piece does.
    EXPECT_EQ(item.accent, (std::array<float, 4>{0.2f, 0.4f, 0.6f, -1}));
}

TEST(RoomPieces, SurfaceFinishes) {
    struct Case {
        SurfaceFinish finish;
        float pattern;
        float gloss;
        std::array<float, 4> accent;
    };
    // The last row casts a bare number to the enum and expects the plain look: pattern 0, gloss
    // 0.05 and the piece's own white as accent.
    const Case cases[] = {
        {SurfaceFinish::Tile, 8, 0.35f, {0.8f, 0.8f, 0.82f, 1}},
        {SurfaceFinish::Concrete, 1, 0.10f, {0.85f, 0.85f, 0.85f, 1}},
        {static_cast<SurfaceFinish>(7), 0, 0.05f, {1, 1, 1, -1}},
    };
    for (const Case& c : cases) {
        RoomMesh piece;
        piece.name = "room:x";
        piece.max = {1, 1, 1};
        piece.color = {1, 1, 1};
        piece.finish = c.finish;
        const SceneItem item = one(piece);
        EXPECT_EQ(item.material[0], c.pattern);
        EXPECT_FLOAT_EQ(item.material[1], c.gloss);
        EXPECT_EQ(item.accent, c.accent);
    }
}

}  // namespace room_pieces_test
}  // namespace vq
