// The company's submenu drawn by the toolkit with the program's fonts,
// without a display: its fields keep the menu's default width frame after
// frame, and a logo that cannot be read is told under the form, wrapped as
// wide as the form, however long the path it names.

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/options_menu.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace vq {
namespace company_menu_test {

// The submenu as the menu bar draws it: a window that fits its content.
// Gives the window's font size and width.
ImVec2 draw_company_menu(App& app) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::Begin("entreprise", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoDecoration);
    company_menu(app);
    const ImVec2 metrics(ImGui::GetFontSize(), ImGui::GetWindowWidth());
    ImGui::End();
    return metrics;
}

// Every text field of the form, in either market, is 16 font sizes wide (the
// toolkit's default in a menu) however many frames the menu stays open: a
// field sized after its own column would shrink to the logo row's width.
TEST(CompanyMenu, EveryFieldKeepsTheMenusDefaultWidth) {
    test::ScratchFolder scratch{"company_menu_width"};
    test::ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
    const LanguageOverride french(Language::French);
    test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    App app;
    float font_size = 0;
    const auto body = [&] { font_size = draw_company_menu(app).x; };
    const struct {
        MarketRegion market;
        std::vector<std::string_view> labels;
    } markets[] = {
        {MarketRegion::France,
         {"Raison sociale", "Adresse", "Téléphone", "E-mail", "SIRET", "N° de TVA intracommunautaire", "RCS ou RM",
          "Assurance décennale", "IBAN (facultatif)"}},
        {MarketRegion::Usa, {"Raison sociale", "EIN", "Licence", "IBAN (facultatif)"}},
    };
    for (const auto& [market, labels] : markets) {
        app.project.library.pricing.region = market;
        ui.idle(body, 30);
        for (const std::string_view label : labels) {
            // The field's left edge, then its right one, by the pointer.
            const std::optional<ImVec2> start = test::item_right_of(ui, body, label);
            ASSERT_TRUE(start) << label;
            const ImGuiID field = GImGui->HoveredId;
            float left = start->x;
            const auto hovers = [&](float x) {
                ui.move_mouse(ImVec2(x, start->y));
                ui.frame(body);
                return GImGui->HoveredId == field;
            };
            while (hovers(left - 1)) --left;
            float right = start->x;
            while (right < 1000 && hovers(right + 1)) ++right;
            EXPECT_NEAR(right - left, 16 * font_size, 2) << label;
        }
    }
}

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
    ui.idle([&] { menu_width = draw_company_menu(app).y; }, 3);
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
