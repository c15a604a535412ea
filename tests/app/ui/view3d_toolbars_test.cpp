// The toolbars above the views, clicked on a toolkit context without a window.

#include <gtest/gtest.h>

#include "app/state/app.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/ui_text.h"
#include "app/ui/view3d_toolbars.h"

namespace vq {
namespace view3d_toolbars_test {

// The identifier of a toolbar widget by its French label.
ImGuiID widget_id(test::HeadlessUi& ui, const char* scope, const char* label) {
    // Identifiers hash the label on top of the toolkit's identifier stack, so this has to run
    // inside a frame, with `scope` pushed as the toolbar pushes it. Without that push the same
    // label gives another identifier and the click finds nothing.
    ImGuiID id = 0;
    ui.frame([&] {
        ImGui::PushID(scope);
        id = ImGui::GetID(ui_text(label).c_str());
        ImGui::PopID();
    });
    return id;
}

TEST(View3dToolbar, PresetsTurnTheCameraAloneAndFinishesToggles) {
    test::HeadlessUi ui;
    App app;
    app.camera.target = {1, 2, 3};
    app.camera.distance = 3210;
    const auto body = [&] { view3d_toolbar(app); };
    ASSERT_TRUE(test::click_item(ui, body, widget_id(ui, "vue3d_outils", "Dessus"), 900));
    // In radians: 89° × π / 180 = 1.553343, one degree short of looking straight down.
    EXPECT_FLOAT_EQ(app.camera.pitch, 1.553343f);
    ASSERT_TRUE(test::click_item(ui, body, widget_id(ui, "vue3d_outils", "Face"), 900));
    // The pitch left by "Dessus" has to be gone here, while the distance and target set at the
    // start survive both presets.
    EXPECT_EQ(app.camera.yaw, 0);
    EXPECT_EQ(app.camera.pitch, 0);
    EXPECT_EQ(app.camera.distance, 3210);
    EXPECT_EQ(app.camera.target, (Vec3f{1, 2, 3}));

    // The starting state is read, not assumed: one click must reverse it and a second must restore
    // it.
    const bool open = app.finishes_window_open;
    const ImGuiID finishes = widget_id(ui, "vue3d_outils", "Finitions");
    ASSERT_TRUE(test::click_item(ui, body, finishes, 900));
    EXPECT_NE(app.finishes_window_open, open);
    ASSERT_TRUE(test::click_item(ui, body, finishes, 900));
    EXPECT_EQ(app.finishes_window_open, open);
}

TEST(View2dToolbar, SnappingIsTheOppositeOfItsTick) {
    test::HeadlessUi ui;
    float opacity = 1;
    bool fronts = true, dimensions = false, reframe = false, no_snap = false, isolate = false;
    const auto body = [&] { view2d_toolbar({opacity, fronts, dimensions, reframe, no_snap, isolate, 2}); };
    // `no_snap` starts false, so the button starts ticked: the first click unticks it and makes
    // `no_snap` true, the second brings it back.
    const ImGuiID snapping = widget_id(ui, "vue2d_outils", "Aimantation");
    ASSERT_TRUE(test::click_item(ui, body, snapping, 900));
    EXPECT_TRUE(no_snap);
    ASSERT_TRUE(test::click_item(ui, body, snapping, 900));
    EXPECT_FALSE(no_snap);
    ASSERT_TRUE(test::click_item(ui, body, widget_id(ui, "vue2d_outils", "Ajuster"), 900));
    EXPECT_TRUE(reframe);
    EXPECT_STREQ(view2d_title(2), "Vue de gauche");
}

}  // namespace view3d_toolbars_test
}  // namespace vq
