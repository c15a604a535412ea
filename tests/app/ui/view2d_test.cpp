// A 2-D view drawn on a toolkit context without a window: its tool strip
// acts on the view's state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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


// A free panel read from a project file with a free contour of twenty-two
// thousand corners, seen face on: its footprint has more triangles than
// 16-bit indices reach. The program's back end takes a draw list in parts,
// each with its vertex offset (it honours them, as set here): every vertex
// drawn is one a triangle uses, where one reservation for the whole
// footprint wrapped its indices round to the vertices of other triangles.
TEST(View2d, AFootprintOfMoreTrianglesThanSixteenBitIndicesReachIsDrawn) {
    test::HeadlessUi ui;
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    App app;
    Project project = demo_kitchen();
    project.cabinets.clear();
    SimplePanel panel;
    panel.id = 9000;
    panel.name = "Peigne";
    panel.material = project.library.panels.front().name;
    panel.length = 2000;
    panel.width = 2000;
    panel.thickness = 19;
    panel.orientation = Orientation::FrontY;
    panel.position = {0, 0, 0};
    // A star: spikes 450 mm long all round, each a triangle of some 100 mm².
    PanelShape::Polygon star;
    constexpr int corners = 22000;
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * 3.14159265358979323846 * i / corners;
        const double radius = i % 2 == 0 ? 950 : 500;
        star.points.emplace_back(1000 + radius * std::cos(angle), 1000 + radius * std::sin(angle));
    }
    panel.shape.value = std::move(star);
    project.panels = {panel};
    replace_open_project(app, std::move(project), std::nullopt, "Prêt.");
    const auto body = [&] { draw_view2d(app, CentralTab::Front); };
    ui.idle(body);
    int vertices = 0, offsets = 0;
    for (int l = 0; l < ImGui::GetDrawData()->CmdListsCount; ++l) {
        const ImDrawList& list = *ImGui::GetDrawData()->CmdLists[l];
        vertices = std::max(vertices, list.VtxBuffer.Size);
        std::vector<int> uses(static_cast<std::size_t>(list.VtxBuffer.Size), 0);
        for (const ImDrawCmd& command : list.CmdBuffer) {
            offsets = std::max(offsets, static_cast<int>(command.VtxOffset));
            for (unsigned i = 0; i < command.ElemCount; ++i) {
                const unsigned vertex = command.VtxOffset + list.IdxBuffer[static_cast<int>(command.IdxOffset + i)];
                ASSERT_LT(vertex, uses.size());
                ++uses[vertex];
            }
        }
        EXPECT_EQ(std::count(uses.begin(), uses.end(), 0), 0) << "vertices no triangle uses, list " << l;
    }
    EXPECT_GT(vertices, 1 << 16);
    EXPECT_GT(offsets, 0);
}

// With the pointer over the view, the arrows move the selection; while a
// text field is being typed into they are the field's, to move its cursor.
TEST(View2d, ArrowsMoveTheSelectionUnlessATextFieldIsBeingTypedInto) {
    test::HeadlessUi ui;
    constexpr int left = 5;
    ImGui::GetIO().KeyMap[ImGuiKey_LeftArrow] = left;
    App app;
    replace_open_project(app, demo_kitchen(), std::nullopt, "Prêt.");
    app.selection = app.project.cabinets.front().id;
    const auto x = [&] { return app.project.cabinets.front().placement.position.x; };
    std::string typed = "600";
    bool take_keys = false;
    const auto body = [&] {
        draw_view2d(app, CentralTab::Front);
        test::text_field_below(typed, take_keys);
    };
    ui.move_mouse({450, 350});
    ui.idle(body);
    const double at_start = x();
    ui.press(left, body);
    EXPECT_DOUBLE_EQ(x(), at_start - 1);

    take_keys = true;
    ui.frame(body);
    take_keys = false;
    ui.idle(body);
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    ui.press(left, body);
    EXPECT_DOUBLE_EQ(x(), at_start - 1);
}

// A drag on the empty canvas moves the drawing by the pointer's whole
// movement, the last step with it when the button comes up in the same frame.
TEST(View2d, APanTakesThePointersLastMovementInTheFrameOfTheRelease) {
    test::HeadlessUi ui;
    App app;
    replace_open_project(app, demo_kitchen(), std::nullopt, "Prêt.");
    const auto body = [&] { draw_view2d(app, CentralTab::Top); };
    ui.move_mouse({880, 580});
    ui.idle(body);
    const float start_x = app.view2d->pan.x, start_y = app.view2d->pan.y;
    ui.drag_released_with_last_step({{880, 560}, {880, 540}, {880, 525}}, body);
    EXPECT_FLOAT_EQ(app.view2d->pan.x, start_x);
    EXPECT_FLOAT_EQ(app.view2d->pan.y, start_y - 55);
}

}  // namespace view2d_test
}  // namespace vq
