// The company's submenu drawn by the toolkit with the program's fonts,
// without a display: a logo that cannot be read is told under the form,
// wrapped as wide as the form, however long the path it names.

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <fstream>
#include <string>
#include <string_view>

#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/options_menu.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace vq {
namespace company_menu_test {

TEST(CompanyMenu, AnUnreadableLogosLongPathWrapsUnderTheForm) {
    test::ScratchFolder scratch{"company_menu"};
    test::ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
    const LanguageOverride german(Language::German);
    test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    App app;
    const std::string folder = "Entreprise/Communication/Identite_visuelle/Logos/2026";
    std::filesystem::create_directories(scratch.path() / folder);
    const std::filesystem::path logo =
        scratch.path() / folder / "logo_menuiserie_dupont_et_fils_version_finale_couleur.png";
    std::ofstream(logo) << "x";
    app.settings.company.logo_path = logo.string();
    float menu_width = 0;
    ui.idle(
        [&] {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::Begin("entreprise", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoDecoration);
            company_menu(app);
            menu_width = ImGui::GetWindowWidth();
            ImGui::End();
        },
        3);
    std::string message;
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (message.empty() && !text.text.starts_with("Logo")) continue;
        if (message.find("Bild.") != std::string::npos) break;
        message += (message.empty() ? "" : " ") + text.text;
    }
    EXPECT_NE(message.find("Wählen Sie ein PNG- oder JPG-Bild."), std::string::npos) << message;
    // The menu keeps to its form's width rather than the message's one line.
    EXPECT_LT(menu_width, 700) << message;
}

}  // namespace company_menu_test
}  // namespace vq
