// The colours tab of the materials window on a toolkit context without a
// window, with the interface's fonts: the ambiance cards' frames stand clear
// of the line above them.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/materials_colours_tab.h"
#include "app/ui/materials_window.h"
#include "format/language.h"

namespace materials_colours_tab_test {

TEST(ColoursTab, TheAmbianceCardsLeaveTheLineAboveThemWhole) {
    const vq::LanguageOverride french(vq::Language::French);
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    vq::App app;
    vq::MaterialsWindowState state;
    ImGui::GetIO().DisplaySize = ImVec2(1000, 2000);
    const auto body = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(900, 1900));
        ImGui::Begin("couleurs", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        vq::colours_tab(app, state);
        ImGui::End();
    };
    ui.idle(body, 3);
    const std::vector<vq::DrawnText> texts = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    const auto hint = std::ranges::find_if(
        texts, [](const vq::DrawnText& text) { return text.text.starts_with("Un jeu de matériaux harmonisés"); });
    ASSERT_NE(hint, texts.end());
    EXPECT_FALSE(hint->covered);
}

}  // namespace materials_colours_tab_test
