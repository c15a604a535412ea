// One view of cabinets drawn in a rectangle: the fitting and the direction
// of each view, fronts as outlines, mark discs and dimension lines.

#include "export/documents/plan_drawing.h"

#include <gtest/gtest.h>

#include "export/pdf/content_runs.h"
#include "model/built_part.h"

namespace vq {
namespace plan_drawing_test {

constexpr double page_height = 600;

PlanItem item(std::string name, float min_h, float max_h, float min_v, float max_v,
              PartRole kind = PartRole::LeftSide) {
    PlanItem part;
    part.name = std::move(name);
    part.color = {0.5f, 0.5f, 0.5f, 1};
    part.min_h = min_h;
    part.max_h = max_h;
    part.min_v = min_v;
    part.max_v = max_v;
    part.part_kind = static_cast<std::uint8_t>(kind);
    return part;
}

// Bounds 0..1000 across and 0..500 up in a 572 × 578 rectangle at (0, 0):
// usable 500 × 500, scale 0.5 pt/mm, origin (52, 10).
PlanViewItems drawing_of(std::vector<PlanItem> items) {
    PlanViewItems drawing;
    drawing.items = std::move(items);
    drawing.bounds = {0, 1000, 0, 500};
    return drawing;
}

pdf::PdfPage draw(const PlanViewItems& drawing, PlanView view, std::span<const PlanDimension> dims,
                  const PartMarks* marks, pdf::PdfRect rect = {0, 0, 572, 578}) {
    pdf::PdfPage page;
    page.width = 600;
    page.height = page_height;
    draw_plan_view(page, rect, drawing, view, dims, marks);
    return page;
}

// The page position of the mark text's anchor, y downwards.
std::vector<std::pair<double, double>> mark_centres(const pdf::PdfPage& page, std::string_view text) {
    std::vector<std::pair<double, double>> centres;
    for (const content_runs::TextRun& run : content_runs::runs_of(page.content, text)) {
        const double width = pdf::text_width(pdf::PdfFont::Bold, 7, text);
        centres.emplace_back(run.x + width / 2, page_height - run.y - 2.5);
    }
    return centres;
}

TEST(DrawPlanView, TopViewRunsDownTheOthersUp) {
    const PartMarks marks{{"p", 5}};
    // The part spans 400..600 across and 0..100 on the vertical axis.
    const PlanViewItems drawing = drawing_of({item("p", 400, 600, 0, 100)});
    struct Case {
        PlanView view;
        double centre_y;
    };
    for (const Case& c : {Case{PlanView::Front, 235}, Case{PlanView::Left, 235}, Case{PlanView::Top, 35}}) {
        const pdf::PdfPage page = draw(drawing, c.view, {}, &marks);
        const auto centres = mark_centres(page, "5");
        ASSERT_EQ(centres.size(), 1u);
        EXPECT_NEAR(centres[0].first, 302, 0.01);
        EXPECT_NEAR(centres[0].second, c.centre_y, 0.01);
    }
}

TEST(DrawPlanView, FrontsAreOutlinesAndOtherPartsPaleFills) {
    const pdf::PdfPage door = draw(drawing_of({item("d", 0, 1000, 0, 500, PartRole::Door)}), PlanView::Front, {}, nullptr);
    EXPECT_NE(door.content.find("0.5 w "), std::string::npos);
    EXPECT_NE(door.content.find("h S\n"), std::string::npos);
    EXPECT_EQ(door.content.find(" rg "), std::string::npos);
    const pdf::PdfPage side = draw(drawing_of({item("s", 0, 1000, 0, 500)}), PlanView::Front, {}, nullptr);
    // 0.45 × 0.5 + 0.55 = 0.775 on each channel, outlined 0.7 pt.
    EXPECT_NE(side.content.find("0.775 0.775 0.775 rg 0.150 0.150 0.150 RG 0.7 w "), std::string::npos);
    EXPECT_NE(side.content.find("h B\n"), std::string::npos);
}

TEST(DrawPlanView, MarksGoOncePerTextOnPartsLargeEnough) {
    // Two parts of one mark, the first too thin (8 pt): the second carries it.
    // A part of 9 pt never gets its disc.
    const PartMarks marks{{"thin", 3}, {"wide", 3}, {"small", 4}};
    const PlanViewItems drawing =
        drawing_of({item("thin", 0, 16, 0, 500), item("wide", 100, 300, 0, 500), item("small", 500, 518, 0, 18)});
    const pdf::PdfPage page = draw(drawing, PlanView::Front, {}, &marks);
    const auto threes = mark_centres(page, "3");
    ASSERT_EQ(threes.size(), 1u);
    EXPECT_NEAR(threes[0].first, 52 + 100, 0.01);
    EXPECT_TRUE(mark_centres(page, "4").empty());
    // Without marks no disc at all.
    EXPECT_TRUE(content_runs::text_runs(draw(drawing, PlanView::Front, {}, nullptr).content).empty());
}

TEST(DrawPlanView, DiscsMoveClearOfEachOtherOrAreDropped) {
    // Two overlapping parts 200 pt tall and 20 pt wide: the second disc moves
    // down a step (2.2 × 6 = 13.2 pt) to keep clear of the first.
    const PartMarks marks{{"a", 1}, {"b", 2}, {"c", 7}};
    const PlanViewItems tall = drawing_of({item("a", 500, 540, 0, 400), item("b", 500, 540, 0, 400)});
    const pdf::PdfPage page = draw(tall, PlanView::Front, {}, &marks);
    const auto one = mark_centres(page, "1");
    const auto two = mark_centres(page, "2");
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_NEAR(one[0].second, 10 + 150, 0.01);
    EXPECT_NEAR(two[0].second, 10 + 150 - 13.2, 0.01);
    // Parts just wide enough for one disc: the second finds no place.
    const PlanViewItems tight = drawing_of({item("a", 500, 530, 0, 30), item("c", 500, 530, 0, 30)});
    const pdf::PdfPage crowded = draw(tight, PlanView::Front, {}, &marks);
    EXPECT_EQ(mark_centres(crowded, "1").size(), 1u);
    EXPECT_TRUE(mark_centres(crowded, "7").empty());
}

TEST(DrawPlanView, DimensionLinesStandAtTheirLevels) {
    const std::vector<PlanDimension> dims{
        {"1000", 0, 1000, 0, true, 0},
        {"500", 0, 500, 0, false, 2},
    };
    const pdf::PdfPage page = draw(drawing_of({}), PlanView::Front, dims, nullptr);
    const auto across = content_runs::runs_of(page.content, "1000");
    ASSERT_EQ(across.size(), 1u);
    // Below the drawing: 10 + 250 + 14, the text 8 pt lower, centred on 302.
    EXPECT_NEAR(page_height - across[0].y, 10 + 250 + 14 + 8, 0.01);
    EXPECT_NEAR(across[0].x + pdf::text_width(pdf::PdfFont::Regular, 7, "1000") / 2, 302, 0.01);
    EXPECT_FALSE(across[0].vertical);
    const auto up = content_runs::runs_of(page.content, "500");
    ASSERT_EQ(up.size(), 1u);
    EXPECT_TRUE(up[0].vertical);
    // Level 2: 42 pt left of the drawing, the baseline 2 pt further out.
    EXPECT_NEAR(up[0].x, 52 - 42 - 2, 0.01);
}

TEST(DrawPlanView, DegenerateDrawingsKeepAFiniteScale) {
    // A zero-width drawing counts as 1 mm across; a rectangle with no usable
    // area draws at 0.001 pt per mm near its origin.
    PlanViewItems flat = drawing_of({item("s", 10, 10, 0, 500)});
    flat.bounds = {10, 10, 0, 500};
    const std::vector<PlanDimension> dims{{"0", 10, 10, 0, true, 0}};
    struct Case {
        pdf::PdfRect rect;
        double text_x;  // centre of the value: the origin across
        double text_y;  // below the drawing: 10 + 500 × scale + 14 + 8
    };
    for (const Case& c : {Case{{0, 0, 572, 578}, 52 + 499.0 / 2, 10 + 500 + 22},
                          Case{{0, 0, 20, 20}, 52 + (-52 - 0.001) / 2, 10 + 0.5 + 22}}) {
        const pdf::PdfPage page = draw(flat, PlanView::Front, dims, nullptr, c.rect);
        const auto value = content_runs::runs_of(page.content, "0");
        ASSERT_EQ(value.size(), 1u);
        EXPECT_NEAR(value[0].x + pdf::text_width(pdf::PdfFont::Regular, 7, "0") / 2, c.text_x, 0.01);
        EXPECT_NEAR(page_height - value[0].y, c.text_y, 0.01);
    }
}

}  // namespace plan_drawing_test
}  // namespace vq
