// Rows drawn on the selection's fill keep their text readable on it: a
// selected row, a section header and an open menu, in
// both themes, their glyphs in the selection text colour; rows at rest keep
// the ordinary text colour, and rows given a colour of their own keep it.

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "app/ui/headless_ui.h"
#include "app/ui/readable_colors.h"
#include "app/ui/selection_rows.h"
#include "app/ui/visual_style.h"

namespace vq {
namespace selection_rows_test {

// The colours of the glyphs the window drew inside `rect`, short of the
// window's rounded border at its sides.
std::set<ImU32> glyph_colours(const ImDrawList& list, ImRect rect) {
    rect.Expand(ImVec2(-20, -2));
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    std::set<ImU32> colours;
    for (const ImDrawVert& vertex : list.VtxBuffer) {
        if (vertex.uv.x == white.x && vertex.uv.y == white.y) continue;
        if (rect.Contains(vertex.pos)) colours.insert(vertex.col);
    }
    return colours;
}

// The draw list holding the last window's items, after the frame.
const ImDrawList& list_of(const char* window) { return *ImGui::FindWindowByName(window)->DrawList; }

class SelectionRows : public ::testing::TestWithParam<Theme> {};

TEST_P(SelectionRows, TextOnTheSelectionsFillIsInTheSelectionTextColour) {
    test::HeadlessUi ui(GetParam());
    const VisualStyle& style = current_visual_style();
    const ImU32 on_fill = to_imgui_color(style.selection_text);
    ASSERT_GE(contrast_ratio(relative_luminance(style.selection_text), relative_luminance(style.selection_background)),
              4.5);
    const ImU32 ordinary = ImGui::GetColorU32(ImGuiCol_Text);
    ASSERT_NE(on_fill, ordinary);

    const ImU32 orange = IM_COL32(255, 140, 0, 255);
    ImRect selected_row, coloured_row, resting_row, header;
    const auto body = [&] {
        ImGui::Dummy(ImVec2(0, 20));
        selectable("Bas 60", true);
        selected_row = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        ImGui::PushStyleColor(ImGuiCol_Text, orange);
        selectable("Mur nord (fond)", true);
        ImGui::PopStyleColor();
        coloured_row = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        bool resting = false;
        selectable("Haut 60", &resting);
        resting_row = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        if (collapsing_header("Main-d'œuvre")) ImGui::TextUnformatted("contenu");
        header = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    };
    ui.idle(body);
    const ImDrawList& list = list_of("essai");
    EXPECT_EQ(glyph_colours(list, selected_row), std::set<ImU32>{on_fill});
    EXPECT_EQ(glyph_colours(list, coloured_row), std::set<ImU32>{orange}) << "a colour of the caller's own stays";
    EXPECT_EQ(glyph_colours(list, resting_row), std::set<ImU32>{ordinary});
    EXPECT_EQ(glyph_colours(list, header), std::set<ImU32>{on_fill});
}

// An open menu's title, in a menu bar, is drawn as a selected row; closed,
// it is an ordinary one.
TEST_P(SelectionRows, AnOpenMenusTitleIsInTheSelectionTextColour) {
    test::HeadlessUi ui(GetParam());
    const ImU32 on_fill = to_imgui_color(current_visual_style().selection_text);
    const ImU32 ordinary = ImGui::GetColorU32(ImGuiCol_Text);
    ImRect title;
    bool open = false;
    const auto body = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 620));
        ImGui::SetNextWindowSize(ImVec2(400, 60));
        ImGui::Begin("barre", nullptr, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoDecoration);
        if (ImGui::BeginMenuBar()) {
            open = begin_menu("Options");
            if (open) {
                ImGui::MenuItem("Langue");
                ImGui::EndMenu();
            }
            title = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
            ImGui::EndMenuBar();
        }
        ImGui::End();
    };
    ui.idle(body);
    ASSERT_FALSE(open);
    EXPECT_EQ(glyph_colours(list_of("barre"), title), std::set<ImU32>{ordinary});
    ui.click(title.GetCenter(), body);
    ui.move_mouse(ImVec2(880, 300));
    ui.idle(body);
    ASSERT_TRUE(open);
    EXPECT_EQ(glyph_colours(list_of("barre"), title), std::set<ImU32>{on_fill});
}

INSTANTIATE_TEST_SUITE_P(Themes, SelectionRows, ::testing::Values(Theme::Dark, Theme::Light),
                         [](const ::testing::TestParamInfo<Theme>& info) {
                             return info.param == Theme::Dark ? std::string("Dark") : std::string("Light");
                         });

}  // namespace selection_rows_test
}  // namespace vq
