// The properties panel at its narrowest keeps to its width with the findings
// of a project that has many: nothing runs out of the panel.

#include <gtest/gtest.h>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/ui/headless_ui.h"
#include "app/ui/properties_panel.h"
#include "platform/test_environment.h"

namespace properties_panel_width_test {

TEST(PropertiesPanelWidth, FindingsAndTheirHeaderStayWithinANarrowPanel) {
    vq::test::ScratchFolder scratch{"properties_width"};
    vq::test::ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "app").string());
    environment.set("HOME", scratch.path().string());
    vq::App app;
    ASSERT_TRUE(vq::open_project_path(app, std::filesystem::path(VQ_FIXTURES_DIR) / "project/open/corrections.quorde"));
    ASSERT_GE(app.findings.size(), 4u);
    vq::test::HeadlessUi ui;
    // The right panel's floor at the smallest window.
    constexpr float panel = 220;
    float content = 0;
    ui.idle([&] {
        ImGui::BeginChild("##proprietes", ImVec2(panel, 400), false, ImGuiWindowFlags_HorizontalScrollbar);
        ImGui::SetNextItemOpen(true);  // the findings open, so that they are laid out
        vq::properties_panel(app);
        content = ImGui::GetCurrentWindow()->ContentSize.x;
        ImGui::EndChild();
    }, 4);
    EXPECT_GT(content, 0);
    EXPECT_LE(content, panel);
}

}  // namespace properties_panel_width_test
