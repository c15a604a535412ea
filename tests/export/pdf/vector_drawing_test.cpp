/*
 * Checks drawing by building lists of DrawItem, either by hand or through push_dimension and
 * push_bubble, and looking at what comes out. The page tests compare the content stream byte for
 * byte, while the dimension and bubble tests read the shapes back by index, so the order in which
 * items are pushed is part of what they fix. Hit geometry is tested apart, from hover markers to
 * the point or segment a pointer is matched against.
 */
#include "export/pdf/vector_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vq::pdf {

namespace vector_drawing_test {

// The page is 100 pt high and PDF counts y from the bottom, so an item at y = 0 moved by dy = 5 is
// written at 100 − 5 = 95.
std::string render(const std::vector<DrawItem>& items, double dx = 0, double dy = 0) {
    PdfPage page{{}, {}, 595.28, 100};
    page_draw_items(items, page, dx, dy);
    return page.content;
}

// Both at() and std::get throw on a wrong index or another shape, so a changed item order fails
// the test instead of reading garbage. The reference points into the vector and lasts only until
// the next push.
const DrawItem::Line& line_at(const std::vector<DrawItem>& items, std::size_t i) {
    return std::get<DrawItem::Line>(items.at(i).shape);
}

const DrawItem::Text& text_at(const std::vector<DrawItem>& items, std::size_t i) {
    return std::get<DrawItem::Text>(items.at(i).shape);
}

// The ends are compared in order, so a line drawn the other way round fails, as does one that is
// not Thin.
void expect_line(const DrawItem::Line& line, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(line.x1, x1, 1e-9);
    EXPECT_NEAR(line.y1, y1, 1e-9);
    EXPECT_NEAR(line.x2, x2, 1e-9);
    EXPECT_NEAR(line.y2, y2, 1e-9);
    EXPECT_EQ(line.style, LineStyle::Thin);
}

// The tip of an arrowhead and the direction from its base centre to the tip.
std::pair<Point2, Point2> arrow(const std::vector<DrawItem>& items, std::size_t i) {
    // Point 0 must be the tip and points 1 and 2 the corners of the base.
    const auto& poly = std::get<DrawItem::Polyline>(items.at(i).shape);
    const Point2 tip = poly.points.at(0);
    const Point2 base{(poly.points[1].x + poly.points[2].x) / 2, (poly.points[1].y + poly.points[2].y) / 2};
    // A head is 4.5 pt long, so dividing by 4.5 gives a unit vector: a tip at x = 0 with its base
    // centre at 4.5 gives −1.
    return {tip, {(tip.x - base.x) / 4.5, (tip.y - base.y) / 4.5}};
}

}  // namespace vector_drawing_test

TEST(PageDrawItems, StrokedItemsSetTheirDashAndLeaveItSolid) {
    const Rgb black{0, 0, 0};
    struct Case {
        DrawItem item;
        const char* content;
    };
    // Bold "A" at 10 pt is 7.22 pt wide, so centring on x = 5 starts it at 5 − 3.61 = 1.39. Turned
    // upright, the same half width comes off y instead: 85 − 3.61 = 81.39. Empty text writes
    // nothing, not even the dash reset.
    const Case cases[] = {
        {{DrawItem::Line{0, 0, 10, 0, black, LineStyle::Solid}},
         "[] 0 d\n0.000 0.000 0.000 RG 1 w 5 95 m 15 95 l S\n[] 0 d\n"},
        {{DrawItem::Line{0, 0, 10, 0, black, LineStyle::Dashed}},
         "[3 1.6] 0 d\n0.000 0.000 0.000 RG 0.45 w 5 95 m 15 95 l S\n[] 0 d\n"},
        {{DrawItem::Line{0, 0, 10, 0, black, LineStyle::AltDashDot}},
         "[9 1.6 1.2 1.6] 0 d\n0.000 0.000 0.000 RG 0.45 w 5 95 m 15 95 l S\n[] 0 d\n"},
        {{DrawItem::Line{0, 0, 10, 0, black, LineStyle::Heavy}},
         "[] 0 d\n0.000 0.000 0.000 RG 2.6 w 5 95 m 15 95 l S\n[] 0 d\n"},
        {{DrawItem::Polyline{{{0, 0}, {10, 0}, {10, 10}}, Rgb{1, 0, 0}, black, true, no_outline}},
         "1.000 0.000 0.000 rg 5 95 m 15 95 l 15 85 l h f\n[] 0 d\n"},
        {{DrawItem::Polyline{{{0, 0}, {10, 0}}, std::nullopt, black, false, style_byte(LineStyle::LongDashDot)}},
         "[10 2 2 2] 0 d\n0.000 0.000 0.000 RG 1.1 w 5 95 m 15 95 l S\n[] 0 d\n"},
        // A style byte between the styles and "no outline" is solid and unstroked.
        {{DrawItem::Polyline{{{0, 0}, {10, 0}}, std::nullopt, black, false, 9}}, "[] 0 d\n5 95 m 15 95 l n\n[] 0 d\n"},
        {{DrawItem::Circle{Rgb{1, 1, 1}, 0, 0, 0, black, style_byte(LineStyle::Thin)}},
         "[] 0 d\n1.000 1.000 1.000 rg 0.000 0.000 0.000 RG 0.45 w 5 95 m 5 95 5 95 5 95 c 5 95 5 95 5 95 c 5 95 5 95 "
         "5 "
         "95 c 5 95 5 95 5 95 c h B\n[] 0 d\n"},
        {{DrawItem::Text{"", 0, 0, 8, black, PdfFont::Regular, false, TextAlign::Left}}, ""},
        {{DrawItem::Text{"A", 0, 10, 10, black, PdfFont::Bold, false, TextAlign::Centre}},
         "BT /F2 10 Tf 0.000 0.000 0.000 rg 1.39 85 Td (A) Tj ET\n"},
        {{DrawItem::Text{"A", 0, 10, 10, black, PdfFont::Bold, true, TextAlign::Centre}},
         "BT /F2 10 Tf 0.000 0.000 0.000 rg 0 1 -1 0 5 81.39 Tm (A) Tj ET\n"},
    };
    // Each item gets a fresh page, so no case can lean on the dash or colour left by the one
    // before.
    for (const Case& c : cases) EXPECT_EQ(vector_drawing_test::render({c.item}, 5, 5), c.content);
}

// The items come as two extension lines, the dimension line, two arrowheads and the text. With y
// growing downwards, an offset of 10 puts the line at −10; the extension lines start 1.5 off the
// segment and run 2 past it, to −12.
TEST(PushDimension, LongSegmentHasArrowsInsideAndTheValueAbove) {
    std::vector<DrawItem> items;
    push_dimension(items, 0, 0, 100, 0, 10, "2800", 8, PdfFont::Bold);
    ASSERT_EQ(items.size(), 6u);
    vector_drawing_test::expect_line(vector_drawing_test::line_at(items, 0), 0, -1.5, 0, -12);
    vector_drawing_test::expect_line(vector_drawing_test::line_at(items, 1), 100, -1.5, 100, -12);
    vector_drawing_test::expect_line(vector_drawing_test::line_at(items, 2), 0, -10, 100, -10);
    const auto [tip_a, dir_a] = vector_drawing_test::arrow(items, 3);
    const auto [tip_b, dir_b] = vector_drawing_test::arrow(items, 4);
    EXPECT_NEAR(tip_a.x, 0, 1e-9);
    EXPECT_NEAR(dir_a.x, -1, 1e-9);  // pointing away from the middle, at the extension line
    EXPECT_NEAR(tip_b.x, 100, 1e-9);
    EXPECT_NEAR(dir_b.x, 1, 1e-9);
    const auto& label = vector_drawing_test::text_at(items, 5);
    EXPECT_EQ(label.text, "2800");
    EXPECT_DOUBLE_EQ(label.x, 50);
    EXPECT_DOUBLE_EQ(label.y, -12);
    EXPECT_FALSE(label.vertical);
    EXPECT_EQ(label.align, TextAlign::Centre);
    EXPECT_EQ(label.font, PdfFont::Bold);
}

TEST(PushDimension, ShortSegmentTakesLeadersOutsideAndItsValueBeside) {
    std::vector<DrawItem> items;
    // Twenty pt of text: "MMMMM" in Bold at 4.8 pt (833 × 5 × 4.8 / 1000 = 19.992).
    push_dimension(items, 0, 0, 10, 0, 10, "MMMMM", 4.8, PdfFont::Bold);
    // Two leaders of 7 pt come in after the dimension line, which moves the arrowheads to 5 and 6
    // and the text to 7.
    ASSERT_EQ(items.size(), 8u);
    vector_drawing_test::expect_line(vector_drawing_test::line_at(items, 3), 0, -10, -7, -10);
    vector_drawing_test::expect_line(vector_drawing_test::line_at(items, 4), 10, -10, 17, -10);
    const auto [tip_a, dir_a] = vector_drawing_test::arrow(items, 5);
    const auto [tip_b, dir_b] = vector_drawing_test::arrow(items, 6);
    EXPECT_NEAR(dir_a.x, 1, 1e-9);  // pointing inwards
    EXPECT_NEAR(dir_b.x, -1, 1e-9);
    // The text starts 9 pt past the end, 2 beyond the leader, and x is its centre: 10 + 9 + 9.996
    // = 28.996.
    EXPECT_NEAR(vector_drawing_test::text_at(items, 7).x, 10 + 9 + 19.992 / 2, 1e-9);
}

TEST(PushDimension, VerticalSegmentsAndTheTwelvePointLimit) {
    std::vector<DrawItem> items;
    push_dimension(items, 0, 0, 0, 100, 12, "100", 8, PdfFont::Bold);
    const auto& label = vector_drawing_test::text_at(items, items.size() - 1);
    EXPECT_TRUE(label.vertical);
    // n = (1, 0): the dimension line at x = 12, the text 2 pt left of it.
    EXPECT_DOUBLE_EQ(label.x, 10);
    EXPECT_DOUBLE_EQ(label.y, 50);

    // A length of exactly 12 still counts as long, and an empty value still adds its text item,
    // hence six.
    std::vector<DrawItem> exact;
    push_dimension(exact, 0, 0, 12, 0, 10, "", 8, PdfFont::Bold);
    EXPECT_EQ(exact.size(), 6u);  // arrows inside, no leaders

    std::vector<DrawItem> negative;
    push_dimension(negative, 0, 0, 100, 0, -10, "x", 8, PdfFont::Bold);
    // Below the segment: extension lines run downwards from 1.5 to 12.
    vector_drawing_test::expect_line(vector_drawing_test::line_at(negative, 0), 0, 1.5, 0, 12);

    // A segment without length and one with a NaN coordinate add nothing at all; both calls share
    // the list, so one check covers them.
    std::vector<DrawItem> none;
    push_dimension(none, 5, 5, 5, 5, 10, "0", 8, PdfFont::Bold);
    push_dimension(none, 5, 5, std::nan(""), 5, 10, "0", 8, PdfFont::Bold);
    EXPECT_TRUE(none.empty());
}

TEST(PushBubble, RadiusFollowsTheTextWithAMinimum) {
    struct Case {
        const char* text;
        double radius;
    };
    // Bold 7 pt: "1" is 3.892 pt wide, "88888" 19.46 pt.
    const Case cases[] = {{"1", 5.2}, {"88888", 19.46 / 2 + 2}};
    // The radius is half the text width plus 2, but at least 5.2: "1" would give 3.946 and is
    // raised, "88888" gives 11.73.
    for (const Case& c : cases) {
        std::vector<DrawItem> items;
        push_bubble(items, 30, 40, c.text, Rgb{0.85f, 0.1f, 0.1f});
        ASSERT_EQ(items.size(), 2u);
        const auto& disc = std::get<DrawItem::Circle>(items[0].shape);
        EXPECT_NEAR(disc.r, c.radius, 1e-9) << c.text;
        ASSERT_TRUE(disc.fill.has_value());
        EXPECT_EQ(*disc.fill, (Rgb{1, 1, 1}));
        EXPECT_EQ(disc.style, style_byte(LineStyle::Thin));
        const auto& label = vector_drawing_test::text_at(items, 1);
        // The baseline sits 2.5 pt below the centre at y = 40, which brings the digits to
        // mid-height in the disc.
        EXPECT_DOUBLE_EQ(label.y, 42.5);
        EXPECT_EQ(label.size, 7);
        EXPECT_EQ(label.align, TextAlign::Centre);
    }
}

TEST(HitGeometry, PickRadiusOnScreenAndClipping) {
    HoverMarker point;
    point.anchor_x = 50;
    point.anchor_y = 60;
    struct Case {
        double size;
        double zoom;
        double radius;
    };
    // The radius depends on the zoom as well as the size: size 2 gives 4 at zoom 2 but 5 at zoom
    // 1. A zoom of zero or NaN must still give a finite radius.
    const Case cases[] = {
        {10, 1, 12}, {2, 2, 4}, {2, 1, 5}, {0, 0, 2e6}, {0, std::numeric_limits<double>::quiet_NaN(), 2e6}};
    for (const Case& c : cases) {
        point.size = c.size;
        const auto hit = std::get<HitPoint>(hit_geometry(point, c.zoom));
        EXPECT_NEAR(hit.radius, c.radius, 1e-6) << c.size << " at " << c.zoom;
    }
    // The clip reads left, top, right, bottom: x = 50 is pulled back to 40, while y = 60 already
    // lies inside.
    point.clip = std::array<double, 4>{0, 0, 40, 100};
    const auto clipped = std::get<HitPoint>(hit_geometry(point, 1));
    EXPECT_EQ(clipped.x, 40);
    EXPECT_EQ(clipped.y, 60);

    // Each coordinate is clamped on its own, not cut where the segment crosses the clip. A true
    // cut would end near (31, 100); here (50, 150) becomes (40, 100), so the slope may change.
    HoverMarker segment;
    segment.kind = HoverMarker::Kind::Segment;
    segment.x1 = -5;
    segment.y1 = 5;
    segment.x2 = 50;
    segment.y2 = 150;
    segment.clip = std::array<double, 4>{0, 0, 40, 100};
    const auto s = std::get<HitSegment>(hit_geometry(segment, 3));
    EXPECT_EQ(s.x1, 0);
    EXPECT_EQ(s.y1, 5);
    EXPECT_EQ(s.x2, 40);
    EXPECT_EQ(s.y2, 100);
}

}  // namespace vq::pdf
