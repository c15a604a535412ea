/*
 * Draws small panels through piece_face_view and compares the shapes and hover markers it emits
 * with coordinates worked out by hand. draw() runs the whole chain, and all_of() then picks one
 * kind of shape out of the item list in the order it was emitted, so the tests index into that
 * order. Every test uses a scale of 0.5 and the corner (100, 120). A point u along the length and
 * v across the width lands at x = 100 + v / 2 and y = 120 + (length - u) / 2, and face 2 mirrors v
 * to width - v.
 */
#include "export/documents/face_view.h"

#include <gtest/gtest.h>

#include "export/documents/part_sheet.h"
#include "export/pdf/font_metrics.h"
#include "export/documents/sheet_fixtures.h"

namespace vq::face_view_test {

using namespace sheet_fixtures;
using pdf::DrawItem;

struct Drawn {
    std::vector<DrawItem> items;
    std::vector<pdf::HoverMarker> markers;
};

Drawn draw(const BuiltPart& part, const PieceSheetInfo& info, bool face2, double s, double x = 100, double y = 120,
           double box_width = 400) {
    Drawn d;
    // The groups come first because machining_areas takes their count.
    const auto groups = drilling_groups(part);
    const auto areas = machining_areas(part, groups.size());
    const FaceViewPlacement place{{x, y, s, part.length, part.width, face2}, !face2, box_width};
    piece_face_view(d.items, d.markers, info, part, groups, areas, ViewDims{}, place);
    return d;
}

// Gives pointers into items, in emission order, without copying the shapes. The item list must
// outlive the result: a temporary Drawn may be used only within the same full expression.
template <class T>
std::vector<const T*> all_of(const std::vector<DrawItem>& items) {
    std::vector<const T*> out;
    for (const auto& item : items)
        if (const auto* p = std::get_if<T>(&item.shape)) out.push_back(p);
    return out;
}

// Matches a whole text item, not a part of one.
bool has_text(const std::vector<DrawItem>& items, std::string_view text) {
    for (const auto* t : all_of<DrawItem::Text>(items))
        if (t->text == text) return true;
    return false;
}

TEST(FaceView, PlainPartIsTitledFilledAndLabelledWithItsEdges) {
    const BuiltPart part = panel("p", 720, 560);
    PieceSheetInfo info = plain_info();
    info.edge_directions = {"haut", "bas", "avant", "arrière"};
    const Drawn d = draw(part, info, false, 0.5);
    const auto texts = all_of<DrawItem::Text>(d.items);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0]->text, "Vue de la face 1");
    // The title starts 26 to the left of the outline's corner and 43 above it: 100 - 26 = 74 and
    // 120 - 43 = 77.
    EXPECT_EQ(texts[0]->x, 74);
    EXPECT_EQ(texts[0]->y, 77);
    const auto outline = all_of<DrawItem::Polyline>(d.items);
    ASSERT_FALSE(outline.empty());
    // The width runs across and the length down the page: 100 + 560 × 0.5 = 380 and 120 + 720 ×
    // 0.5 = 480.
    EXPECT_EQ(outline[0]->points, (std::vector<Point2>{{100, 120}, {380, 120}, {380, 480}, {100, 480}}));
    EXPECT_EQ(outline[0]->fill, sheet_wood);
    // The directions were given in lower case and are drawn in capitals, accented letters
    // included: "arrière" becomes "ARRIÈRE".
    for (const char* word : {"HAUT", "BAS", "AVANT", "ARRIÈRE"}) EXPECT_TRUE(has_text(d.items, word)) << word;
    EXPECT_TRUE(d.markers.empty());
    // A view 50 pt wide draws no edge directions.
    const BuiltPart small = panel("p", 100, 100);
    EXPECT_FALSE(has_text(draw(small, info, false, 0.5).items, "HAUT"));
}

TEST(FaceView, FaceTwoIsMirroredAndDescribedInItsOwnCoordinates) {
    BuiltPart part = panel("p", 600, 300);
    drill(part, 100, 50, 8, 12, 1);
    const Drawn d = draw(part, plain_info(), true, 0.5);
    ASSERT_EQ(d.markers.size(), 1u);
    // Mirrored across the width: 100 + (300 - 50) × 0.5 = 225. The length is not mirrored: 120 +
    // (600 - 100) × 0.5 = 370. The text gives the same mirrored position in millimetres, X 300 -
    // 50 = 250.
    EXPECT_EQ(d.markers[0].anchor_x, 225);
    EXPECT_EQ(d.markers[0].anchor_y, 370);
    EXPECT_EQ(d.markers[0].text, "A — Taquet — Ø8 prof. 12 — Face 2 — X 250 · Y 100 (centre)");
    EXPECT_EQ(d.markers[0].clip, (std::array<double, 4>{100, 120, 250, 420}));
    EXPECT_EQ(all_of<DrawItem::Text>(d.items)[0]->text, "Vue de la face 2 (pièce retournée)");
    // A box 10.5 narrower than the long title's own width forces the short title; the default
    // width of 400 above leaves room for the long one.
    const double long_title = pdf::text_width(pdf::PdfFont::Bold, 8, "Vue de la face 2 (pièce retournée)");
    EXPECT_EQ(all_of<DrawItem::Text>(draw(part, plain_info(), true, 0.5, 100, 120, long_title - 10.5).items)[0]->text,
              "Face 2 (retournée)");
}

TEST(FaceView, HolesShowTheirSizeThroughnessAndEdge) {
    BuiltPart part = panel("p", 600, 300);
    drill(part, 100, 100, 2, 12);         // drawn at least 1.6 pt in radius
    drill(part, 200, 100, 5, 18.995);     // through
    drill(part, 300, 0, 8, 30, 4, "Tourillon");  // into the left edge
    const Drawn d = draw(part, plain_info(), false, 0.5);
    const auto circles = all_of<DrawItem::Circle>(d.items);
    ASSERT_GE(circles.size(), 3u);
    // At this scale the 2 mm hole would have a radius of 0.5 and the 5 mm hole 1.25, so both are
    // raised to 1.6. The dot of the through hole follows its circle in the list and scales with
    // the raised radius, not the true one.
    EXPECT_EQ(circles[0]->r, 1.6);
    EXPECT_EQ(circles[0]->fill, drill_group_colour(0));
    EXPECT_EQ(circles[1]->r, 1.6);
    EXPECT_EQ(circles[2]->fill, sheet_white);  // the through hole's dot
    EXPECT_DOUBLE_EQ(circles[2]->r, 0.45 * 1.6);
    ASSERT_EQ(d.markers.size(), 3u);
    EXPECT_EQ(d.markers[2].text,
              "C — Tourillon — Ø8 prof. 30 — Chant gauche — X 0 · Y 300 — 9,5 de la face 1");
    // The edge hole runs from the left edge into the part.
    bool found = false;
    for (const auto* p : all_of<DrawItem::Polyline>(d.items)) {
        // The hole's depth gives x from 100 to 100 + 30 × 0.5 = 115. Its centre is at y = 120 +
        // (600 - 300) × 0.5 = 270, with a drawn radius of 2 either side. Points 0 and 2 are
        // opposite corners, so together they fix the rectangle.
        if (p->style == pdf::style_byte(pdf::LineStyle::Dashed)) {
            EXPECT_EQ(p->points[0], (Point2{100, 268}));
            EXPECT_EQ(p->points[2], (Point2{115, 272}));
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST(FaceView, AreasGetTheirBubblesBesideAboveOrInside) {
    const struct {
        double extent_u;
        double extent_v;
        Point2 bubble;
    } cases[] = {
        {200, 5, {115.5, 320}},   // a narrow pocket along the length: to its right
        {100, 100, {130, 345}},   // a square one: at its centre
        {5, 200, {155, 359.5}},   // a narrow one across: above it
    };
    for (const auto& c : cases) {
        BuiltPart part = panel("p", 600, 300);
        mill(part, 100, 10, c.extent_u, c.extent_v, 8, 2);
        const Drawn d = draw(part, plain_info(), false, 0.5);
        const auto circles = all_of<DrawItem::Circle>(d.items);
        ASSERT_FALSE(circles.empty());
        EXPECT_DOUBLE_EQ(circles[0]->cx, c.bubble.x) << c.extent_u;
        EXPECT_DOUBLE_EQ(circles[0]->cy, c.bubble.y) << c.extent_u;
    }
}

TEST(FaceView, CutOutsAreWhiteWithACrossAndShowOnBothFaces) {
    BuiltPart part = panel("p", 600, 300);
    mill(part, 100, 50, 100, 50, 19, 3, 0, "Découpe évier");
    for (const bool face2 : {false, true}) {
        const Drawn d = draw(part, plain_info(), face2, 0.5);
        ASSERT_EQ(d.markers.size(), 1u) << face2;
        const auto polys = all_of<DrawItem::Polyline>(d.items);
        EXPECT_EQ(polys[1]->fill, sheet_white);
        EXPECT_EQ(polys[1]->colour, sheet_black);
        // The reference corner is the one nearest the origin of the face being viewed, so turning
        // the part picks the other side of the cut-out: v = 50 on face 1 (x = 125), v = 100 on
        // face 2 (x = 200).
        const double corner_x = face2 ? 100 + (300 - 100) * 0.5 : 100 + 50 * 0.5;
        const double corner_y = 120 + 500 * 0.5;
        std::size_t cross = 0;
        // Exact comparison works because these coordinates are multiples of 0.5, which a double
        // holds exactly. The two lines of the cross share their midpoint.
        for (const auto* l : all_of<DrawItem::Line>(d.items))
            if ((l->x1 + l->x2) / 2 == corner_x && (l->y1 + l->y2) / 2 == corner_y) ++cross;
        EXPECT_EQ(cross, 2u) << face2;
        EXPECT_NE(d.markers[0].text.find(face2 ? "X 200 · Y 100" : "X 50 · Y 100"), std::string::npos)
            << d.markers[0].text;
    }
}

TEST(FaceView, EdgeBandsFollowTheOutlineWhenAllFourAreAlike) {
    BuiltPart part = panel("p", 600, 300);
    part.outline = std::vector<std::pair<double, double>>{{0, 0}, {600, 0}, {600, 250}, {550, 300}, {0, 300}};
    // part is captured by reference, so the change to its edges between the two calls is seen by
    // the second.
    const auto heavy_lines = [&](const PieceSheetInfo& info) {
        std::size_t n = 0;
        // The lines point into the drawing, which must outlive the loop.
        const Drawn drawn = draw(part, info, false, 0.5);
        for (const auto* l : all_of<DrawItem::Line>(drawn.items))
            if (l->style == pdf::LineStyle::Heavy) ++n;
        return n;
    };
    PieceSheetInfo info = plain_info();
    part.edges = {"ABS", "ABS", "ABS", "ABS"};
    for (auto& b : info.edge_bands) b.band_name = "ABS";
    EXPECT_EQ(heavy_lines(info), 5u);  // the chamfer too
    part.edges.droite = "Chêne";
    info.edge_bands[3].band_name = "Chêne";
    EXPECT_EQ(heavy_lines(info), 4u);  // the chamfer lies on no side
    // The chamfer's angle is written beside it.
    EXPECT_TRUE(has_text(draw(part, info, false, 0.5).items, "45°"));
}

}  // namespace vq::face_view_test
