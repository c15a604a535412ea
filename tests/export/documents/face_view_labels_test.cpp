/*
 * Checks how labels and dimensions are laid out around the drawn face of a part: values pushed
 * apart along a line, label boxes accepted or refused, and dimension chains drawn or replaced by a
 * note. The tests share a FaceViewFrame, which maps the part to page points with its length
 * running down the page and its width across. The spacing of 8.2 pt seen in the first test also
 * decides when a chain is too dense in the later one.
 */
#include "export/documents/face_view_labels.h"

#include <gtest/gtest.h>

#include "export/documents/part_sheet.h"
#include "export/documents/sheet_fixtures.h"

namespace vq::face_view_labels_test {

using namespace sheet_fixtures;

// Neighbours end up at least 8.2 apart, in their order, and within the bounds. Near the upper
// bound the push goes backwards: 95 and 98 under a limit of 100 become 91.8 and 100. Values
// already far enough apart stay put, and an empty list is a success with an empty result.
TEST(SpreadPositions, PushesValuesApartWithinTheBounds) {
    const struct {
        std::vector<double> values;
        double lo;
        double hi;
        std::vector<double> spread;
    } cases[] = {
        {{0, 1, 2}, -40, 100, {0, 8.2, 16.4}},
        {{95, 98}, 0, 100, {91.8, 100}},
        {{-50}, -40, 100, {-40}},
        {{}, 0, 10, {}},
        {{10, 50}, 0, 100, {10, 50}},
    };
    for (const auto& c : cases) {
        const auto q = spread_positions(c.values, c.lo, c.hi);
        ASSERT_TRUE(q);
        ASSERT_EQ(q->size(), c.spread.size());
        for (std::size_t i = 0; i < q->size(); ++i) EXPECT_NEAR((*q)[i], c.spread[i], 1e-9);
    }
    // Thirteen labels need 12 gaps of 8.2, or 98.4: too much for a range of 98, but not for 100.
    // Without room there is no result at all.
    const std::vector<double> thirteen(13, 50.0);
    EXPECT_FALSE(spread_positions(thirteen, 0, 98));
    EXPECT_TRUE(spread_positions(thirteen, 0, 100));
}

TEST(LabelFits, RefusesBoxesOnMarksOrOutsideTheOutline) {
    BuiltPart part = panel("p", 200, 100);
    const FaceViewFrame frame{10, 20, 1, 200, 100, false};  // the part drawn from (10, 20) to (110, 220)
    const std::vector<LabelBox> none;
    EXPECT_TRUE(label_fits(none, part, frame, {50, 30, 70, 40}));
    EXPECT_TRUE(label_fits(none, part, frame, {10, 20, 110, 220}));  // on the boundary
    EXPECT_FALSE(label_fits(none, part, frame, {5, 30, 20, 40}));

    const std::vector<LabelBox> mark{{70, 40, 80, 50}};
    EXPECT_FALSE(label_fits(mark, part, frame, {50, 30, 70, 40}));  // touching counts
    EXPECT_TRUE(label_fits(mark, part, frame, {50, 30, 69.9, 40}));

    // A notch cut into the top edge, between X 40 and 60, 30 deep.
    part.outline = std::vector<std::pair<double, double>>{{0, 0}, {200, 0}, {200, 40}, {170, 40}, {170, 60},
                                                          {200, 60}, {200, 100}, {0, 100}};
    // Part X runs up the page from the bottom at 220, so this box covers X 190 to 197 and Y 45 to
    // 55, inside the notch. The next one, 30 lower, covers X 160 to 167 and lies on solid
    // material.
    EXPECT_FALSE(label_fits(none, part, frame, {55, 23, 65, 30}));
    EXPECT_TRUE(label_fits(none, part, frame, {55, 53, 65, 60}));
    // Turned over, the same box tests the mirrored face points.
    const FaceViewFrame turned{10, 20, 1, 200, 100, true};
    // The notch is centred across the width, so mirroring leaves it in place and the same box is
    // still refused.
    EXPECT_FALSE(label_fits(none, part, turned, {55, 23, 65, 30}));
    EXPECT_TRUE(label_fits(none, part, turned, {15, 23, 25, 30}));

    // An outline that is set but has no points encloses nothing, so even the box accepted at the
    // start is refused.
    part.outline = std::vector<std::pair<double, double>>{};
    EXPECT_FALSE(label_fits(none, part, frame, {50, 30, 70, 40}));
}

std::size_t count_texts(const std::vector<pdf::DrawItem>& items, std::string_view text) {
    std::size_t n = 0;
    for (const auto& item : items) {
        const auto* t = std::get_if<pdf::DrawItem::Text>(&item.shape);
        if (t != nullptr && t->text == text) ++n;
    }
    return n;
}

TEST(ViewDimensions, ChainsGiveWayToANoteWhenTooDense) {
    const PieceSheetInfo info = plain_info();
    // A view 300 pt wide: the X chain may spread over 380 pt, 47 labels.
    const FaceViewFrame frame{100, 100, 0.5, 1000, 600, false};
    ViewDims dims;
    // 47 labels need 46 gaps of 8.2, or 377.2 pt, which fits in 380. The 48th added below raises
    // that to 385.4, and the whole chain gives way to the note.
    for (int i = 0; i < 47; ++i) dims.xs.push_back(10 + i);
    std::vector<pdf::DrawItem> items;
    push_view_dimensions(items, info, frame, dims);
    EXPECT_EQ(count_texts(items, "cotes X : voir le tableau"), 0u);
    EXPECT_EQ(count_texts(items, "10"), 1u);

    dims.xs.push_back(57);
    items.clear();
    push_view_dimensions(items, info, frame, dims);
    EXPECT_EQ(count_texts(items, "cotes X : voir le tableau"), 1u);
    EXPECT_EQ(count_texts(items, "10"), 0u);
    // The two directions are judged separately: a crowded X chain brings no note for Y.
    EXPECT_EQ(count_texts(items, "cotes Y : voir le tableau"), 0u);
}

TEST(ViewDimensions, BandedEdgesMoveTheChainsAndDimensionsOut) {
    PieceSheetInfo info = plain_info();
    const FaceViewFrame frame{100, 100, 0.5, 1000, 600, false};
    const ViewDims dims{{100}, {}};
    // Finds the tick of the value 100, a vertical line at page x 100 + 100 * 0.5 = 150, and
    // returns where it starts. Without such a line it returns -1, which matches neither expected
    // value.
    const auto tick_top = [&](const PieceSheetInfo& i) {
        std::vector<pdf::DrawItem> items;
        push_view_dimensions(items, i, frame, dims);
        for (const auto& item : items) {
            const auto* l = std::get_if<pdf::DrawItem::Line>(&item.shape);
            if (l != nullptr && l->x1 == 150 && l->x2 == 150) return l->y1;
        }
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(tick_top(info), 98.5);
    // Naming a band is enough to make the edge count as banded. The tick then starts 3.9 pt
    // further from the view, whose top is at 100.
    info.edge_bands[0].band_name = "ABS";
    EXPECT_DOUBLE_EQ(tick_top(info), 94.6);
}

}  // namespace vq::face_view_labels_test
