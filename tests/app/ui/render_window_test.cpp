// The render settings grid on a toolkit context without a window: the sun
// and exposure rows are checked number fields with their ranges and units.

#include <gtest/gtest.h>

#include "app/state/app.h"
#include "app/state/render_window_state.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/number_field.h"
#include "app/ui/render_window.h"
#include "app/ui/ui_memory.h"
#include "format/language.h"

namespace vq {
namespace render_window_test {

// The identifier of a field of the grid, inside its table.
ImGuiID grid_field_id(test::HeadlessUi& ui, const char* name) {
    ImGuiID id = 0;
    ui.frame([&] {
        ImGui::PushOverrideID(ImGui::GetID("##reglages_rendu"));
        id = ImGui::GetID(name);
        ImGui::PopID();
    });
    return id;
}

// Clicks the field, types `text` and presses Enter; the field's refusal
// message, if any.
std::optional<std::string> type_into(test::HeadlessUi& ui, const std::function<void()>& body, ImGuiID id,
                                     const std::string& text) {
    const std::optional<ImVec2> at = test::find_item(ui, body, id, 600, 300);
    EXPECT_TRUE(at) << text;
    if (!at) return std::nullopt;
    ui.click(*at, body);
    ui.type(text, body);
    ui.press(test::HeadlessUi::enter_key, body);
    ui.idle(body);
    return stored_text(field_message_id(id));
}

TEST(RenderSettingsGrid, SunAndExposureAreCheckedWithTheirRanges) {
    const LanguageOverride french(Language::French);
    test::HeadlessUi ui;
    RenderWindowState state;
    const auto body = [&] { render_settings_grid(state); };
    const ImGuiID direction = grid_field_id(ui, "##soleil_direction");
    const ImGuiID exposure = grid_field_id(ui, "##exposition");

    const std::optional<std::string> refused = type_into(ui, body, direction, "400");
    EXPECT_EQ(state.sun_azimuth_deg, 200);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("Rotation"), std::string::npos) << *refused;
    EXPECT_NE(refused->find("360"), std::string::npos) << *refused;
    EXPECT_FALSE(type_into(ui, body, direction, "12,5"));
    EXPECT_EQ(state.sun_azimuth_deg, 12.5f);

    EXPECT_TRUE(type_into(ui, body, exposure, "4"));
    EXPECT_EQ(state.exposure_ev, 0);
    EXPECT_FALSE(type_into(ui, body, exposure, "-1,5"));
    EXPECT_EQ(state.exposure_ev, -1.5f);
    EXPECT_EQ(state.sun_azimuth_deg, 12.5f);
}

// The rows the grid laid out in the last frame.
int grid_rows(test::HeadlessUi& ui, RenderWindowState& state) {
    ImGuiID table = 0;
    ui.frame([&] {
        table = ImGui::GetID("##reglages_rendu");
        render_settings_grid(state);
    });
    const ImGuiTable* laid = ImGui::TableFindByID(table);
    return laid ? laid->CurrentRow + 1 : 0;
}

TEST(RenderSettingsGrid, TheSunRowsShowInTheDayAmbienceOnly) {
    test::HeadlessUi ui;
    RenderWindowState state;
    state.sun_azimuth_deg = 90;
    EXPECT_EQ(grid_rows(ui, state), 6);
    for (const Ambience ambience : {Ambience::Studio, Ambience::Evening}) {
        state.ambience = ambience;
        EXPECT_EQ(grid_rows(ui, state), 4);
    }
    state.ambience = Ambience::Day;
    EXPECT_EQ(grid_rows(ui, state), 6);
    EXPECT_EQ(state.sun_azimuth_deg, 90);
}

// In every language the settings column holds its texts: none runs past
// its right edge (the check boxes' labels wrap).
TEST(RenderWindow, TheSettingsColumnHoldsItsTextsInEveryLanguage) {
    for (const Language language : {Language::French, Language::English, Language::Spanish, Language::German,
                                    Language::Italian, Language::Portuguese}) {
        const LanguageOverride chosen(language);
        test::HeadlessUi ui;
        App app;
        app.render_window_open = true;
        ui.idle([&] { render_window_frame(app); }, 3);
        const ImGuiWindow* column = nullptr;
        for (const ImGuiWindow* window : GImGui->Windows) {
            if (std::string_view(window->Name).find("/##colonne_reglages") != std::string_view::npos) column = window;
        }
        ASSERT_NE(column, nullptr);
        EXPECT_GT(column->Size.x, 200);
        EXPECT_LE(column->ContentSize.x, column->Size.x) << static_cast<int>(language);
    }
}

// The render window made narrower than twice the settings column's least
// width, then wide again: the column is squeezed into half the window while
// it is narrow, and takes its width again after.
TEST(RenderWindow, TheSettingsColumnTakesItsWidthAgainWhenTheWindowGrowsBack) {
    test::HeadlessUi ui;
    ImGui::GetIO().DisplaySize = ImVec2(1920, 1080);
    App app;
    app.render_window_open = true;
    const auto column_width_at = [&](float width) {
        ui.idle([&] {
            ImGui::SetWindowSize("###rendu_photoréaliste", ImVec2(width, 700));
            render_window_frame(app);
        }, 3);
        for (const ImGuiWindow* window : GImGui->Windows) {
            if (std::string_view(window->Name).find("/##colonne_reglages") != std::string_view::npos) {
                return window->Size.x;
            }
        }
        return 0.0f;
    };
    EXPECT_EQ(column_width_at(1100), 300);
    EXPECT_EQ(column_width_at(400), 220);
    EXPECT_EQ(column_width_at(1100), 300);
    // The column's edge dragged, as the toolkit does it: the width the user
    // chose is the one that comes back.
    ImGuiWindow* window = ImGui::FindWindowByName("###rendu_photoréaliste");
    ASSERT_NE(window, nullptr);
    ImGuiTable* table = ImGui::TableFindByID(window->GetIDNoKeepAlive("##rendu_volets"));
    ASSERT_NE(table, nullptr);
    table->Columns[0].WidthRequest = 260;
    EXPECT_EQ(column_width_at(1100), 260);
    EXPECT_EQ(column_width_at(400), 220);
    EXPECT_EQ(column_width_at(1100), 260);
}

// In a main window smaller than the render window's first size (960 × 600,
// the smallest it allows) the window stays inside it, its close control and
// its hint in sight; with room it keeps its first size.
TEST(RenderWindow, StaysInsideTheMainWindowAtItsSmallestSize) {
    const LanguageOverride chosen(Language::Portuguese);
    for (const ImVec2 screen : {ImVec2(960, 600), ImVec2(1500, 900)}) {
        SCOPED_TRACE(screen.x);
        test::HeadlessUi ui;
        ImGui::GetIO().DisplaySize = screen;
        App app;
        app.render_window_open = true;
        ImRect shown;
        ui.idle([&] {
            render_window_frame(app);
            if (const ImGuiWindow* window = ImGui::FindWindowByName("###rendu_photoréaliste")) shown = window->Rect();
        }, 3);
        EXPECT_TRUE(test::within_screen(shown, screen));
        if (screen.x > 1200) {
            EXPECT_EQ(shown.GetWidth(), 1100);
            EXPECT_EQ(shown.GetHeight(), 700);
        }
    }
}

}  // namespace render_window_test
}  // namespace vq
