// Wrapping rows: a piece stays on the line while it fits, else starts the next.

#include "app/ui/flow_row.h"

#include <gtest/gtest.h>

#include "app/ui/headless_ui.h"

namespace flow_row_test {

using vq::test::HeadlessUi;

TEST(FlowRow, APieceGoesOnTheNextLineOnlyWhenItDoesNotFit) {
    HeadlessUi ui;
    struct Case {
        float area;
        bool same_line;
    };
    // Two buttons 100 wide with 10 between them need 210. Widths of 300 and 215 hold both; at 180
    // only 70 is left after the gap, so the second must wrap.
    for (const Case c : {Case{300, true}, Case{215, true}, Case{180, false}}) {
        ImVec2 first, second;
        ui.idle([&] {
            // Zero padding and a fixed spacing keep the expected positions independent of the
            // current style.
            ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
            ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(10, 4));
            ImGui::BeginChild("##rangee", ImVec2(c.area, 200));
            ImGui::Button("##a", ImVec2(100, 20));
            first = ImGui::GetItemRectMin();
            // It comes between the two buttons and is given the width of the one about to be
            // drawn.
            vq::next_in_flow(100);
            ImGui::Button("##b", ImVec2(100, 20));
            second = ImGui::GetItemRectMin();
            ImGui::EndChild();
            ImGui::PopStyleVar(2);
        });
        if (c.same_line) {
            EXPECT_EQ(second.y, first.y) << c.area;
            EXPECT_EQ(second.x, first.x + 110) << c.area;
        } else {
            EXPECT_EQ(second.x, first.x) << c.area;
            // Only the first button's height is required, not the exact gap between lines.
            EXPECT_GE(second.y, first.y + 20) << c.area;
        }
    }
}

}  // namespace flow_row_test
