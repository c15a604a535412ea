// The regions of the main window: the side panels' ranges, and a whole
// frame drawn at the largest and the smallest window sizes.

#include "app/ui/main_layout.h"

#include <gtest/gtest.h>

#include <utility>

#include "app/state/app.h"
#include "app/ui/headless_ui.h"
#include "app/ui/interface_frame.h"
#include "app/ui/tool_window.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace vq {
namespace main_layout_test {

TEST(SidePanelLimits, FollowTheWindowWidth) {
    struct Case {
        float width, left_max, left_initial, right_max, right_initial;
    };
    const Case cases[] = {
        {1500, 412.8f, 260, 547.2f, 340},
        {960, 180.6f, 180.6f, 239.4f, 239.4f},
        {900, 159.1f, 159.1f, 220, 220},  // the right panel at its floor
        {500, 150, 150, 220, 220},        // both at their floors
    };
    for (const Case& c : cases) {
        const SidePanelLimits limits = side_panel_limits(c.width);
        EXPECT_NEAR(limits.left_max, c.left_max, 0.01) << c.width;
        EXPECT_NEAR(limits.left_initial, c.left_initial, 0.01) << c.width;
        EXPECT_NEAR(limits.right_max, c.right_max, 0.01) << c.width;
        EXPECT_NEAR(limits.right_initial, c.right_initial, 0.01) << c.width;
        EXPECT_EQ(limits.left_min, 150);
        EXPECT_EQ(limits.right_min, 220);
    }
}

ImRect window_rect(const char* name) {
    const ImGuiWindow* window = ImGui::FindWindowByName(name);
    EXPECT_NE(window, nullptr) << name;
    return window != nullptr ? window->Rect() : ImRect();
}

// The whole window drawn in French, in a scratch application folder.
class MainLayout : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("VQ_EXTENSIONS_DIR", (scratch.path() / "extensions").string());
    }
    // The demo kitchen with its derived data.
    static void open_demo_kitchen(App& app) {
        app.project = demo_kitchen();
        refresh_after_edit(app);
    }
    test::ScratchFolder scratch{"main_layout"};
    test::ScopedEnvironment environment;
    LanguageOverride french{Language::French};
};

// The demo kitchen drawn at 1500 × 900 and 960 × 600: the panels open at
// their initial widths, touch without overlapping, and leave the central
// area to the rest.
TEST_F(MainLayout, RegionsTileTheWindow) {
    for (const ImVec2 size : {ImVec2(1500, 900), ImVec2(960, 600)}) {
        App app;
        open_demo_kitchen(app);
        test::HeadlessUi ui;
        ImGui::GetIO().DisplaySize = size;
        ui.idle([&] { draw_interface(app, 0); }, 3);
        const SidePanelLimits limits = side_panel_limits(size.x);
        const ImRect left = window_rect("##panneau_projet");
        const ImRect right = window_rect("##panneau_proprietes");
        const ImRect status = window_rect("##barre_etat");
        const ImRect ribbon = window_rect("##ruban_panneau");
        EXPECT_NEAR(left.GetWidth(), limits.left_initial, 1.0) << size.x;
        EXPECT_NEAR(right.GetWidth(), limits.right_initial, 1.0) << size.x;
        EXPECT_FLOAT_EQ(right.Max.x, size.x);
        EXPECT_FLOAT_EQ(status.Max.y, size.y);
        EXPECT_FLOAT_EQ(left.Min.y, ribbon.Max.y);
        EXPECT_FLOAT_EQ(left.Max.y, status.Min.y);
        const std::optional<ScreenRect> central = central_area();
        ASSERT_TRUE(central);
        EXPECT_FLOAT_EQ(central->min.x, left.Max.x);
        EXPECT_FLOAT_EQ(central->max.x, right.Min.x);
        EXPECT_FLOAT_EQ(central->min.y, ribbon.Max.y);
        EXPECT_FLOAT_EQ(central->max.y, status.Min.y);
        EXPECT_GT(central->width(), 300) << size.x;
        EXPECT_GT(central->height(), 200) << size.x;
    }
}

// The ribbon's and the notice's panels take the height their content took
// in the frame before, a guess in the first: what lies below them stands in
// its place from the first frame all the same, which a busy machine may
// keep on show long enough to be clicked.
TEST_F(MainLayout, ThePanelsBelowTheRibbonStandInTheirPlaceFromTheFirstFrame) {
    for (const bool outdated : {false, true}) {
        App app;
        open_demo_kitchen(app);
        app.plinths_outdated = outdated;
        test::HeadlessUi ui;
        ImGui::GetIO().DisplaySize = ImVec2(1500, 900);
        ui.idle([&] { draw_interface(app, 0); }, 1);
        const float first_top = window_rect("##panneau_projet").Min.y;
        ASSERT_TRUE(central_area());
        const float first_central_top = central_area()->min.y;
        ui.idle([&] { draw_interface(app, 0); }, 2);
        EXPECT_FLOAT_EQ(first_top, window_rect("##panneau_projet").Min.y) << outdated;
        EXPECT_FLOAT_EQ(first_central_top, central_area()->min.y) << outdated;
        EXPECT_FLOAT_EQ(window_rect("##panneau_projet").Min.y,
                        window_rect(outdated ? "##avis_generes" : "##ruban_panneau").Max.y)
            << outdated;
    }
}

// The render window is a tool window: it opens inside the free central
// area, off the ribbon whose button closes it again and off the panels.
TEST_F(MainLayout, TheRenderWindowOpensInsideTheCentralArea) {
    for (const ImVec2 size : {ImVec2(1920, 1080), ImVec2(1500, 900)}) {
        App app;
        open_demo_kitchen(app);
        app.render_window_open = true;
        test::HeadlessUi ui;
        ImGui::GetIO().DisplaySize = size;
        ui.idle([&] { draw_interface(app, 0); }, 4);
        const std::optional<ScreenRect> central = central_area();
        ASSERT_TRUE(central);
        const ImRect render = window_rect("Rendu photoréaliste###rendu_photoréaliste");
        EXPECT_GE(render.Min.x, central->min.x) << size.x;
        EXPECT_GE(render.Min.y, central->min.y) << size.x;
        EXPECT_LE(render.Max.x, central->max.x) << size.x;
        EXPECT_LE(render.Max.y, central->max.y) << size.x;
        EXPECT_GT(render.GetWidth(), 400) << size.x;
    }
}

// Half a screen, then the whole screen again: the side panels shrink into
// the narrow window's ranges and come back to their widths.
TEST_F(MainLayout, SidePanelsTakeTheirWidthsAgainWhenTheWindowGrowsBack) {
    App app;
    open_demo_kitchen(app);
    test::HeadlessUi ui;
    const auto widths_at = [&](ImVec2 size) {
        ImGui::GetIO().DisplaySize = size;
        ui.idle([&] { draw_interface(app, 0); }, 3);
        return std::pair{window_rect("##panneau_projet").GetWidth(), window_rect("##panneau_proprietes").GetWidth()};
    };
    EXPECT_EQ(widths_at(ImVec2(1920, 1080)), std::pair(260.0f, 340.0f));
    const SidePanelLimits narrow = side_panel_limits(960);
    const auto [narrow_left, narrow_right] = widths_at(ImVec2(960, 600));
    EXPECT_NEAR(narrow_left, narrow.left_max, 1.0);
    EXPECT_NEAR(narrow_right, narrow.right_max, 1.0);
    EXPECT_EQ(widths_at(ImVec2(1920, 1080)), std::pair(260.0f, 340.0f));
}

// The notice of outdated plinths and worktops: one space after the colon,
// which French alone precedes with a space.
TEST(OutdatedItemsNotice, TheWarningAndWhatNoLongerMatchesReadAsOneSentence) {
    struct Case {
        Language language;
        bool plinths, worktops;
        std::string text;
    };
    const Case cases[] = {
        {Language::French, true, true,
         "⚠ Les meubles ont changé de place ou de taille : les plinthes ne correspondent plus."},
        {Language::English, true, false, "⚠ The cabinets have changed position or size: the plinths no longer match."},
        {Language::English, false, true, "⚠ The cabinets have changed position or size: the worktop no longer matches."},
    };
    for (const Case& c : cases) {
        const LanguageOverride language(c.language);
        EXPECT_EQ(outdated_items_text(c.plinths, c.worktops), c.text);
    }
}

}  // namespace main_layout_test
}  // namespace vq
