// The 2-D views' rules without the toolkit: framing, the item under the
// pointer, drags with snapping, nudges, the wheel, click selection and the
// placement of dimension labels, down to the demo kitchen's plan.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/view2d_state.h"
#include "examples/demo_kitchens.h"
#include "format/number.h"
#include "render/plans/dimensions.h"

namespace vq {
namespace view2d_state_test {

PlanItem rect_item(std::uint32_t owner, float min_h, float max_h, float min_v, float max_v, float alpha = 1) {
    PlanItem item;
    item.item_id = owner;
    item.min_h = min_h;
    item.max_h = max_h;
    item.min_v = min_v;
    item.max_v = max_v;
    item.color = {0.5f, 0.5f, 0.5f, alpha};
    return item;
}

// 1 point per mm, the plan's (0, 0) at the screen's (0, 0).
ScreenTransform unit_transform(bool v_down = true) {
    ScreenTransform t;
    t.zoom = 1;
    t.v_down = v_down;
    return t;
}

TEST(View2dFraming, MarginAndZoom) {
    EXPECT_EQ(view_margin(false, nullptr), 180);
    const DimensionSets none{{}};
    EXPECT_EQ(view_margin(true, &none), 280);
    DimensionSets rows{{DimensionLine{}}};
    rows[0][0].row = 2;
    EXPECT_EQ(view_margin(true, &rows), 2 * 142);
    rows[0][0].row = 0;
    EXPECT_EQ(view_margin(true, &rows), 280);

    const PlanBounds bounds{0, 1000, 0, 500};
    EXPECT_FLOAT_EQ(fit_zoom(1180, 800, bounds, 180), 1.0f);  // width decides
    EXPECT_FLOAT_EQ(fit_zoom(100, 100, bounds, 180), 0.01f);  // narrower than the margin
    // A plan of zero width is taken as 1 mm wide.
    EXPECT_FLOAT_EQ(fit_zoom(400, 680, PlanBounds{5, 5, 0, 500}, 180), 1.0f);
}

TEST(View2dFraming, FollowsResizesOnlyUntilTheUserZoomsOrPans) {
    View2dState state;
    const FramingContext top{PlanView::Top, 1, false};
    EXPECT_TRUE(needs_framing(state, std::nullopt, 800, 600, top));  // never framed
    state.zoom = 0.5f;
    state.framed_for = top;
    state.framed_zoom = 0.5f;
    const Framing last{800, 600, 0.5f};
    EXPECT_FALSE(needs_framing(state, last, 800, 600, top));
    EXPECT_TRUE(needs_framing(state, last, 900, 600, top));
    state.reframe = true;
    EXPECT_TRUE(needs_framing(state, last, 800, 600, top));
    state.reframe = false;
    wheel_zoom(state, 100, {400, 300}, {400, 300});
    EXPECT_FALSE(needs_framing(state, last, 900, 600, top));
    state.zoom = 0.5f;
    state.pan = {3, 0};
    EXPECT_FALSE(needs_framing(state, last, 900, 600, top));
}

// Zoom and pan are shared by the three views: a view shown for the first
// time, or with the dimension lines switched, is framed for itself as long
// as the user has not zoomed or panned; another project is always framed.
TEST(View2dFraming, AnotherViewProjectOrDimensionDisplayIsFramedForItself) {
    View2dState state;
    state.zoom = 0.5f;
    state.framed_for = FramingContext{PlanView::Front, 1, false};
    state.framed_zoom = 0.5f;
    const Framing front{800, 600, 0.5f};
    struct Case {
        FramingContext context;
        std::optional<Framing> last;
        bool untouched, touched;
    };
    const Case cases[] = {
        {{PlanView::Front, 1, false}, front, false, false},
        {{PlanView::Top, 1, false}, std::nullopt, true, false},
        {{PlanView::Top, 1, false}, Framing{800, 600, 0.7f}, true, false},
        {{PlanView::Front, 1, true}, front, true, false},
        {{PlanView::Front, 2, false}, front, true, true},
    };
    for (const Case& c : cases) {
        state.pan = {};
        EXPECT_EQ(needs_framing(state, c.last, 800, 600, c.context), c.untouched)
            << static_cast<int>(c.context.view) << c.context.project << c.context.dimensions;
        state.pan = {12, 0};
        EXPECT_EQ(needs_framing(state, c.last, 800, 600, c.context), c.touched)
            << static_cast<int>(c.context.view) << c.context.project << c.context.dimensions;
    }
}

TEST(View2dTransform, AxesPointTheWayTheViewLooks) {
    View2dState state;
    state.zoom = 2;
    state.pan = {10, 0};
    const PlanBounds bounds{0, 100, 0, 50};
    const ScreenTransform top = screen_transform({400, 300}, state, bounds, PlanView::Top);
    EXPECT_EQ(top.to_screen({50, 25}), (Vec2f{410, 300}));
    EXPECT_EQ(top.to_screen({100, 50}), (Vec2f{510, 350}));  // +z runs down
    const ScreenTransform front = screen_transform({400, 300}, state, bounds, PlanView::Front);
    EXPECT_EQ(front.to_screen({100, 50}), (Vec2f{510, 250}));  // +y runs up
}

TEST(View2dHover, LastItemHitWinsAndFaintItemsAreNeverHit) {
    const std::vector<PlanItem> items = {rect_item(1, 0, 100, 0, 100), rect_item(2, 50, 150, 0, 100),
                                         rect_item(3, 0, 150, 0, 100, 0.02f)};
    const ScreenTransform t = unit_transform();
    EXPECT_EQ(item_under(items, t, {75, 50}), 1u);
    EXPECT_EQ(item_under(items, t, {25, 50}), 0u);
    EXPECT_EQ(item_under(items, t, {100, 100}), 1u);  // borders count
    EXPECT_EQ(item_under(items, t, {200, 50}), std::nullopt);
    // A triangle, in either winding, edges included.
    PlanItem mesh = rect_item(4, 0, 10, 0, 10);
    mesh.triangles = {{Vec2f{0, 0}, Vec2f{0, 10}, Vec2f{10, 0}}};
    EXPECT_TRUE(item_hit(mesh, t, {5, 5}));
    EXPECT_TRUE(item_hit(mesh, t, {2, 2}));
    EXPECT_FALSE(item_hit(mesh, t, {8, 8}));
    // A faint item is drawn with an opacity of at least 40.
    EXPECT_EQ(plan_item_bytes({1, 0.5f, 0, 0.02f})[3], 40);
    EXPECT_EQ(plan_item_bytes({1, 0.5f, 0, 1}), (std::array<std::uint8_t, 4>{255, 127, 0, 255}));
}

// The front, top and side views draw the plan kept for the scene at every
// frame: the whole plan is drawn from those items themselves, not from a copy
// of thousands of them made at each frame; isolating the selection draws the
// selected item's parts alone, and a copy of the result still holds them
// once the first is gone.
TEST(View2dShownPlan, TheWholePlanIsDrawnFromTheKeptItemsRatherThanACopyMadeAtEveryFrame) {
    PlanViewItems plan;
    plan.items = {rect_item(1, 0, 100, 0, 50), rect_item(2, 100, 300, 0, 700), rect_item(1, 0, 100, 50, 120)};
    plan.items[0].name = "Côté gauche de l'armoire de l'entrée";
    plan.bounds = {0, 300, 0, 700};
    for (const auto& [isolate, selection] : {std::pair{false, std::optional<std::uint32_t>(2)},
                                             std::pair{true, std::optional<std::uint32_t>()}}) {
        const ShownPlan whole = shown_plan(plan, isolate, selection);
        EXPECT_EQ(whole.items.data(), plan.items.data()) << isolate;
        EXPECT_EQ(whole.items.size(), 3u);
        EXPECT_EQ(whole.bounds.max_v, 700);
    }
    std::optional<ShownPlan> kept;
    {
        const ShownPlan isolated = shown_plan(plan, true, 1);
        kept = isolated;
    }
    ASSERT_EQ(kept->items.size(), 2u);
    EXPECT_EQ(kept->items[0].name, "Côté gauche de l'armoire de l'entrée");
    EXPECT_EQ(kept->items[1].min_v, 50);
    EXPECT_EQ(kept->bounds.max_h, 100);
    EXPECT_EQ(kept->bounds.max_v, 120);
    EXPECT_EQ(shown_plan(plan, true, 7).items.size(), 0u);
}

TEST(View2dSnapping, NearestEdgeWinsAndTiesKeepTheFirst) {
    // The dragged item 5 (0..100) and two others.
    const std::vector<PlanItem> items = {rect_item(5, 0, 100, 0, 50), rect_item(8, 300, 400, 0, 50),
                                         rect_item(9, 700, 800, 200, 250)};
    const std::array<float, 4> edges{0, 100, 0, 50};
    const struct {
        double offset_u;
        double expected;
    } cases[] = {
        {195, 5},   // right edge 295 → 300
        {203, -3},  // right edge 303 → 300
        {150, 0},   // nothing within 8
        {500, 0},   // its own edges are no candidates: 500..600 is another's, but 9 is 100 off
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(snap_shift(items, 5, edges, {c.offset_u, 0}, 8)[0], c.expected) << c.offset_u;
    }
    // Left edge 4 short of 300 and right edge 4 past 400 (width 108):
    // the left edge, met first, keeps the tie.
    const std::array<float, 4> wide{0, 108, 0, 50};
    EXPECT_DOUBLE_EQ(snap_shift(items, 5, wide, {296, 0}, 8)[0], 4);
    // v snaps on the other owners' low and high edges.
    EXPECT_DOUBLE_EQ(snap_shift(items, 5, edges, {0, 145}, 8)[1], 5);
    // An item that is not shown snaps to nothing.
    EXPECT_EQ(snap_shift(items, 77, edges, {195, 0}, 8), (std::array<double, 2>{0, 0}));
}

TEST(View2dMoves, DragRoundsToWholeMillimetresAndArrowsFollowTheScreen) {
    const V3 start{100, 0, 300};
    EXPECT_EQ(dragged_position(PlanView::Top, start, 10.5, -2.4), (V3{111, 0, 298}));
    EXPECT_EQ(dragged_position(PlanView::Front, start, -0.5, 7.6), (V3{100, 8, 300}));  // halves away from zero
    EXPECT_EQ(dragged_position(PlanView::Left, start, 5, 5), (V3{100, 5, 305}));
    EXPECT_EQ(nudged_position(PlanView::Top, start, 1, 1), (V3{101, 0, 299}));  // up is towards the back
    EXPECT_EQ(nudged_position(PlanView::Front, start, 10, -1), (V3{110, -1, 300}));
    EXPECT_EQ(nudged_position(PlanView::Left, start, 1, 1), (V3{100, 1, 301}));
}

TEST(View2dWheel, ZoomKeepsThePointUnderThePointerWithinItsLimits) {
    View2dState state;
    state.zoom = 1;
    const Vec2f centre{400, 300}, pointer{500, 300};
    wheel_zoom(state, 100, pointer, centre);
    EXPECT_NEAR(state.zoom, std::exp(0.15f), 1e-5);
    // The plan point that was under the pointer (100 mm right of the middle) stays there.
    EXPECT_NEAR(centre.x + state.pan.x + state.zoom * 100, pointer.x, 1e-3);
    state.zoom = 20;
    state.pan = {7, 7};
    wheel_zoom(state, 100, pointer, centre);
    EXPECT_EQ(state.zoom, 20);
    EXPECT_EQ(state.pan, (Vec2f{7, 7}));
    state.zoom = 0.006f;
    wheel_zoom(state, -1000, pointer, centre);
    EXPECT_EQ(state.zoom, 0.005f);
}

class View2dApp : public ::testing::Test {
protected:
    void SetUp() override {
        replace_open_project(app, demo_kitchen(), std::nullopt, "Prêt.");
        refresh_scene(app, app.view);
    }
    const Cabinet& first() const { return app.project.cabinets.front(); }
    // The kitchen in its room with the finishes on, and the item of its first
    // finishing part, which the generation keeps in step with the cabinets.
    std::optional<std::uint32_t> kitchen_with_a_finishing_part() {
        replace_open_project(app, demo_kitchen_in_room(), std::nullopt, "Prêt.");
        app.project.finitions.actif = true;
        commit_edit(app);
        const auto part =
            std::ranges::find_if(app.project.panels, [](const SimplePanel& p) { return p.finition.has_value(); });
        if (part == app.project.panels.end()) return std::nullopt;
        return panel_item_base + part->id;
    }
    App app;
};

TEST_F(View2dApp, DragStartSelectsTheItemAndMovesItInsideTheRoom) {
    replace_open_project(app, demo_kitchen_in_room(), std::nullopt, "Prêt.");
    const std::uint32_t id = first().id;
    app.selected_parts.insert("x");
    EXPECT_FALSE(start_item_drag(app, plinth_item_base + 1, std::nullopt));  // plinths stay
    EXPECT_FALSE(app.view2d->drag);
    EXPECT_FALSE(start_item_drag(app, 999, std::nullopt));
    ASSERT_TRUE(start_item_drag(app, id, std::nullopt));
    EXPECT_EQ(app.selection, id);
    EXPECT_TRUE(app.selected_parts.empty());
    app.view2d->zoom = 0.5f;
    const V3 start = first().placement.position;
    // 20 points right at 0.5 points per mm: 40 mm, without snapping.
    drag_item(app, PlanView::Front, {}, {20.3f, 0}, false);
    EXPECT_EQ(first().placement.position.x, std::round(start.x + 40.6));
    EXPECT_NEAR(app.view2d->drag->offset[0], 40.6, 1e-4);
    // Far out of the room in the top view: kept inside while snapping is on.
    drag_item(app, PlanView::Top, {}, {0, -20000}, true);
    EXPECT_GE(first().placement.position.z, -0.5);
    drag_item(app, PlanView::Top, {}, {0, 0}, false);
    EXPECT_LT(first().placement.position.z, -1000);
}

// The cabinet being dragged removed halfway (an assistant's call), then
// another made that takes its number: the rest of the drag moves nothing.
TEST_F(View2dApp, ADragWhoseCabinetWentMovesNoOtherOne) {
    for (const bool another : {true, false}) {
        SCOPED_TRACE(another ? "another cabinet takes its number" : "removed only");
        replace_open_project(app, demo_kitchen(), std::nullopt, "Prêt.");
        const std::uint32_t id = first().id;
        ASSERT_TRUE(start_item_drag(app, id, std::nullopt));
        app.view2d->zoom = 0.5f;
        drag_item(app, PlanView::Top, {}, {20, 0}, false);
        std::erase_if(app.project.cabinets, [&](const Cabinet& c) { return c.id == id; });
        if (another) {
            Cabinet other = cabinet_from_template(CabinetTemplate::wall, id, "Autre", 600, 720, 330, 0);
            other.placement.position = {500, 1400, 500};
            app.project.cabinets.push_back(other);
        }
        const Project before = app.project;
        drag_item(app, PlanView::Top, {}, {40, 0}, false);
        drag_item(app, PlanView::Top, {}, {40, 0}, false);
        EXPECT_EQ(app.project, before);
        app.view2d->drag.reset();
    }
}

// A cabinet dragged down past the floor in the front or side view stops on
// it while snapping is on; with Alt or « Aimantation » off it goes where the
// pointer puts it. One standing below the floor is not lifted.
TEST_F(View2dApp, TheFloorHoldsACabinetDraggedDownInTheFrontAndSideViewsWhileSnapping) {
    struct Case {
        PlanView view;
        double start_y;
        bool snap;
        double y;
    };
    const Case cases[] = {
        {PlanView::Front, 1400, true, 0},   {PlanView::Left, 1400, true, 0},
        {PlanView::Front, 1400, false, -600}, {PlanView::Front, -50, true, -2050},
        {PlanView::Front, 0, true, 0},
    };
    for (const Case& c : cases) {
        const std::uint32_t id = first().id;
        app.project.cabinets.front().placement.position.y = c.start_y;
        ASSERT_TRUE(start_item_drag(app, id, std::nullopt));
        app.view2d->zoom = 0.5f;
        // 1000 points down at 0.5 points per mm: 2000 mm.
        drag_item(app, c.view, {}, {0, 1000}, c.snap);
        EXPECT_EQ(first().placement.position.y, c.y) << c.start_y << (c.snap ? " snapping" : " free");
        app.view2d->drag.reset();
    }
}

TEST_F(View2dApp, ArrowsMoveTheSelectionOnlyWithoutASelectedPart) {
    const std::uint32_t id = first().id;
    const V3 start = first().placement.position;
    app.selection = id;
    nudge_selection(app, PlanView::Front, false, true, false, false, true);
    EXPECT_EQ(first().placement.position.x, start.x + 10);
    app.selected_parts.insert("a part");
    nudge_selection(app, PlanView::Front, false, true, false, false, false);
    EXPECT_EQ(first().placement.position.x, start.x + 10);
}

// A finishing part that the generation keeps in step with the cabinets is
// not nudged: the refresh after the change would put it back. Once the
// finishes are off the part is the user's to move.
TEST_F(View2dApp, ArrowsLeaveAFinishingPartThatFollowsTheCabinets) {
    const std::optional<std::uint32_t> part = kitchen_with_a_finishing_part();
    ASSERT_TRUE(part);
    const std::uint32_t item = *part;
    app.selection = item;
    const Project before = app.project;
    nudge_selection(app, PlanView::Top, false, true, true, false, false);
    EXPECT_EQ(app.project, before);
    EXPECT_EQ(app.status_line,
              "Les finitions suivent les meubles : une retouche à la main est remplacée au prochain recalcul.");

    app.project.finitions.actif = false;
    const V3 start = *movable_position(app, item);
    nudge_selection(app, PlanView::Top, false, true, false, false, false);
    EXPECT_EQ(*movable_position(app, item), (V3{start.x + 1, start.y, start.z}));
}

// The same part dragged followed the pointer, then the refresh put it back.
// The press selects it and gives the reason; no drag starts, so the frames
// that follow pan the view as over a plinth.
TEST_F(View2dApp, ADragLeavesAFinishingPartThatFollowsTheCabinets) {
    const std::optional<std::uint32_t> part = kitchen_with_a_finishing_part();
    ASSERT_TRUE(part);
    const std::uint32_t item = *part;
    app.selection = first().id;
    app.view2d->zoom = 0.5f;
    const Project before = app.project;
    EXPECT_FALSE(start_item_drag(app, item, std::nullopt));
    EXPECT_FALSE(app.view2d->drag);
    EXPECT_EQ(app.selection, item);
    EXPECT_EQ(app.status_line,
              "Les finitions suivent les meubles : une retouche à la main est remplacée au prochain recalcul.");
    drag_item(app, PlanView::Top, {}, {20, 0}, false);
    EXPECT_EQ(app.project, before);

    app.project.finitions.actif = false;
    const V3 start = *movable_position(app, item);
    ASSERT_TRUE(start_item_drag(app, item, std::nullopt));
    drag_item(app, PlanView::Top, {}, {20, 0}, false);
    // 20 points at 0.5 points per mm: 40 mm, to the whole mm.
    EXPECT_EQ(*movable_position(app, item), (V3{std::round(start.x + 40), std::round(start.y), std::round(start.z)}));
}

TEST_F(View2dApp, ClicksSelectPartsAndCtrlAdds) {
    click_select(app, std::pair<std::uint32_t, std::string>{3, "3/a"}, false);
    click_select(app, std::pair<std::uint32_t, std::string>{4, "4/b"}, true);
    EXPECT_EQ(app.selection, 4u);
    EXPECT_EQ(app.selected_parts, (std::set<std::string>{"3/a", "4/b"}));
    click_select(app, std::nullopt, true);  // Ctrl on empty canvas keeps everything
    EXPECT_EQ(app.selection, 4u);
    click_select(app, std::pair<std::uint32_t, std::string>{4, "4/c"}, false);
    EXPECT_EQ(app.selected_parts, (std::set<std::string>{"4/c"}));
    click_select(app, std::nullopt, false);
    EXPECT_FALSE(app.selection);
    EXPECT_TRUE(app.selected_parts.empty());
}

// A click or a drag start selects the item alone: a selection of every
// cabinet ends there, and does not come back when its first is taken again.
TEST_F(View2dApp, AClickOrADragEndsASelectionOfEveryCabinet) {
    const std::uint32_t id = first().id;
    const auto select_all = [&] {
        app.multi_selection.clear();
        for (const Cabinet& cabinet : app.project.cabinets) app.multi_selection.push_back(cabinet.id);
        app.selection = id;
        ASSERT_GT(selected_cabinet_ids(app).size(), 1u);
    };
    select_all();
    click_select(app, std::nullopt, false);
    ASSERT_TRUE(start_item_drag(app, id, std::nullopt));
    EXPECT_EQ(selected_cabinet_ids(app), std::vector<std::uint32_t>{id});
    app.view2d->drag.reset();
    select_all();
    ASSERT_TRUE(start_item_drag(app, id, std::nullopt));
    EXPECT_EQ(selected_cabinet_ids(app), std::vector<std::uint32_t>{id});
    app.view2d->drag.reset();
    select_all();
    click_select(app, std::pair<std::uint32_t, std::string>{id, "a part"}, false);
    app.selected_parts.clear();
    EXPECT_EQ(selected_cabinet_ids(app), std::vector<std::uint32_t>{id});
}

TEST_F(View2dApp, HoverLabelNamesTheBuiltPart) {
    const BuiltPart& part = app.builds.front().parts.front();
    EXPECT_EQ(hover_label(app, part.id),
              part.label + " — " + format_number(part.length) + " × " + format_number(part.width));
    EXPECT_FALSE(hover_label(app, "no/such/part"));
}

TEST(View2dLabels, PlacementRulesOfOneLine) {
    const ScreenTransform t = unit_transform(false);
    std::vector<std::array<float, 4>> placed;
    DimensionLine line;
    line.start = {0, 0, 0};
    line.end = {200, 0, 0};
    line.offset_dir = {0, -1, 0};
    // Ends closer than 2 points: nothing drawn, nothing reserved.
    DimensionLine dot = line;
    dot.end = {1, 0, 0};
    EXPECT_FALSE(layout_dimension(dot, PlanView::Front, t, {20, 10}, placed));
    EXPECT_TRUE(placed.empty());
    // Rows 0, 1 and 2 lie 30, 56 and 82 points off (below: +y on screen).
    for (const auto& [row, distance] : std::map<int, float>{{0, 30}, {1, 56}, {2, 82}}) {
        line.row = static_cast<std::uint8_t>(row);
        std::vector<std::array<float, 4>> own;
        const auto laid = layout_dimension(line, PlanView::Front, t, {20, 10}, own);
        ASSERT_TRUE(laid);
        EXPECT_FLOAT_EQ(laid->b0.y, distance);
        EXPECT_FLOAT_EQ(laid->centre.x, 100);  // centred on the line
    }
    line.row = 0;
    // A label wider than the line less 8 goes past its end.
    auto narrow = layout_dimension(line, PlanView::Front, t, {195, 10}, placed);
    ASSERT_TRUE(narrow);
    EXPECT_FLOAT_EQ(narrow->centre.x, 200 + 195.0f / 2 + 3 + 8);
    // The same line again: its end is taken, the label goes before the start.
    auto second = layout_dimension(line, PlanView::Front, t, {195, 10}, placed);
    EXPECT_FLOAT_EQ(second->centre.x, -(195.0f / 2 + 3 + 8));
    // All taken: the first candidate anyway.
    auto third = layout_dimension(line, PlanView::Front, t, {195, 10}, placed);
    EXPECT_FLOAT_EQ(third->centre.x, narrow->centre.x);
    EXPECT_EQ(placed.size(), 3u);
}

TEST(View2dLabels, LabelsNeverTurnBeyondAQuarter) {
    const ScreenTransform t = unit_transform(true);
    const struct {
        Vec3f start, end;
        float angle;
    } cases[] = {
        {{0, 0, 100}, {0, 0, 0}, -std::numbers::pi_v<float> / 2},  // bottom to top: reads upwards
        {{0, 0, 0}, {0, 0, 100}, std::numbers::pi_v<float> / 2},   // top to bottom: kept
        {{100, 0, 0}, {0, 0, 0}, 0},                               // right to left: level
    };
    for (const auto& c : cases) {
        DimensionLine line;
        line.start = c.start;
        line.end = c.end;
        std::vector<std::array<float, 4>> placed;
        const auto laid = layout_dimension(line, PlanView::Top, t, {20, 10}, placed);
        ASSERT_TRUE(laid);
        EXPECT_NEAR(std::remainder(laid->angle - c.angle, 2 * std::numbers::pi_v<float>), 0, 1e-5);
    }
}

// The demo kitchen's overall dimensions in each view, laid out on a canvas
// of the usual size: no two labels overlap, and the widths of the cabinets
// standing side by side add up to the run they make.
TEST_F(View2dApp, DemoKitchenLabelsDoNotOverlapAndWidthsAddUp) {
    std::vector<std::uint32_t> ids;
    for (const Cabinet& cabinet : app.project.cabinets) ids.push_back(cabinet.id);
    for (const PlanView view : {PlanView::Front, PlanView::Top, PlanView::Left}) {
        const auto plan = cached_plan(app.view2d->cache, app.view.scene, app.view.scene_generation, view);
        const auto lines = cached_dimension_lines(app.view2d->cache, app.view.scene, app.view.scene_generation, view,
                                                  std::nullopt, ids);
        View2dState state;
        state.zoom = fit_zoom(1100, 700, plan->bounds, view_margin(true, lines.get()));
        const ScreenTransform t = screen_transform({550, 350}, state, plan->bounds, view);
        std::vector<std::array<float, 4>> placed;
        for (const auto& list : *lines) {
            for (const DimensionLine& line : list) {
                // About the width the toolkit gives 11.5-point digits.
                (void)layout_dimension(line, view, t, {7.0f * static_cast<float>(line.label.size()), 14}, placed);
            }
        }
        ASSERT_FALSE(placed.empty());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                const auto& a = placed[i];
                const auto& b = placed[j];
                const bool overlap = a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
                EXPECT_FALSE(overlap) << "view " << static_cast<int>(view) << " labels " << i << " and " << j;
            }
        }
    }
    // Front view: every width below the drawing reads its own length, and
    // the lines of one row never overlap.
    const auto lines = cached_dimension_lines(app.view2d->cache, app.view.scene, app.view.scene_generation,
                                              PlanView::Front, std::nullopt, ids);
    std::map<int, std::vector<std::pair<float, float>>> rows;
    for (const DimensionLine& line : (*lines)[0]) {
        if (std::abs(line.start.y - line.end.y) > 0.01f || line.offset_dir.y >= 0) continue;
        EXPECT_EQ(line.label, format_number(round_to_dim_step(line.end.x - line.start.x)));
        rows[line.row].emplace_back(line.start.x, line.end.x);
    }
    ASSERT_FALSE(rows[0].empty());
    for (auto& [row, spans] : rows) {
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_GE(spans[i].first, spans[i - 1].second - 0.5f) << row;
    }
}

}  // namespace view2d_state_test
}  // namespace vq
