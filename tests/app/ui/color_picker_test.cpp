#include "app/ui/color_picker.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <sstream>
#include <string>
#include <utility>

#include "app/ui/headless_ui.h"
#include "format/language.h"

namespace vq {
namespace color_picker_test {

TEST(ColorPicker, TypedCodeSetsTheColourAndShowsItInUpperCase) {
    LanguageOverride french{Language::French};
    test::HeadlessUi ui;
    ColorPickerState state;
    Rgb colour{0.5f, 0.5f, 0.5f};
    bool changed = false;
    ImVec2 centre;
    const auto body = [&] {
        changed |= color_code_field(state, colour);
        centre = (ImGui::GetItemRectMin() + ImGui::GetItemRectMax()) * 0.5f;
    };
    ui.idle(body);
    EXPECT_EQ(state.code, "#808080");
    ui.click(centre, body);
    ui.type("#cba775", body);
    ui.press(test::HeadlessUi::enter_key, body);
    ui.idle(body);
    EXPECT_TRUE(changed);
    EXPECT_EQ(colour, (Rgb{203 / 255.0f, 167 / 255.0f, 117 / 255.0f}));
    EXPECT_EQ(state.code, "#CBA775");

    // A text that reads as no colour changes nothing.
    changed = false;
    ui.click(centre, body);
    ui.type("#ggg000", body);
    ui.press(test::HeadlessUi::enter_key, body);
    ui.idle(body);
    EXPECT_EQ(colour, (Rgb{203 / 255.0f, 167 / 255.0f, 117 / 255.0f}));
    EXPECT_EQ(state.code, "#CBA775");
}

TEST(ColorPicker, FourteenRecentColoursNewestFirstWithoutRepeats) {
    forget_recent_colors();
    for (std::uint32_t i = 1; i <= 15; ++i) remember_recent_color(unpack_color(i * 0x010101));
    ASSERT_EQ(recent_colors().size(), recent_color_limit);
    EXPECT_EQ(recent_colors().front(), 15u * 0x010101);
    EXPECT_EQ(recent_colors().back(), 2u * 0x010101);  // the first one was pushed out
    remember_recent_color(unpack_color(5 * 0x010101));
    EXPECT_EQ(recent_colors().size(), recent_color_limit);
    EXPECT_EQ(recent_colors()[0], 5u * 0x010101);
    EXPECT_EQ(recent_colors()[1], 15u * 0x010101);
    remember_recent_color(Rgb{1.2f, -0.1f, 0.5f});
    EXPECT_EQ(recent_colors().front(), 0xFF0080u);
    forget_recent_colors();
}

// The sliders take no typed text: a Ctrl+click typing 5 on the saturation
// slider keeps it within 0 to 1 (the toolkit's own box, which reads a
// decimal point only and checks no range, would set 5 and a colour whose
// channels leave 0 to 1).
TEST(ColorPicker, TheSlidersTakeNoTypedValue) {
    LanguageOverride french{Language::French};
    test::HeadlessUi ui;
    Hsv hsv{30, 0.5f, 0.5f};
    ImVec2 saturation;
    const auto body = [&] {
        hsv_slider_grid(hsv);
        // The grid's three rows are the same height; the saturation slider is the second.
        const ImVec2 grid_max = ImGui::GetItemRectMax();
        const float row = ImGui::GetFrameHeightWithSpacing();
        saturation = ImVec2(grid_max.x - 40, grid_max.y - row * 1.5f);
    };
    ui.idle(body);
    ImGui::GetIO().KeyCtrl = true;
    ui.click(saturation, body);
    ImGui::GetIO().KeyCtrl = false;
    ui.type("5", body);
    ui.press(test::HeadlessUi::enter_key, body);
    ui.idle(body);
    EXPECT_LE(hsv.saturation, 1.0f);
    const Rgb colour = hsv_to_rgb(hsv);
    for (const float channel : {colour.r, colour.g, colour.b}) EXPECT_GE(channel, 0.0f);
}

// The sliders show their values with the language's decimal mark.
TEST(ColorPicker, TheSlidersShowTheLanguagesDecimalMark) {
    for (const auto& [language, shown] : {std::pair{Language::French, "30,000 0,500 0,250"},
                                          std::pair{Language::English, "30.000 0.500 0.250"}}) {
        LanguageOverride in{language};
        test::HeadlessUi ui;
        Hsv hsv{30, 0.5f, 0.25f};
        std::string drawn;
        ui.idle([&] {
            ImGui::LogToBuffer();
            hsv_slider_grid(hsv);
            drawn = GImGui->LogBuffer.c_str();
            ImGui::LogFinish();
        });
        // The numbers drawn, in order (the log also holds the labels and
        // the grid's and sliders' frames).
        std::string words;
        std::istringstream read(drawn);
        for (std::string word; read >> word;) {
            if (word.find_first_of("0123456789") != std::string::npos) words += (words.empty() ? "" : " ") + word;
        }
        EXPECT_EQ(words, shown);
    }
}

TEST(ColorPicker, HsvFormOfColours) {
    const struct {
        Rgb colour;
        float hue, saturation, value;
    } cases[] = {
        {{1, 0, 0}, 0, 1, 1},
        {{1, 0, 0.5f}, 330, 1, 1},
        {{0.4f, 0.4f, 0.4f}, 0, 0, 0.4f},
        {{0, 0, 0}, 0, 0, 0},
        {{0, 0.5f, 1}, 210, 1, 1},
    };
    for (const auto& c : cases) {
        const Hsv hsv = rgb_to_hsv(c.colour);
        EXPECT_NEAR(hsv.hue, c.hue, 1e-4) << c.hue;
        EXPECT_NEAR(hsv.saturation, c.saturation, 1e-6);
        EXPECT_NEAR(hsv.value, c.value, 1e-6);
        const Rgb back = hsv_to_rgb(hsv);
        EXPECT_NEAR(back.r, c.colour.r, 1e-5);
        EXPECT_NEAR(back.g, c.colour.g, 1e-5);
        EXPECT_NEAR(back.b, c.colour.b, 1e-5);
    }
    EXPECT_EQ(hsv_to_rgb({360, 1, 1}), hsv_to_rgb({0, 1, 1}));
}

}  // namespace color_picker_test
}  // namespace vq
