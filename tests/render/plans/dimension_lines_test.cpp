// The dimension lines of the 2-D views: the frame each cabinet is measured
// in, the overall lines laid out around the drawing, and the cache.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <algorithm>
#include "format/number.h"
#include "render/math/mat4.h"
#include "render/plans/dimension_lines.h"
#include "render/render_fixtures.h"

namespace vq {
namespace dimension_lines_test {

using render_fixtures::box_item;

// A cabinet of one box with its placement at `origin`, turned by `turn`
// radians about Y.
SceneItem cabinet_box(std::uint32_t id, Vec3f size, Vec3f origin, double turn = 0, std::uint8_t kind = 16) {
    SceneItem item = box_item(size, {}, "c" + std::to_string(id));
    item.placement = mat4_rotation_y(turn, origin);
    item.item_id = id;
    item.part_kind = kind;
    return item;
}

// A 600 × 720 × 560 carcass: two sides, a top and a bottom.
std::vector<SceneItem> carcass(std::uint32_t id, Vec3f origin) {
    std::vector<SceneItem> parts;
    const auto part = [&](Vec3f size, Vec3f at, std::uint8_t kind) {
        SceneItem item = box_item(size, at, "p");
        item.placement = mat4_from_axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, origin);
        item.item_id = id;
        item.part_kind = kind;
        parts.push_back(item);
    };
    part({18, 720, 560}, {0, 0, 0}, 2);
    part({18, 720, 560}, {582, 0, 0}, 3);
    part({564, 18, 560}, {18, 702, 0}, 0);
    part({564, 18, 560}, {18, 0, 0}, 1);
    return parts;
}

DimensionSets lines_of(const std::vector<SceneItem>& items, PlanView view, std::optional<std::uint32_t> selection,
                       std::vector<std::uint32_t> ids) {
    const PlanViewItems plan = plan_view_items(items, view);
    return dimension_lines(items, plan, view, selection, ids);
}

TEST(DimensionLines, SelectedCabinetHasEveryRowWithoutSelectionOnlyTheOutermost) {
    const std::vector<SceneItem> items = carcass(4, {100, 0, 0});
    const DimensionSets selected = lines_of(items, PlanView::Front, 4, {4});
    ASSERT_EQ(selected.size(), 1u);
    std::vector<std::pair<std::string, int>> got;
    for (const DimensionLine& l : selected[0]) got.emplace_back(l.label, l.row);
    const std::vector<std::pair<std::string, int>> expected = {{"564", 0}, {"600", 1}, {"684", 0}, {"720", 1}};
    EXPECT_EQ(got, expected);
    // The width runs along x below the cabinet, the height along y on its left.
    const DimensionLine& width = selected[0][1];
    EXPECT_FLOAT_EQ(width.start.x, 100);
    EXPECT_FLOAT_EQ(width.end.x, 700);
    EXPECT_FLOAT_EQ(width.offset_dir.y, -1);
    EXPECT_FLOAT_EQ(selected[0][3].offset_dir.x, -1);

    const DimensionSets overall = lines_of(items, PlanView::Front, std::nullopt, {4});
    ASSERT_EQ(overall.size(), 1u);
    got.clear();
    for (const DimensionLine& l : overall[0]) got.emplace_back(l.label, l.row);
    const std::vector<std::pair<std::string, int>> outermost = {{"600", 0}, {"720", 0}};
    EXPECT_EQ(got, outermost);
}

TEST(DimensionLines, CabinetAlongASideWallIsMeasuredInItsOwnFrame) {
    // 1000 wide, 500 deep, turned a quarter: its width runs along world Z.
    const std::vector<SceneItem> items = {
        cabinet_box(7, {1000, 700, 500}, {0, 0, 0}, std::numbers::pi / 2)};
    const DimensionSets front = lines_of(items, PlanView::Front, 7, {7});
    ASSERT_EQ(front.size(), 1u);
    // In the front view its side shows: the horizontal line is its depth.
    const auto horizontal = std::find_if(front[0].begin(), front[0].end(), [](const DimensionLine& l) {
        return std::abs(l.start.x - l.end.x) > 1 && std::abs(l.start.y - l.end.y) < 0.01f;
    });
    ASSERT_NE(horizontal, front[0].end());
    EXPECT_EQ(horizontal->label, "500");
    const DimensionSets left = lines_of(items, PlanView::Left, 7, {7});
    const auto across = std::find_if(left[0].begin(), left[0].end(), [](const DimensionLine& l) {
        return std::abs(l.start.z - l.end.z) > 1 && std::abs(l.start.y - l.end.y) < 0.01f;
    });
    ASSERT_NE(across, left[0].end());
    EXPECT_EQ(across->label, format_number(1000));
}

TEST(DimensionLines, OverallLayoutStacksDedupesAndKeepsSides) {
    struct Case {
        const char* name;
        std::vector<SceneItem> items;
        std::vector<std::pair<std::string, int>> horizontal_rows;  // label and row, in result order
    };
    const std::vector<Case> cases = {
        {"two cabinets side by side share row 0",
         {cabinet_box(1, {600, 720, 560}, {0, 0, 0}), cabinet_box(2, {600, 720, 560}, {600, 0, 0})},
         {{"600", 0}, {"600", 0}}},
        {"a span covering another goes one row out",
         {cabinet_box(1, {600, 720, 560}, {0, 0, 0}), cabinet_box(2, {2400, 300, 350}, {0, 1400, 0})},
         {{"600", 0}, {format_number(2400), 1}}},
        {"identical spans count once",
         {cabinet_box(1, {600, 720, 560}, {0, 0, 0}), cabinet_box(2, {600, 300, 350}, {0.2f, 1400, 0})},
         {{"600", 0}}},
    };
    for (const Case& c : cases) {
        const DimensionSets sets = lines_of(c.items, PlanView::Front, std::nullopt, {1, 2});
        ASSERT_EQ(sets.size(), 1u) << c.name;
        std::vector<std::pair<std::string, int>> horizontal;
        for (const DimensionLine& l : sets[0]) {
            if (std::abs(l.start.y - l.end.y) < 0.01f) {
                horizontal.emplace_back(l.label, l.row);
                // Moved to the bottom edge of the drawing, drawn below it.
                EXPECT_FLOAT_EQ(l.start.y, 0) << c.name;
                EXPECT_FLOAT_EQ(l.offset_dir.y, -1) << c.name;
            }
        }
        EXPECT_EQ(horizontal, c.horizontal_rows) << c.name;
    }
}

TEST(DimensionLines, NothingToMeasure) {
    EXPECT_TRUE(lines_of({}, PlanView::Top, std::nullopt, {}).empty());
    // A room piece alone: the plan has an item, there is no cabinet.
    SceneItem floor_piece = cabinet_box(room_item_id, {3000, 10, 3000}, {});
    floor_piece.room_role = 3;
    const DimensionSets room_only = lines_of({floor_piece}, PlanView::Top, std::nullopt, {});
    EXPECT_EQ(room_only, DimensionSets{{}});
    // A selection without any part: one empty list.
    EXPECT_EQ(lines_of({floor_piece}, PlanView::Top, 9, {}), DimensionSets{{}});
}

TEST(PlanCache, RebuildsOnlyWhatChanged) {
    SceneMeshes scene;
    scene.items = carcass(4, {});
    PlanCache cache;
    const std::vector<std::uint32_t> ids = {4};
    const auto plan = cached_plan(cache, scene, 1, PlanView::Front);
    const auto lines = cached_dimension_lines(cache, scene, 1, PlanView::Front, std::nullopt, ids);
    EXPECT_EQ(cached_plan(cache, scene, 1, PlanView::Front), plan);
    EXPECT_EQ(cached_dimension_lines(cache, scene, 1, PlanView::Front, std::nullopt, ids), lines);
    // A new selection: the same plan, new lines.
    const auto selected = cached_dimension_lines(cache, scene, 1, PlanView::Front, 4u, ids);
    EXPECT_EQ(cache.plan, plan);
    EXPECT_NE(selected, lines);
    EXPECT_EQ(cached_dimension_lines(cache, scene, 1, PlanView::Front, 4u, ids), selected);
    // A new view or a new scene: both again; a caller keeps its old result.
    const auto top = cached_plan(cache, scene, 1, PlanView::Top);
    EXPECT_NE(top, plan);
    EXPECT_EQ(cache.state, PlanCache::State::PlanOnly);
    EXPECT_FALSE(plan->items.empty());
    EXPECT_NE(cached_plan(cache, scene, 2, PlanView::Top), top);
}

}  // namespace dimension_lines_test
}  // namespace vq
