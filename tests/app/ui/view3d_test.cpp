// The 3-D view's frame on a toolkit context without a window (no OpenGL: the
// background alone is painted): its state, its scene and the camera moved by
// the pointer.

#include <gtest/gtest.h>

#include <cmath>

#include "app/state/app.h"
#include "app/ui/headless_ui.h"
#include "format/language.h"
#include "app/ui/view3d.h"
#include "examples/demo_kitchens.h"

namespace vq {
namespace view3d_test {

struct Fixture {
    test::HeadlessUi ui;
    App app;
    std::function<void()> body = [this] { draw_view3d(app); };

    Fixture() {
        app.project = demo_kitchen();
        refresh_after_edit(app);
    }
};

TEST(View3d, AFrameRecordsTheViewAndBuildsTheSceneOnce) {
    Fixture f;
    const OrbitCamera camera = f.app.camera;
    f.ui.idle(f.body, 3);
    EXPECT_TRUE(f.app.view.view_shown);
    ASSERT_TRUE(f.app.view.view_rect);
    const auto [x0, y0, x1, y1] = *f.app.view.view_rect;
    EXPECT_GT(x1 - x0, 100);
    EXPECT_GT(y1 - y0, 100);
    EXPECT_EQ(f.app.view.scene_generation, 1u);
    EXPECT_FALSE(f.app.view.scene.items.empty());
    // Frames without input leave the camera as it was.
    EXPECT_EQ(f.app.camera, camera);
}

// In the 3-D view of the smallest main window (541 points wide) the floating
// bar of the selected cabinet, whose row is wider than that, goes on to a
// second line and stays over the view instead of covering the properties
// panel beside it; a view wide enough keeps it on one row.
TEST(View3d, TheContextBarStaysOverTheViewAndOnOneRowWhereItFits) {
    for (const float width : {541.0f, 880.0f}) {
        SCOPED_TRACE(width);
        Fixture f;
        const LanguageOverride german(Language::German);
        f.app.selection = 3;
        ImRect bar;
        f.ui.idle([&] {
            ImGui::BeginChild("vue", ImVec2(width, 418));
            draw_view3d(f.app);
            ImGui::EndChild();
            if (const ImGuiWindow* window = ImGui::FindWindowByName("##ctx_bar_3d"); window && window->Active) {
                bar = window->Rect();
            }
        }, 8);
        ASSERT_TRUE(f.app.view.view_rect);
        const auto [x0, y0, x1, y1] = *f.app.view.view_rect;
        ASSERT_GT(bar.GetWidth(), 0) << "the bar is shown";
        EXPECT_GE(bar.Min.x, x0);
        EXPECT_LE(bar.Max.x, x1);
        if (width > 800) {
            EXPECT_LT(bar.GetHeight(), 2 * ImGui::GetFrameHeight()) << "one row";
        }
    }
}

TEST(View3d, DraggingTheBackgroundOrbitsOrPansAndTheWheelZooms) {
    Fixture f;
    f.ui.move_mouse({400, 300});
    f.ui.frame(f.body);
    f.ui.mouse_button(true);
    f.ui.frame(f.body);
    f.ui.move_mouse({450, 320});
    f.ui.frame(f.body);
    f.ui.mouse_button(false);
    f.ui.frame(f.body);
    EXPECT_NEAR(f.app.camera.yaw, -0.4f, 1e-4);
    EXPECT_NEAR(f.app.camera.pitch, 0.16f, 1e-4);

    // With Shift the same drag pans: the angles stay.
    const OrbitCamera before = f.app.camera;
    ImGui::GetIO().KeyShift = true;
    f.ui.mouse_button(true);
    f.ui.frame(f.body);
    f.ui.move_mouse({420, 300});
    f.ui.frame(f.body);
    f.ui.mouse_button(false);
    f.ui.frame(f.body);
    ImGui::GetIO().KeyShift = false;
    EXPECT_EQ(f.app.camera.yaw, before.yaw);
    EXPECT_EQ(f.app.camera.pitch, before.pitch);
    EXPECT_NE(f.app.camera.target, before.target);

    // One notch of the wheel over the view comes 7 % closer.
    const float distance = f.app.camera.distance;
    ImGui::GetIO().MouseWheel = 1;
    f.ui.frame(f.body);
    EXPECT_NEAR(f.app.camera.distance, distance * std::exp(-0.075f), distance * 1e-5);
}

}  // namespace view3d_test
}  // namespace vq
