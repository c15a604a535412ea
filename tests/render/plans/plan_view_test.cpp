// The scene flattened into the plan and the two elevations.

#include <gtest/gtest.h>

#include <numbers>

#include "render/plans/plan_view.h"
#include "render/render_fixtures.h"

namespace vq {
namespace plan_view_test {

using render_fixtures::box_item;

// Flattens small hand-made scenes with plan_view_items and checks which items survive, their
// projected extents, their depth and their order. Positions run along x, y and z, and depth grows
// towards the viewer, so the returned list goes from far to near. A plain box is described by its
// rectangle alone, while turned or slanted ones also carry triangles. With nothing left to show,
// the bounds fall back to 0 to 1 on both axes, which keeps their extent from being zero.
TEST(PlanView, RoomPiecesAndFittingsAreLeftOut) {
    std::vector<SceneItem> items(4, box_item({100, 100, 100}));
    items[0].room_role = 0;
    items[1].room_role = 1;
    items[2].room_role = 2;
    items[3].fitting = true;
    const PlanViewItems plan = plan_view_items(items, PlanView::Top);
    EXPECT_TRUE(plan.items.empty());
    EXPECT_EQ(plan.bounds.min_h, 0);
    EXPECT_EQ(plan.bounds.max_h, 1);
    EXPECT_EQ(plan.bounds.min_v, 0);
    EXPECT_EQ(plan.bounds.max_v, 1);
}

TEST(PlanView, ItemsKeepTheirSceneIndexAndIdentity) {
    std::vector<SceneItem> items = {box_item({10, 10, 10}), box_item({10, 10, 10}), box_item({10, 10, 10}, {}, "x")};
    // Role 2 is dropped while role 3 stays, so positions in the plan and in the scene differ: plan
    // item 0 is scene item 1.
    items[0].room_role = 2;  // a wall
    items[1].room_role = 3;  // an appliance piece
    items[2].item_id = 42;
    items[2].part_kind = 5;
    items[2].selected = true;
    items[2].color = {0.1f, 0.2f, 0.3f, 0.4f};
    const PlanViewItems plan = plan_view_items(items, PlanView::Front);
    ASSERT_EQ(plan.items.size(), 2u);
    EXPECT_EQ(plan.items[0].item_index, 1u);
    const PlanItem& third = plan.items[1];
    EXPECT_EQ(third.item_index, 2u);
    EXPECT_EQ(third.name, "x");
    EXPECT_EQ(third.item_id, 42u);
    EXPECT_EQ(third.part_kind, 5);
    EXPECT_TRUE(third.selected);
    EXPECT_EQ(third.color, items[2].color);
}

TEST(PlanView, BoxRectanglesAndDepthPerView) {
    const std::vector<SceneItem> items = {box_item({600, 720, 18})};
    struct Case {
        PlanView view;
        float min_h, max_h, min_v, max_v, depth;
    };
    // Depth is the box centre along the viewing axis: 18 / 2 = 9 from the front and 720 / 2 = 360
    // from the top. The left view looks along +x, so the centre at x = 300 gives -300.
    const Case cases[] = {
        {PlanView::Front, 0, 600, 0, 720, 9},
        {PlanView::Top, 0, 600, 0, 18, 360},
        {PlanView::Left, 0, 18, 0, 720, -300},
    };
    for (const Case& c : cases) {
        const PlanViewItems plan = plan_view_items(items, c.view);
        ASSERT_EQ(plan.items.size(), 1u);
        const PlanItem& item = plan.items[0];
        EXPECT_EQ(item.min_h, c.min_h);
        EXPECT_EQ(item.max_h, c.max_h);
        EXPECT_EQ(item.min_v, c.min_v);
        EXPECT_EQ(item.max_v, c.max_v);
        EXPECT_FLOAT_EQ(item.depth, c.depth);
        EXPECT_TRUE(item.triangles.empty());
        EXPECT_EQ(plan.bounds.max_h, c.max_h);
        EXPECT_EQ(plan.bounds.max_v, c.max_v);
    }
}

TEST(PlanView, TurnedBoxesGetTheirOutlineAsAFan) {
    struct Case {
        double degrees;
        std::size_t triangles;
    };
    // A turn of 0.1° still counts as straight and gives no triangles; 1° already needs the
    // outline, whose four corners fan into two.
    for (const Case c : {Case{45, 2}, Case{1, 2}, Case{0.1, 0}, Case{0, 0}}) {
        SceneItem item = box_item({600, 720, 560});
        item.placement = mat4_rotation_y(c.degrees * std::numbers::pi / 180, {});
        const PlanViewItems plan = plan_view_items({&item, 1}, PlanView::Top);
        ASSERT_EQ(plan.items.size(), 1u);
        const PlanItem& p = plan.items[0];
        EXPECT_EQ(p.triangles.size(), c.triangles) << c.degrees;
        if (c.triangles == 0) continue;
        // The fan covers the turned footprint, 600 × 560.
        float area = 0;
        for (const auto& t : p.triangles) {
            // Half the cross product of two sides, made absolute so that the winding does not
            // matter.
            area += std::abs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / 2;
        }
        EXPECT_NEAR(area, 600 * 560, 1);
    }
}

TEST(PlanView, SlantedItemsDropTheFacesSeenEdgeOn) {
    SceneItem item = box_item({600, 720, 20});
    item.slant = {0.5f, 0};
    const PlanViewItems plan = plan_view_items({&item, 1}, PlanView::Front);
    ASSERT_EQ(plan.items.size(), 1u);
    // The slant tilts the left and right faces into view, while top and bottom stay edge-on: four
    // faces of two triangles remain.
    EXPECT_EQ(plan.items[0].triangles.size(), 8u);
    EXPECT_EQ(plan.items[0].min_h, 0);
    // The shift is 0.5 per mm of depth: 600 + 0.5 × 20 = 610.
    EXPECT_EQ(plan.items[0].max_h, 610);
}

TEST(PlanView, FarItemsFirstAndTiesInSceneOrder) {
    // Listed first but nearest, so it must move to the end; "a" and "b" share depth 5 and keep
    // their order.
    const std::vector<SceneItem> items = {box_item({10, 10, 10}, {0, 0, 595}, "near"),
                                          box_item({10, 10, 10}, {0, 0, 0}, "a"),
                                          box_item({10, 10, 10}, {50, 0, 0}, "b")};
    const PlanViewItems plan = plan_view_items(items, PlanView::Front);
    ASSERT_EQ(plan.items.size(), 3u);
    EXPECT_EQ(plan.items[0].name, "a");
    EXPECT_EQ(plan.items[1].name, "b");
    EXPECT_EQ(plan.items[2].name, "near");
    // The centre again: 595 + 10 / 2.
    EXPECT_FLOAT_EQ(plan.items[2].depth, 600);
}

}  // namespace plan_view_test
}  // namespace vq
