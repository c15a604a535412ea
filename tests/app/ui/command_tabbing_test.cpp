// Tab from command to command on a headless toolkit context.

#include "app/ui/command_tabbing.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include "app/ui/headless_ui.h"

namespace vq::test {
namespace command_tabbing_test {

// The focused command goes (its item keyed anew, as a cabinet's inspector
// after « Dupliquer » shows the copy): the next Tab starts again at the
// window's first stop. It used to look for the stop after the one that
// went, and found none, Tab after Tab.
TEST(CommandTabbing, ATabAfterTheFocusedCommandWentReachesAStopAgain) {
    HeadlessUi ui;
    int item = 1;
    ImGuiID first = 0, second = 0;
    const auto body = [&] {
        command_tabbing_frame_start();
        ImGui::PushID(item);
        ImGui::Button("Un");
        first = ImGui::GetItemID();
        ImGui::Button("Deux");
        second = ImGui::GetItemID();
        ImGui::PopID();
        command_tabbing_frame_end();
    };
    ui.idle(body);
    ui.press(HeadlessUi::tab_key, body);
    ui.idle(body);
    ui.press(HeadlessUi::tab_key, body);
    ui.idle(body);
    ASSERT_EQ(GImGui->NavId, second);
    item = 2;
    ui.idle(body);
    ui.press(HeadlessUi::tab_key, body);
    ui.idle(body);
    EXPECT_TRUE(GImGui->NavId == first || GImGui->NavId == second) << GImGui->NavId;
}

}  // namespace command_tabbing_test
}  // namespace vq::test
