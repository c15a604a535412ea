// The edges between side-by-side areas dragged on a toolkit context without
// a window: what the handle moves follows the pointer to where it is let go.

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <functional>

#include "app/shell/user_guide.h"
#include "app/ui/cutlist_view.h"
#include "app/ui/documents_widgets.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/user_guide_window.h"
#include "format/language.h"

namespace edge_handles_test {

// Each handle pressed, dragged 20 points to the right and 20 more, then 15
// more in the frame in which the button comes up, as a loaded machine
// delivers the last movement and the release: the edge has moved 55 points.
TEST(EdgeHandles, EachHandleTakesThePointersLastMovementInTheFrameOfTheRelease) {
    std::array<float, 10> widths = vq::cut_list_default_widths;
    vq::CutListSort sort;
    vq::GuideState guide = vq::user_guide_text(vq::Language::French);
    const auto chapters_width = [] {
        const ImGuiWindow* pane = vq::test::drawn_window_holding("guide_chapters");
        return pane != nullptr ? pane->Size.x : 0.0f;
    };
    struct Case {
        const char* handle;
        std::function<void()> body;
        std::function<float()> width;  // what the edge sets
        std::function<ImVec2()> grip;  // where the pointer takes the handle
    };
    const Case cases[] = {
        {"cut list's first column", [&] { vq::cut_list_header(widths, sort, 26); }, [&] { return widths[0]; },
         [&] { return ImVec2(ImGui::GetStyle().WindowPadding.x + widths[0] - 3, 10); }},
        {"guide's chapter list",
         [&] {
             ImGui::BeginChild("##fenetre_guide", ImVec2(600, 500));
             vq::guide_window_body(guide);
             ImGui::EndChild();
         },
         chapters_width,
         [&] {
             const ImGuiWindow* pane = vq::test::drawn_window_holding("guide_chapters");
             return pane != nullptr ? ImVec2(pane->Pos.x + pane->Size.x + 3, pane->Pos.y + 100) : ImVec2(0, 0);
         }},
    };
    for (const Case& c : cases) {
        vq::test::HeadlessUi ui;
        ui.idle(c.body);
        const float before = c.width();
        ASSERT_GT(before, 0) << c.handle;
        const ImVec2 from = c.grip();
        ui.move_mouse(from);
        ui.frame(c.body);
        ui.drag_released_with_last_step({{from.x + 20, from.y}, {from.x + 40, from.y}, {from.x + 55, from.y}}, c.body);
        EXPECT_NEAR(c.width(), before + 55, 0.01f) << c.handle;
    }
}

}  // namespace edge_handles_test
