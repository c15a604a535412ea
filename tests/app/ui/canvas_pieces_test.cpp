// The outline of a footprint and the measurement tag of the views.

#include "app/ui/canvas_pieces.h"

#include <gtest/gtest.h>

#include "app/ui/headless_ui.h"

namespace canvas_pieces_test {

using namespace vq;

// Checks the view helpers by exact geometry and, for the painted tag, by the number of vertices
// added to the window's draw list. The outline test starts from a list that already holds a
// segment, so replacing the list instead of appending would fail.
TEST(CanvasPieces, QuadOutlineAppendsItsFourSidesInOrder) {
    std::vector<PlanSegment> segments{{{-1, -1}, {-2, -2}}};
    const PlanPoint p0{0, 0}, p1{600, 0}, p2{600, 560}, p3{0, 560};
    push_quad_outline(segments, p0, p1, p2, p3);
    ASSERT_EQ(segments.size(), 5u);  // what was there stays first
    const PlanSegment expected[4] = {{p0, p1}, {p1, p2}, {p2, p3}, {p3, p0}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(segments[i + 1] == expected[i]) << i;
}

// Margins are 6 on the left and right and 3 above and below: a 40 × 13 text centred on (100, 50)
// gives a box from (74, 40.5) to (126, 59.5), its text starting at (80, 43.5).
TEST(CanvasPieces, TagBoxIsCentredWithItsMargins) {
    const TagBox box = dimension_tag_box(ImVec2(100, 50), ImVec2(40, 13));
    EXPECT_FLOAT_EQ(box.max.x - box.min.x, 52);
    EXPECT_FLOAT_EQ(box.max.y - box.min.y, 19);
    EXPECT_FLOAT_EQ((box.min.x + box.max.x) / 2, 100);
    EXPECT_FLOAT_EQ((box.min.y + box.max.y) / 2, 50);
    EXPECT_FLOAT_EQ(box.text.x, box.min.x + 6);
    EXPECT_FLOAT_EQ(box.text.y, box.min.y + 3);
    // No text: the box alone, 12 points wide.
    EXPECT_FLOAT_EQ(dimension_tag_box(ImVec2(0, 0), ImVec2(0, 13)).max.x * 2, 12);
}

TEST(CanvasPieces, AnEmptyTagPaintsItsBoxAndNoText) {
    test::HeadlessUi ui;
    int empty_vertices = -1, text_vertices = -1;
    // Builds a frame body that stores how many vertices one tag adds; `out` is held by reference
    // and must outlive the frame.
    const auto count = [](int& out, std::string_view text) {
        return [&out, text] {
            ImDrawList* draw = ImGui::GetWindowDrawList();
            const int before = draw->VtxBuffer.Size;
            dimension_tag(draw, ImVec2(200, 200), text, IM_COL32(0, 120, 255, 255));
            out = draw->VtxBuffer.Size - before;
        };
    };
    ui.frame(count(empty_vertices, ""));
    ui.frame(count(text_vertices, "600"));
    EXPECT_GT(empty_vertices, 0);                      // the filled box
    EXPECT_EQ(text_vertices - empty_vertices, 3 * 4);  // and one quad per glyph
}

}  // namespace canvas_pieces_test
