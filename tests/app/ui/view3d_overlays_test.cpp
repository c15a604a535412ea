// What the 3-D view draws over the scene for a selected cabinet, read from
// the toolkit's draw list.

#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <vector>

#include "app/session/edit_commands.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/view3d_input.h"
#include "app/ui/headless_ui.h"
#include "app/ui/view3d_overlays.h"
#include "format/language.h"
#include "templates/cabinet_templates.h"

namespace vq {
namespace view3d_overlays_test {

TEST(View3dOverlays, TheTurningRingIsItsVioletAtThreeQuartersOpacity) {
    LanguageOverride french{Language::French};
    App app;
    Project project;
    Cabinet cabinet = cabinet_from_template(CabinetTemplate::base_doors, 1, "Bas", 600, 720, 560, 0);
    cabinet.placement.position = {2000, 0, 1500};
    project.cabinets.push_back(cabinet);
    replace_open_project(app, project, std::nullopt, "");
    refresh_scene(app, app.view);
    zoom_to_fit(app);
    app.selection = 1;

    test::HeadlessUi ui;
    std::vector<ImU32> colours;
    ui.frame([&] {
        View3dInput input;
        input.min = {0, 0};
        input.size = {1200, 800};
        ImDrawList* draw = ImGui::GetWindowDrawList();
        const int before = draw->VtxBuffer.Size;
        draw_view3d_overlays(app, input);
        for (int i = before; i < draw->VtxBuffer.Size; ++i) colours.push_back(draw->VtxBuffer[i].col);
    });
    // (168, 85, 247) at 0.75 is the premultiplied (126, 64, 185, 191): the
    // same violet at alpha 191 once straight, not a darker one.
    EXPECT_GT(std::ranges::count(colours, IM_COL32(168, 85, 247, 191)), 0);
    EXPECT_EQ(std::ranges::count(colours, IM_COL32(126, 64, 185, 191)), 0);
}

}  // namespace view3d_overlays_test
}  // namespace vq
