// Dimension chains of plans and elevations, down to an example kitchen whose
// chains add up to its cabinets and its room.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "room/project_build.h"
#include "examples/builtin_examples.h"
#include "format/display_steps.h"
#include "format/number.h"
#include "render/plans/dimensions.h"
#include "render/scene/cabinet_meshes.h"

namespace vq {
namespace dimensions_test {

PlanItem panel(std::uint8_t kind, float min_h, float max_h, float min_v, float max_v, std::uint32_t id = 5) {
    PlanItem item;
    item.item_id = id;
    item.part_kind = kind;
    item.min_h = min_h;
    item.max_h = max_h;
    item.min_v = min_v;
    item.max_v = max_v;
    return item;
}

// A 600 × 720 carcass seen from the front, `lift` above the floor.
std::vector<PlanItem> carcass(float lift = 0) {
    // The 18 mm panels leave 582 − 18 = 564 clear across and 702 − 18 = 684 clear upwards. Kind 4
    // fills the whole inside and must not change either figure. `lift` moves the v limits and
    // leaves the h limits alone.
    return {panel(2, 0, 18, lift, lift + 720), panel(3, 582, 600, lift, lift + 720), panel(0, 18, 582, lift + 702, lift + 720),
            panel(1, 18, 582, lift, lift + 18), panel(4, 18, 582, lift, lift + 720)};
}

struct Line {
    std::string text;
    float from, to, base;
    bool horizontal;
    // 0 for clear openings and for the height of the underside above the floor, 1 for the overall
    // size, 2 for the height of the top above the floor.
    int level;
    bool operator==(const Line&) const = default;
};

// Keeps the order of the result, so the tests also fix it: across before up, openings before the
// overall size.
std::vector<Line> lines(const std::vector<PlanDimension>& dims) {
    std::vector<Line> out;
    for (const PlanDimension& d : dims) out.push_back({d.text, d.from, d.to, d.base, d.horizontal, d.level});
    return out;
}

TEST(ElementDimensions, FrontViewOfACarcass) {
    EXPECT_TRUE(element_dimensions(carcass(), 6, PlanView::Front, 1).empty());
    const std::vector<Line> expected = {
        {"564", 18, 582, 0, true, 0},
        {"600", 0, 600, 0, true, 1},
        {"684", 18, 702, 0, false, 0},
        {"720", 0, 720, 0, false, 1},
    };
    EXPECT_EQ(lines(element_dimensions(carcass(), 5, PlanView::Front, 1)), expected);
}

TEST(ElementDimensions, HungCabinetAddsItsHeightsFromTheFloor) {
    // Two lines follow the four that a standing carcass has: from the floor to the underside at
    // 1400, and to the top at 1400 + 720 = 2120.
    const std::vector<Line> got = lines(element_dimensions(carcass(1400), 5, PlanView::Front, 1));
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[4], (Line{format_number(1400), 0, 1400, 0, false, 0}));
    EXPECT_EQ(got[5], (Line{format_number(2120), 0, 2120, 0, false, 2}));
}

TEST(ElementDimensions, TopAndLeftViews) {
    // Seen from above: sides across h, the whole depth along v, the front edge at v 560.
    const std::vector<PlanItem> top = {panel(2, 0, 18, 0, 560), panel(3, 582, 600, 0, 560),
                                       panel(0, 18, 582, 0, 560)};
    // Lines across sit at the front edge, v 560, and the depth line at h 0. The depth gets its
    // overall line alone, without openings.
    const std::vector<Line> expected_top = {
        {"564", 18, 582, 560, true, 0},
        {"600", 0, 600, 560, true, 1},
        {"560", 0, 560, 0, false, 1},
    };
    EXPECT_EQ(lines(element_dimensions(top, 5, PlanView::Top, 1)), expected_top);
    // From the left, h runs along the depth; no opening across it.
    const std::vector<PlanItem> left = {panel(2, 0, 560, 1400, 2120), panel(0, 0, 560, 2102, 2120),
                                        panel(1, 0, 560, 1400, 1418)};
    const std::vector<Line> got = lines(element_dimensions(left, 5, PlanView::Left, 1));
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], (Line{"560", 0, 560, 1400, true, 1}));
    EXPECT_EQ(got[1], (Line{"684", 1418, 2102, 0, false, 0}));
    EXPECT_EQ(got[4].level, 2);
}

TEST(ElementDimensions, WhichPanelsMakeOpenings) {
    std::vector<PlanItem> items = carcass();
    items.push_back(panel(7, 291, 309, 18, 702));  // fixed upright
    items.push_back(panel(6, 18, 582, 300, 318));  // mobile shelf: no opening
    std::vector<Line> got = lines(element_dimensions(items, 5, PlanView::Front, 1));
    // Two openings and the overall width across, then one opening and the overall height up. The
    // upright leaves 291 − 18 = 273 and 582 − 309 = 273; the mobile shelf leaves 684 whole.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], (Line{"273", 18, 291, 0, true, 0}));
    EXPECT_EQ(got[1], (Line{"273", 309, 582, 0, true, 0}));
    EXPECT_EQ(got[3].text, "684");
    items.push_back(panel(5, 18, 582, 400, 418));  // fixed shelf
    got = lines(element_dimensions(items, 5, PlanView::Front, 1));
    EXPECT_EQ(got[3], (Line{"382", 18, 400, 0, false, 0}));
    EXPECT_EQ(got[4], (Line{"284", 418, 702, 0, false, 0}));
}

TEST(ClearOpenings, CoincidentPanelsAndSmallGaps) {
    const std::vector<DimensionRow> rows = {{2, 0, 18}, {3, 0.3f, 18.3f}, {3, 100, 118}, {2, 118.5f, 130}};
    // With `true` the limits along h are read; v is left out of these rows. The opening starts at
    // 18, the end of the first panel, not at the 18.3 of the one that coincides with it.
    const std::vector<std::pair<float, float>> openings = clear_openings(rows, is_vertical_panel, true);
    // The first two count once; the 0.5 gap between the last two is not an opening.
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0], (std::pair<float, float>{18, 100}));
    EXPECT_TRUE(clear_openings({rows.data(), 1}, is_vertical_panel, true).empty());
}

TEST(RoundToDimStep, StepsAndSigns) {
    struct Case {
        double length, step, expected;
    };
    // The result is the nearest whole number of steps: 563.74 / 0.5 = 1127.48 gives 1127 steps, so
    // 563.5. Halves go away from zero: −2.25 is −4.5 steps and becomes −5, so −2.5.
    const Case cases[] = {
        {563.74, 0.5, 563.5}, {563.76, 0.5, 564}, {563.74, 0.1, 563.7}, {563.75, 1, 564},
        {-2.25, 0.5, -2.5},   {0.2, 1, 0},        {-0.2, 1, 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(round_to_dim_step(c.length, c.step), c.expected) << c.length;
    // The table can't see this, as 0 and −0 compare equal. A negative zero could be written with
    // its sign.
    EXPECT_FALSE(std::signbit(round_to_dim_step(-0.2, 1)));
    const std::vector<PlanItem> flat = {panel(2, 5, 5, 0, 10)};
    EXPECT_EQ(element_dimensions(flat, 5, PlanView::Front, 1)[0].text, "0");
}

TEST(DimStep, ProcessWideStepOfTheSettings) {
    // Holds as long as no earlier test in the process left another step behind; the end of this
    // test puts 0.5 back for the same reason.
    EXPECT_EQ(dim_step(), 0.5);
    EXPECT_FALSE(set_dim_step(0.2));
    EXPECT_EQ(set_dim_step(0.2).error().args, std::vector<std::string>{format_number(0.2)});
    ASSERT_TRUE(set_dim_step(0.1));
    const std::vector<PlanItem> one = {panel(2, 0, 563.74f, 0, 10)};
    // Without a step argument the process-wide one applies: 563.74 reads 563.7 at 0.1 and 564 at
    // 1.
    EXPECT_EQ(element_dimensions(one, 5, PlanView::Front)[0].text, format_number(563.7));
    // The step the settings apply is the one the plans read.
    set_dimension_step(DimStep::OneMm);
    EXPECT_EQ(dim_step(), 1.0);
    EXPECT_EQ(element_dimensions(one, 5, PlanView::Front)[0].text, format_number(564));
    ASSERT_TRUE(set_dim_step(0.5));
    EXPECT_EQ(dimension_step(), DimStep::HalfMm);
}

// Each element's chains in one direction: the panels and the openings between
// them run without gap from one end to the other.
void expect_chain_adds_up(const std::vector<PlanItem>& items, std::uint32_t id, PlanView view, bool horizontal) {
    std::vector<DimensionRow> rows;
    for (const PlanItem& item : items) {
        if (item.item_id == id) rows.push_back({item.part_kind, item.min_h, item.max_h, item.min_v, item.max_v});
    }
    // Widths are bounded by upright panels and read along h, heights by lying panels and read
    // along v.
    const auto test = horizontal ? is_vertical_panel : is_horizontal_panel;
    std::vector<std::pair<float, float>> panels;
    for (const DimensionRow& r : rows) {
        if (test(r.part_kind)) panels.emplace_back(horizontal ? r.min_h : r.min_v, horizontal ? r.max_h : r.max_v);
    }
    // Merging looks at the last range only, so the panels have to come in order of their start.
    std::sort(panels.begin(), panels.end());
    std::vector<std::pair<float, float>> merged;
    for (const auto& p : panels) {
        // Gaps up to 0.5 are closed, as clear_openings doesn't count them. The larger end is kept
        // because a panel can lie inside the one before: 0 to 100 followed by 18 to 50 stays 0 to
        // 100.
        if (!merged.empty() && p.first <= merged.back().second + 0.5f) {
            merged.back().second = std::max(merged.back().second, p.second);
        } else {
            merged.push_back(p);
        }
    }
    const std::vector<PlanDimension> dims = element_dimensions(items, id, view, 0.1);
    double openings = 0, overall = 0;
    for (const PlanDimension& d : dims) {
        if (d.horizontal != horizontal || d.level == 2) continue;
        if (d.level == 1) overall = d.to - d.from;
        // A level 0 line that starts at 0 is the floor distance of a raised element, such as 0 to
        // 1400, and not an opening. Openings start behind a panel.
        if (d.level == 0 && d.from != 0) openings += d.to - d.from;
    }
    double covered = 0;
    for (const auto& p : merged) covered += p.second - p.first;
    EXPECT_NEAR(openings + covered, overall, 0.01) << "element " << id << (horizontal ? " across" : " up");
}

TEST(ElementDimensions, ExampleKitchenPlanAndElevationAddUp) {
    const Project project = build_example_project(ExampleProject::KitchenInRoom);
    ASSERT_TRUE(project.room);
    SceneOptions options;
    options.show_room = options.show_decor = false;
    const SceneMeshes scene = build_cabinet_meshes(project, build_item_parts(project), options);
    const PlanViewItems front = plan_view_items(scene.items, PlanView::Front);
    const PlanViewItems top = plan_view_items(scene.items, PlanView::Top);

    // Elevation: every cabinet's overall size and heights from the floor.
    for (const Cabinet& cabinet : project.cabinets) {
        const std::vector<PlanDimension> dims = element_dimensions(front.items, cabinet.id, PlanView::Front, 0.5);
        // Keyed by direction and level. Level 0 stays out because several openings would share one
        // key. The pointers refer into `dims`, which outlives the map.
        std::map<std::pair<bool, int>, const PlanDimension*> overall;
        for (const PlanDimension& d : dims) {
            if (d.level > 0) overall[{d.horizontal, d.level}] = &d;
        }
        ASSERT_TRUE(overall.contains({true, 1})) << cabinet.name;
        EXPECT_EQ(overall.at({true, 1})->text, format_number(cabinet.width)) << cabinet.name;
        // Above the floor (plinth or hanging height) plus the height of its
        // parts is its top, where the cabinet's own height ends.
        ASSERT_TRUE(overall.contains({false, 2})) << cabinet.name;
        const PlanDimension& height = *overall.at({false, 1});
        const PlanDimension& total = *overall.at({false, 2});
        EXPECT_FLOAT_EQ(height.from + (height.to - height.from), total.to);
        EXPECT_EQ(total.text, format_number(cabinet.placement.position.y + cabinet.height)) << cabinet.name;
        expect_chain_adds_up(front.items, cabinet.id, PlanView::Front, true);
        expect_chain_adds_up(front.items, cabinet.id, PlanView::Front, false);
    }

    // Plan: the back wall's row, cabinets and end panel, runs from wall to
    // wall, each element's overall width following on the last.
    std::vector<std::pair<float, float>> row;
    double sum = 0;
    std::map<std::uint32_t, bool> seen;
    for (const PlanItem& item : top.items) {
        // An element can have several items, but its dimensions cover them together, so the first
        // item handles the whole element. Looking up an unknown id enters it as false.
        if (seen[item.item_id] || item.item_id >= 3000000 || item.item_id == 1000001) continue;
        seen[item.item_id] = true;
        const std::vector<PlanDimension> dims = element_dimensions(top.items, item.item_id, PlanView::Top, 0.5);
        const PlanDimension& width = *std::find_if(dims.begin(), dims.end(),
                                                   [](const PlanDimension& d) { return d.horizontal && d.level == 1; });
        // From above there are no heights from the floor, so the overall depth is the last line.
        const PlanDimension& depth = dims.back();
        // Standing in the back row (z within 600 mm of the wall), below the worktop.
        const auto in_front = std::find_if(front.items.begin(), front.items.end(),
                                           [&](const PlanItem& f) { return f.item_id == item.item_id; });
        // The plan holds no heights, so the element's first item in the elevation is looked up and
        // its lower limit tested. A cabinet hung at 1400 drops out.
        const bool low = in_front != front.items.end() && in_front->min_v < 860;
        if (!(depth.to <= 600 && low)) continue;
        row.emplace_back(width.from, width.to);
        // Rounded one by one to the step of the plan's texts, so the final comparison is about the
        // printed figures adding up.
        sum += round_to_dim_step(width.to - width.from, 0.5);
    }
    // Items need not come in order along the wall; the neighbour check below needs them sorted by
    // left end.
    std::sort(row.begin(), row.end());
    ASSERT_GE(row.size(), 6u);
    EXPECT_NEAR(row.front().first, 0, 0.01);
    EXPECT_NEAR(row.back().second, project.room->width, 0.01);
    for (std::size_t i = 1; i < row.size(); ++i) EXPECT_NEAR(row[i].first, row[i - 1].second, 0.01) << i;
    // Multiples of 0.5 are exact in binary, so the sum carries no rounding error.
    EXPECT_DOUBLE_EQ(sum, project.room->width);
}

}  // namespace dimensions_test
}  // namespace vq
