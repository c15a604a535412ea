/*
 * Defines the program's dark and light looks and installs one of them in ImGui. Each variant
 * starts as plain greys, then receives the program's sizes and grounds, and last has its text and
 * border colours adjusted for contrast against those grounds. Both are made once and kept for the
 * life of the program. Choosing a theme copies the matching variant into ImGui's style and records
 * its address in `ui_memory`, where widgets find the colours that ImGui's own table cannot hold.
 */
#include "app/ui/visual_style.h"

#include <imgui.h>

#include <algorithm>
#include <array>

#include "app/ui/ui_memory.h"
#include "platform/desktop_theme.h"

namespace vq {

namespace visual_style_detail {

// ImGui's colour table holds floats, so the colour goes through ImGui's packed form first.
ImVec4 vec(Color32 color) { return ImGui::ColorConvertU32ToFloat4(to_imgui_color(color)); }

}  // namespace visual_style_detail

// Sizes keep the defaults of `VisualStyle`, and `override_text` and `weak_text` stay empty, which
// later code takes as "derive it from `text`".
VisualStyle base_visual_style(bool dark_mode) {
    VisualStyle style;
    style.dark_mode = dark_mode;
    if (dark_mode) {
        style.panel_fill = rgb(27, 27, 27);
        style.window_fill = rgb(27, 27, 27);
        style.faint_background = rgb(32, 32, 32);
        style.extreme_background = rgb(10, 10, 10);
        style.code_background = rgb(64, 64, 64);
        style.text = rgb(140, 140, 140);
        style.inactive_text = rgb(180, 180, 180);
        style.strong_text = rgb(255, 255, 255);
        style.inactive_fill = rgb(60, 60, 60);
        style.inactive_weak_fill = rgb(60, 60, 60);
        style.hovered_fill = rgb(70, 70, 70);
        style.hovered_weak_fill = rgb(70, 70, 70);
        style.active_fill = rgb(55, 55, 55);
        style.active_weak_fill = rgb(55, 55, 55);
        style.selection_background = rgb(0, 92, 128);
        style.selection_text = rgb(192, 222, 255);
        style.hyperlink = rgb(90, 170, 255);
    } else {
        style.panel_fill = rgb(248, 248, 248);
        style.window_fill = rgb(248, 248, 248);
        style.faint_background = rgb(245, 245, 245);
        style.extreme_background = rgb(255, 255, 255);
        style.code_background = rgb(230, 230, 230);
        style.text = rgb(80, 80, 80);
        style.inactive_text = rgb(60, 60, 60);
        style.strong_text = rgb(0, 0, 0);
        style.inactive_fill = rgb(230, 230, 230);
        style.inactive_weak_fill = rgb(230, 230, 230);
        style.hovered_fill = rgb(220, 220, 220);
        style.hovered_weak_fill = rgb(220, 220, 220);
        style.active_fill = rgb(165, 165, 165);
        style.active_weak_fill = rgb(165, 165, 165);
        style.selection_background = rgb(144, 209, 255);
        style.selection_text = rgb(0, 83, 125);
        style.hyperlink = rgb(0, 155, 255);
    }
    // Borders start out equal to their fills and so do not show; `apply_visual_style` gives them
    // colours of their own. These copies must come after the theme's fills are set.
    style.inactive_border = style.inactive_fill;
    style.hovered_border = style.hovered_fill;
    style.active_border = style.active_fill;
    style.separator = style.inactive_fill;
    style.window_stroke = style.inactive_fill;
    // Black is the same premultiplied or not, so the alpha alone sets the shadow's strength.
    style.window_shadow = {0, 0, 0, 96};
    style.popup_shadow = {0, 0, 0, 96};
    style.warning_text = rgb(255, 143, 0);
    style.error_text = rgb(255, 0, 0);
    return style;
}

// Expects a style from `base_visual_style`, since neither branch sets every colour: the dark one
// keeps the base `text`, `inactive_text`, `strong_text`, `code_background` and `active_fill`, the
// light one the base `strong_text`, `hovered_fill` and both active fills.
void apply_visual_style(VisualStyle& style) {
    // Sizes common to both themes.
    style.widget_rounding = 6;
    style.window_rounding = 10;
    style.menu_rounding = 8;
    style.menu_margin = 6;
    style.stroke_width = 1;
    style.item_spacing_x = 7;
    style.item_spacing_y = 5;
    style.button_padding_x = 8;
    style.button_padding_y = 3;
    // With the body size of 12.5 this yields a vertical frame padding of (24 - 12.5) / 2 = 5.75,
    // which wins over `button_padding_y` at 3 and makes a frame 12.5 + 11.5 = 24 high.
    style.interact_min_height = 24;
    style.heading_size = 17;
    style.body_size = 12.5f;
    style.button_size = 12.5f;
    style.small_size = 10.5f;

    if (style.dark_mode) {
        style.panel_fill = rgb(26, 29, 36);
        style.window_fill = rgb(32, 36, 45);
        style.faint_background = rgb(34, 38, 48);
        style.extreme_background = rgb(17, 19, 25);
        style.inactive_fill = style.inactive_weak_fill = rgb(46, 52, 66);
        style.hovered_fill = style.hovered_weak_fill = rgb(62, 70, 90);
        style.active_weak_fill = rgb(78, 88, 112);
        style.separator = rgb(52, 52, 52);
        style.window_stroke = rgb(60, 60, 60);
        style.window_shadow = {0, 0, 0, 110};
        style.popup_shadow = {0, 0, 0, 100};
        style.selection_background = rgb(168, 98, 34);
        style.selection_text = rgb(255, 255, 255);
        style.hyperlink = rgb(168, 98, 34);
    } else {
        style.panel_fill = rgb(232, 232, 228);
        style.window_fill = rgb(240, 240, 236);
        style.faint_background = rgb(224, 224, 219);
        style.extreme_background = rgb(246, 246, 243);
        style.code_background = rgb(224, 224, 219);
        style.text = rgb(52, 52, 50);
        style.inactive_text = rgb(40, 40, 38);
        style.inactive_fill = style.inactive_weak_fill = rgb(218, 218, 213);
        // Only the weak hover fill turns warm here. Hovered tabs and headers use it, while hovered
        // buttons and fields use `hovered_fill`, which keeps its base grey.
        style.hovered_weak_fill = rgb(240, 222, 200);
        style.separator = rgb(206, 206, 206);
        style.window_stroke = rgb(194, 194, 194);
        style.window_shadow = {0, 0, 0, 45};
        style.popup_shadow = {0, 0, 0, 40};
        style.selection_background = rgb(240, 196, 150);
        style.selection_text = rgb(90, 50, 10);
        style.hyperlink = rgb(240, 170, 96);
    }

    // Taken after the branch above, so that contrast is measured against the final grounds and not
    // the base greys.
    const std::array<Color32, 3> grounds{style.panel_fill, style.window_fill, style.faint_background};
    style.text = readable_text_color(style.text, grounds, 4.5f);
    style.inactive_border = readable_text_color(style.inactive_fill, grounds, 3.0f);
    // Hovered and active borders share one colour, so a slider's grab or a separator looks the
    // same hovered and dragged.
    style.hovered_border = style.active_border = readable_text_color(accent_amber, grounds, 3.0f);
    // Selected text lies on the selection colour, so that is the only ground it is measured
    // against.
    const std::array<Color32, 1> selection{style.selection_background};
    style.selection_text = readable_text_color(style.selection_text, selection, 4.5f);
    style.hyperlink = readable_text_color(style.hyperlink, grounds, 4.5f);
    // Needs `text` in its adjusted form, so it comes after that step. Fading scales alpha too: an
    // opaque grey of 100 at 0.6 becomes 60 with alpha 153. A weak colour already present is used
    // as it is, so applying the function again does not fade it twice.
    const Color32 weak_start =
        style.weak_text ? *style.weak_text : scale_color(style.override_text.value_or(style.text), style.weak_text_alpha);
    style.weak_text = readable_text_color(weak_start, grounds, 4.5f);
    style.warning_text = readable_text_color(signal_orange, grounds, 4.5f);
    style.error_text = readable_text_color(signal_red, grounds, 4.5f);
}

const VisualStyle& program_visual_style(bool dark_mode) {
    // Built on the first call only. The order, light then dark, must match the index used in the
    // return below. Callers may keep the returned reference, as the array is never changed or
    // destroyed before the program ends.
    static const std::array<VisualStyle, 2> styles = [] {
        std::array<VisualStyle, 2> made{base_visual_style(false), base_visual_style(true)};
        for (VisualStyle& style : made) apply_visual_style(style);
        return made;
    }();
    return styles[dark_mode ? 1 : 0];
}

// The desktop is queried only for `Theme::System`; the other settings are decided without it.
bool is_dark_theme(Theme theme) {
    // "Follow the system" asks the desktop each time the theme is applied: at
    // start and when the user chooses it again.
    return theme == Theme::Dark || (theme == Theme::System && desktop_prefers_dark());
}

void apply_to_toolkit_style(const VisualStyle& style, ImGuiStyle& toolkit) {
    using visual_style_detail::vec;
    // The stock palette goes in first because the assignments below do not cover every entry: the
    // scrollbar's grab, for one, keeps ImGui's colour. Called later, it would overwrite them; left
    // out, such entries would keep the previous theme's colours after a switch.
    if (style.dark_mode) {
        ImGui::StyleColorsDark(&toolkit);
    } else {
        ImGui::StyleColorsLight(&toolkit);
    }
    toolkit.WindowRounding = style.window_rounding;
    toolkit.ChildRounding = style.widget_rounding;
    toolkit.FrameRounding = style.widget_rounding;
    toolkit.GrabRounding = style.widget_rounding;
    toolkit.TabRounding = style.widget_rounding;
    toolkit.PopupRounding = style.menu_rounding;
    toolkit.WindowBorderSize = style.stroke_width;
    toolkit.PopupBorderSize = style.stroke_width;
    toolkit.FrameBorderSize = style.stroke_width;
    toolkit.ItemSpacing = ImVec2(style.item_spacing_x, style.item_spacing_y);
    // Controls are at least the minimum interactive height with body text.
    toolkit.FramePadding = ImVec2(style.button_padding_x,
                                  std::max(style.button_padding_y, (style.interact_min_height - style.body_size) / 2));

    ImVec4* colors = toolkit.Colors;
    // `override_text` wins over `text`, and disabled text falls back to the same colour when the
    // style has no weak one.
    const Color32 text = style.override_text.value_or(style.text);
    colors[ImGuiCol_Text] = vec(text);
    colors[ImGuiCol_TextDisabled] = vec(style.weak_text.value_or(text));
    colors[ImGuiCol_WindowBg] = vec(style.panel_fill);
    // Transparent, so a child area shows the fill of the window or popup that holds it.
    colors[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
    colors[ImGuiCol_PopupBg] = vec(style.window_fill);
    colors[ImGuiCol_MenuBarBg] = vec(style.panel_fill);
    colors[ImGuiCol_Border] = vec(style.window_stroke);
    colors[ImGuiCol_BorderShadow] = ImVec4(0, 0, 0, 0);
    colors[ImGuiCol_FrameBg] = vec(style.extreme_background);
    colors[ImGuiCol_FrameBgHovered] = vec(style.hovered_fill);
    colors[ImGuiCol_FrameBgActive] = vec(style.active_weak_fill);
    colors[ImGuiCol_TitleBg] = vec(style.window_fill);
    colors[ImGuiCol_TitleBgActive] = vec(style.faint_background);
    colors[ImGuiCol_TitleBgCollapsed] = vec(style.window_fill);
    colors[ImGuiCol_ScrollbarBg] = vec(style.panel_fill);
    colors[ImGuiCol_CheckMark] = vec(style.strong_text);
    colors[ImGuiCol_SliderGrab] = vec(style.hovered_border);
    colors[ImGuiCol_SliderGrabActive] = vec(style.active_border);
    colors[ImGuiCol_Button] = vec(style.inactive_weak_fill);
    colors[ImGuiCol_ButtonHovered] = vec(style.hovered_fill);
    colors[ImGuiCol_ButtonActive] = vec(style.active_weak_fill);
    colors[ImGuiCol_Header] = vec(style.selection_background);
    colors[ImGuiCol_HeaderHovered] = vec(style.hovered_weak_fill);
    colors[ImGuiCol_HeaderActive] = vec(style.active_weak_fill);
    colors[ImGuiCol_Separator] = vec(style.separator);
    colors[ImGuiCol_SeparatorHovered] = vec(style.hovered_border);
    colors[ImGuiCol_SeparatorActive] = vec(style.active_border);
    colors[ImGuiCol_ResizeGrip] = vec(style.inactive_fill);
    colors[ImGuiCol_ResizeGripHovered] = vec(style.hovered_border);
    colors[ImGuiCol_ResizeGripActive] = vec(style.active_border);
    colors[ImGuiCol_Tab] = vec(style.inactive_weak_fill);
    colors[ImGuiCol_TabHovered] = vec(style.hovered_weak_fill);
    colors[ImGuiCol_TabActive] = vec(style.selection_background);
    colors[ImGuiCol_TabUnfocused] = vec(style.inactive_weak_fill);
    colors[ImGuiCol_TabUnfocusedActive] = vec(style.selection_background);
    colors[ImGuiCol_TableHeaderBg] = vec(style.faint_background);
    colors[ImGuiCol_TableBorderStrong] = vec(style.window_stroke);
    colors[ImGuiCol_TableBorderLight] = vec(style.separator);
    // Plain rows are transparent and alternate with the faint ground, which gives the stripes.
    colors[ImGuiCol_TableRowBg] = ImVec4(0, 0, 0, 0);
    colors[ImGuiCol_TableRowBgAlt] = vec(style.faint_background);
    colors[ImGuiCol_TextSelectedBg] = vec(style.selection_background);
    colors[ImGuiCol_NavHighlight] = vec(style.hovered_border);
}

// Needs a current ImGui context. ImGui's style and the recorded pointer are set together so that
// both describe the same variant; the pointer stays valid because it refers to the static array.
void use_visual_style(Theme theme) {
    const VisualStyle& style = program_visual_style(is_dark_theme(theme));
    apply_to_toolkit_style(style, ImGui::GetStyle());
    ui_memory().style = &style;
}

// Until a theme has been applied the pointer is null, and the light variant is returned.
const VisualStyle& current_visual_style() {
    const VisualStyle* style = ui_memory().style;
    return style != nullptr ? *style : program_visual_style(false);
}

}  // namespace vq
