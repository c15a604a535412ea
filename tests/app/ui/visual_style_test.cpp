/*
 * Checks the colours and sizes of the light and dark themes, first as plain style values, then as
 * the toolkit receives them. `program_visual_style` gives a theme's finished style, whereas a
 * style from `base_visual_style` is completed by `apply_visual_style`, which fills in the weak
 * text colour if it is absent. Contrast is measured with `ratio` against the panel, window and
 * faint grounds, so changing one of these grounds can fail a text or border whose own colour did
 * not change. The last test needs a live headless context, because the toolkit's style belongs to
 * it.
 */
#include "app/ui/visual_style.h"

#include <gtest/gtest.h>

#include <array>

#include "app/ui/headless_ui.h"

namespace visual_style_test {

using vq::Color32;
using vq::rgb;

double ratio(Color32 a, Color32 b) { return vq::contrast_ratio(vq::relative_luminance(a), vq::relative_luminance(b)); }

TEST(VisualStyle, TextsAndBordersReachTheirContrastOnEveryGroundOfBothThemes) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const vq::VisualStyle& style = vq::program_visual_style(dark);
        // A colour has to reach its minimum on each of the three, so the ground closest to it in
        // luminance decides.
        const std::array<Color32, 3> grounds{style.panel_fill, style.window_fill, style.faint_background};
        struct Case {
            const char* name;
            Color32 color;
            double minimum;
        };
        // `weak_text` is optional and read here without a check: a finished style must have it
        // set. Borders need only 3.0, against 4.5 for texts.
        const Case cases[] = {{"text", style.text, 4.5},
                              {"weak text", *style.weak_text, 4.5},
                              {"hyperlink", style.hyperlink, 4.5},
                              {"warning", style.warning_text, 4.5},
                              {"error", style.error_text, 4.5},
                              {"inactive border", style.inactive_border, 3.0},
                              {"hovered border", style.hovered_border, 3.0}};
        for (const Case& c : cases) {
            for (const Color32 ground : grounds) EXPECT_GE(ratio(c.color, ground), c.minimum) << c.name;
        }
        // This equality extends the hovered border's contrast check to the active border. Selected
        // text is measured apart, since it lies on its own background and not on the three
        // grounds.
        EXPECT_EQ(style.hovered_border, style.active_border);
        EXPECT_GE(ratio(style.selection_text, style.selection_background), 4.5);
    }
    // The light theme's selection text on its amber selection.
    EXPECT_EQ(vq::program_visual_style(false).selection_background, rgb(240, 196, 150));
}

TEST(VisualStyle, ThemeGroundsAndSizesAreTheProgramsOwn) {
    const vq::VisualStyle& light = vq::program_visual_style(false);
    const vq::VisualStyle& dark = vq::program_visual_style(true);
    EXPECT_EQ(light.panel_fill, rgb(232, 232, 228));
    EXPECT_EQ(dark.panel_fill, rgb(26, 29, 36));
    EXPECT_EQ(dark.window_fill, rgb(32, 36, 45));
    EXPECT_EQ(light.extreme_background, rgb(246, 246, 243));
    EXPECT_EQ(light.window_shadow, (Color32{0, 0, 0, 45}));
    EXPECT_EQ(light.heading_size, 17.0f);
    EXPECT_EQ(light.small_size, 10.5f);
    EXPECT_EQ(dark.widget_rounding, 6.0f);
}

TEST(VisualStyle, AWeakTextColourAlreadySetIsTheStartingPoint) {
    vq::VisualStyle fresh = vq::base_visual_style(false);
    vq::apply_visual_style(fresh);
    // Absent, it comes from the adjusted text faded by the weak alpha.
    const std::array<Color32, 3> grounds{fresh.panel_fill, fresh.window_fill, fresh.faint_background};
    // `fresh.text` is read after the application, so the expected colour starts from the adjusted
    // text: faded to 0.6 first, then made readable at 4.5. Fading last could take it below that
    // contrast again.
    EXPECT_EQ(*fresh.weak_text, vq::readable_text_color(vq::scale_color(fresh.text, 0.6f), grounds, 4.5f));

    vq::VisualStyle second = vq::base_visual_style(false);
    second.weak_text = rgb(20, 40, 160);  // stored by a first application, reads already
    vq::apply_visual_style(second);
    EXPECT_EQ(*second.weak_text, rgb(20, 40, 160));
    // Applying again keeps what the first application stored.
    vq::VisualStyle again = fresh;
    // The copy carries a weak colour already, so it takes the same path as `second`: the colour is
    // kept, not derived anew.
    vq::apply_visual_style(again);
    EXPECT_EQ(again.weak_text, fresh.weak_text);
}

TEST(VisualStyle, TheToolkitStyleGetsTheSizesAndGrounds) {
    vq::test::HeadlessUi ui(vq::Theme::Dark);
    const ImGuiStyle& style = ImGui::GetStyle();
    EXPECT_EQ(style.FrameRounding, 6.0f);
    EXPECT_EQ(style.WindowRounding, 10.0f);
    EXPECT_EQ(style.PopupRounding, 8.0f);
    EXPECT_EQ(style.ItemSpacing.x, 7.0f);
    EXPECT_EQ(style.ItemSpacing.y, 5.0f);
    // Controls are 24 points high with 12.5-point text.
    EXPECT_FLOAT_EQ(12.5f + 2 * style.FramePadding.y, 24.0f);
    // The toolkit holds its colours as floats; packing them back to 8 bits per channel allows an
    // exact comparison.
    const ImU32 panel = ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_WindowBg]);
    EXPECT_EQ(panel, vq::to_imgui_color(rgb(26, 29, 36)));
    EXPECT_TRUE(vq::current_visual_style().dark_mode);
    EXPECT_FALSE(vq::is_dark_theme(vq::Theme::Light));
}

}  // namespace visual_style_test
