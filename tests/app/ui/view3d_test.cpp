// The 3-D view's frame on a toolkit context without a window (no OpenGL: the
// background alone is painted): its state, its scene and the camera moved by
// the pointer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/state/app.h"
#include "app/state/view3d_input.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/item_finder.h"
#include "app/ui/view3d.h"
#include "app/ui/view3d_context_bar.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"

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

// The bar of a cabinet with a long name is placed within the view from its
// first frame on, and so is that of every cabinet chosen after it, whose
// name is longer or shorter: a frame placed from the size of the bar before
// would run it past the view's right edge, and on a busy machine that frame
// stays on show.
TEST(View3d, EveryFrameOfTheContextBarStandsWithinTheView) {
    Fixture f;
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < f.app.project.cabinets.size(); ++i) {
        f.app.project.cabinets[i].name = "Meuble " + std::string(6 + 40 * (i % 3), 'x');
        order.push_back(i);
    }
    ASSERT_GE(order.size(), 3u);
    order.insert(order.end(), order.rbegin(), order.rend());
    refresh_after_edit(f.app);
    const auto body = [&] {
        ImGui::BeginChild("vue", ImVec2(880, 560));
        draw_view3d(f.app);
        ImGui::EndChild();
    };
    f.ui.idle(body, 3);
    for (const std::size_t chosen : order) {
        f.app.selection = f.app.project.cabinets[chosen].id;
        int shown = 0;
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE(testing::Message() << "cabinet " << chosen << ", frame " << frame);
            f.ui.frame(body);
            const ImGuiWindow* bar = ImGui::FindWindowByName("##ctx_bar_3d");
            if (bar == nullptr || !bar->Active || bar->Hidden) continue;
            ++shown;
            ASSERT_TRUE(f.app.view.view_rect);
            const auto [x0, y0, x1, y1] = *f.app.view.view_rect;
            std::size_t texts = 0;
            for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
                if (!bar->Rect().Contains(text.min)) continue;
                ++texts;
                EXPECT_GE(text.min.x, x0) << text.text;
                EXPECT_LE(text.max.x, x1) << text.text;
            }
            EXPECT_GT(texts, 0u);
        }
        EXPECT_GE(shown, 3) << "the bar waits one frame at most to show";
    }
}

// An object's sizes are what its model's sizes scale to, seldom round
// figures: the bar's fields show them to the hundredth, as the properties
// do, each whole within its field, and the values themselves are kept.
TEST(View3d, TheBarShowsAnObjectsSizesToTheHundredthEachWhole) {
    test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    const LanguageOverride french(Language::French);
    ManipulationValues values;
    values.title = "Plante";
    values.kind = ItemKind::Decor;
    values.width = 412.345678;
    values.height = 758.333333333;
    values.depth = 100;
    values.elevation = 1241.666666667;
    const ManipulationValues before = values;
    ui.idle([&] { manipulation_panel(values); });
    std::vector<std::string> fields;
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        EXPECT_FALSE(text.cut_sideways) << text.text;
        if (text.text.find_first_of("0123456789") != std::string::npos) fields.push_back(text.text);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"412,35", "758,33", "100", "1241,67"}));
    EXPECT_EQ(values.width, before.width);
    EXPECT_EQ(values.height, before.height);
    EXPECT_EQ(values.elevation, before.elevation);
}

// The demonstration kitchen in a 3-D view drawn by `draw_view`, in French.
class KitchenView3d : public ::testing::Test {
protected:
    void SetUp() override {
        f.app.project = demo_kitchen();
        refresh_after_edit(f.app);
    }
    void draw_view() {
        ImGui::BeginChild("vue", ImVec2(980, 650));
        draw_view3d(f.app);
        ImGui::EndChild();
    }
    struct {
        test::HeadlessUi ui{Theme::Light, test::Fonts::Interface};
        App app;
    } f;
    const LanguageOverride french{Language::French};
};

// A height refused on one cabinet's bar stands on that cabinet's field, not
// on the same field of the next cabinet chosen, which holds the same value.
TEST_F(KitchenView3d, ARefusalStaysWithTheItemWhoseFieldRefusedIt) {
    std::vector<std::uint32_t> on_floor;
    for (const Cabinet& cabinet : f.app.project.cabinets) {
        const std::optional<ItemPose> pose = item_pose(f.app.project, ItemKind::Cabinet, cabinet.id);
        if (pose && pose->position.y == 0) on_floor.push_back(cabinet.id);
    }
    ASSERT_GE(on_floor.size(), 2u);
    const auto body = [this] { draw_view(); };
    const auto drawn_with = [&](std::string_view part) { return test::first_drawn_holding(f.ui, body, part); };
    f.app.selection = on_floor[0];
    f.ui.idle(body, 3);
    const std::optional<ImVec2> field = test::item_right_of(f.ui, body, interface_text("⬍"), 990, false);
    ASSERT_TRUE(field);
    f.ui.click(*field, body);
    f.ui.type("3500", body);
    f.ui.press(test::HeadlessUi::enter_key, body);
    f.ui.move_mouse(ImVec2(-100, -100));
    ASSERT_TRUE(drawn_with("refusé"));
    EXPECT_EQ(item_pose(f.app.project, ItemKind::Cabinet, on_floor[0])->position.y, 0);
    f.app.selection = on_floor[1];
    EXPECT_FALSE(drawn_with("refusé"));
}

// A cabinet's bar takes the sizes its properties take: 50 mm of height,
// which leaves no carcass, is refused, and the cabinet keeps its height; a
// height within them is taken.
TEST_F(KitchenView3d, TheBarRefusesACabinetSizeItsPropertiesRefuse) {
    const std::uint32_t id = f.app.project.cabinets.front().id;
    const double height = f.app.project.cabinets.front().height;
    const auto height_now = [&] {
        for (const Cabinet& cabinet : f.app.project.cabinets) {
            if (cabinet.id == id) return cabinet.height;
        }
        return -1.0;
    };
    const auto body = [this] { draw_view(); };
    f.app.selection = id;
    f.ui.idle(body, 3);
    const auto type_height = [&](const char* typed) {
        const std::optional<ImVec2> field = test::item_right_of(f.ui, body, "H", 990, false);
        ASSERT_TRUE(field);
        f.ui.click(*field, body);
        f.ui.type(typed, body);
        f.ui.press(test::HeadlessUi::enter_key, body);
        f.ui.move_mouse(ImVec2(-100, -100));
        f.ui.idle(body, 2);
    };
    type_height("50");
    EXPECT_TRUE(test::first_drawn_holding(f.ui, body, "refusé"));
    EXPECT_EQ(height_now(), height);
    type_height("2400");
    EXPECT_EQ(height_now(), 2400);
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

// A drag of the background, the button's release coming with the pointer's
// last step as it often does on a loaded machine, turns or pans the camera
// as far as the same drag whose release comes a frame later: for the
// primary button (turning, panning with Shift), the secondary and the
// middle one.
TEST(View3d, TheCameraTakesThePointersLastMovementInTheFrameOfTheRelease) {
    const struct {
        ImGuiMouseButton button;
        bool shift;
    } cases[] = {{ImGuiMouseButton_Left, false},
                 {ImGuiMouseButton_Left, true},
                 {ImGuiMouseButton_Right, false},
                 {ImGuiMouseButton_Middle, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << (c.shift ? " with Shift" : ""));
        OrbitCamera ended[2];
        for (const bool with_release : {false, true}) {
            Fixture f;
            f.ui.move_mouse({400, 300});
            f.ui.idle(f.body);
            const OrbitCamera start = f.app.camera;
            ImGuiIO& io = ImGui::GetIO();
            io.KeyShift = c.shift;
            io.MouseDown[c.button] = true;
            f.ui.frame(f.body);
            for (const float x : {420.0f, 440.0f}) {
                f.ui.move_mouse({x, 310});
                f.ui.frame(f.body);
            }
            f.ui.move_mouse({455, 320});
            if (!with_release) f.ui.frame(f.body);
            io.MouseDown[c.button] = false;
            f.ui.frame(f.body);
            f.ui.idle(f.body);
            io.KeyShift = false;
            EXPECT_NE(f.app.camera, start);
            ended[with_release] = f.app.camera;
        }
        EXPECT_EQ(ended[true], ended[false]);
    }
}

// A cabinet dragged along the floor ends under the pointer where the button
// is released, the last step with it when both come in one frame, and the
// drag, that last step included, is undone at once.
TEST(View3d, ADraggedCabinetTakesThePointersLastMovementInTheFrameOfTheRelease) {
    V3 ended[2];
    for (const bool with_release : {false, true}) {
        Fixture f;
        f.body = [&f] {
            commit_edit(f.app);
            draw_view3d(f.app);
        };
        // The camera looks down at the first cabinet from 4 m.
        const Cabinet& first = f.app.project.cabinets.front();
        f.app.camera.target = {static_cast<float>(first.placement.position.x + first.width / 2), 400,
                               static_cast<float>(first.placement.position.z + first.depth / 2)};
        f.app.camera.distance = 4000;
        f.app.camera.pitch = 0.6f;
        f.ui.idle(f.body);
        ASSERT_TRUE(f.app.view.view_rect);
        const auto [x0, y0, x1, y1] = *f.app.view.view_rect;
        View3dInput view;
        view.min = {x0, y0};
        view.size = {x1 - x0, y1 - y0};
        // The screen point of the middle of a cabinet's part that the
        // pointer picks as that cabinet.
        std::optional<std::pair<Vec2f, std::uint32_t>> grab;
        for (const SceneItem& m : f.app.view.scene.items) {
            const auto at = view3d_project(f.app, view, transform_point(m.placement * m.local, 0.5f * m.size));
            if (!at || at->x < x0 + 40 || at->x > x1 - 80 || at->y < y0 + 40 || at->y > y1 - 40) continue;
            const PickRay ray = view3d_ray(f.app, view, *at);
            const auto item = pick_item(f.app.project, f.app.view.scene, ray.origin, ray.direction);
            if (item && item->kind == ItemKind::Cabinet) {
                grab = std::pair{*at, item->id};
                break;
            }
        }
        ASSERT_TRUE(grab);
        const auto position = [&] {
            return item_pose(f.app.project, ItemKind::Cabinet, grab->second).value().position;
        };
        const V3 start = position();
        const std::size_t steps = f.app.history.undo_steps().size();
        f.ui.move_mouse({grab->first.x, grab->first.y});
        f.ui.frame(f.body);
        f.ui.mouse_button(true);
        f.ui.frame(f.body);
        // Towards the camera, away from the back wall.
        for (const float dy : {15.0f, 30.0f}) {
            f.ui.move_mouse({grab->first.x, grab->first.y + dy});
            f.ui.frame(f.body);
        }
        f.ui.move_mouse({grab->first.x, grab->first.y + 50});
        if (!with_release) f.ui.frame(f.body);
        f.ui.mouse_button(false);
        f.ui.frame(f.body);
        f.ui.idle(f.body);
        EXPECT_FALSE(f.app.view.drag.running());
        ASSERT_NE(position(), start);
        ended[with_release] = position();
        EXPECT_EQ(f.app.history.undo_steps().size(), steps + 1) << "one step for the whole drag";
        ASSERT_TRUE(undo_edit(f.app));
        EXPECT_EQ(position(), start);
    }
    EXPECT_EQ(ended[true], ended[false]);
}

}  // namespace view3d_test
}  // namespace vq
