// A 2-D view drawn on a toolkit context without a window: its tool strip
// acts on the view's state.

#include <gtest/gtest.h>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/view2d_state.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/ui_text.h"
#include "app/ui/view2d.h"
#include "examples/demo_kitchens.h"

namespace vq {
namespace view2d_test {

ImGuiID strip_id(test::HeadlessUi& ui, const char* label) {
    ImGuiID id = 0;
    ui.frame([&] {
        ImGui::PushID("vue2d_outils");
        id = ImGui::GetID(ui_text(label).c_str());
        ImGui::PopID();
    });
    return id;
}

TEST(View2d, TheToolStripAboveTheCanvasReframesAndSwitchesSnapping) {
    test::HeadlessUi ui;
    App app;
    replace_open_project(app, demo_kitchen(), std::nullopt, "Prêt.");
    const auto body = [&] { draw_view2d(app, CentralTab::Top); };
    ui.idle(body);
    const float fitted = app.view2d->zoom;
    ASSERT_GT(fitted, 0);  // framed at the first frame
    app.view2d->zoom = 2 * fitted;
    app.view2d->pan = {30, 40};
    ASSERT_TRUE(test::click_item(ui, body, strip_id(ui, "Ajuster"), 900));
    EXPECT_FALSE(app.view2d->reframe);
    EXPECT_EQ(app.view2d->zoom, fitted);
    EXPECT_EQ(app.view2d->pan.x, 0);
    ASSERT_TRUE(test::click_item(ui, body, strip_id(ui, "Aimantation"), 900));
    EXPECT_TRUE(app.view2d->no_snap);
    ASSERT_TRUE(test::click_item(ui, body, strip_id(ui, "Isoler la sélection"), 900));
    EXPECT_TRUE(app.isolate_in_2d);
}

}  // namespace view2d_test
}  // namespace vq
