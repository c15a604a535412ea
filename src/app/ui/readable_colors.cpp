/*
 * Works out how bright a colour looks, how strongly two colours contrast, and from those a text
 * colour that reads on given grounds. The search in readable_text_color asks contrast_step for one
 * blend after another and stops at the first that passes. Colours stay premultiplied until
 * to_imgui_color divides the alpha out and packs them for the toolkit, which
 * push_accent_button_colors relies on. Nothing here keeps state except the toolkit's own style
 * stack.
 */
#include "app/ui/readable_colors.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace vq {

namespace readable_colors_detail {

// The clamp comes before the cast because converting an out-of-range float to an 8-bit integer is
// undefined; 127.5 comes out as 128.
std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

double linear(std::uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace readable_colors_detail

Color32 scale_color(Color32 color, float factor) {
    using readable_colors_detail::channel;
    return {channel(color.r * factor), channel(color.g * factor), channel(color.b * factor),
            channel(color.a * factor)};
}

Color32 mix_colors(Color32 from, Color32 to, float t) {
    using readable_colors_detail::channel;
    const auto mix = [t](std::uint8_t a, std::uint8_t b) { return channel(a * (1.0f - t) + b * t); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

double relative_luminance(Color32 color) {
    using readable_colors_detail::linear;
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

double contrast_ratio(double luminance_a, double luminance_b) {
    // The 0.05 keeps the divisor above zero: black against white gives 1.05 / 0.05 = 21, and equal
    // luminances give 1.
    return (std::max(luminance_a, luminance_b) + 0.05) / (std::min(luminance_a, luminance_b) + 0.05);
}

ContrastStep contrast_step(int k, Color32 text, Color32 target, std::span<const Color32> backgrounds,
                           float minimum_ratio) {
    const Color32 candidate = mix_colors(text, target, static_cast<float>(k) / 40.0f);
    const double luminance = relative_luminance(candidate);
    const bool passes = std::all_of(backgrounds.begin(), backgrounds.end(), [&](Color32 background) {
        return contrast_ratio(luminance, relative_luminance(background)) >= minimum_ratio;
    });
    return {candidate, passes};
}

Color32 readable_text_color(Color32 text, std::span<const Color32> backgrounds, float minimum_ratio) {
    // Around 0.18 both targets contrast about equally: black gives 0.23 / 0.05 = 4.6 and white
    // 1.05 / 0.23 = 4.57. Only the first background picks the direction.
    const Color32 target = relative_luminance(backgrounds.front()) > 0.18 ? rgb(0, 0, 0) : rgb(255, 255, 255);
    for (int k = 0; k <= 40; ++k) {
        const ContrastStep step = contrast_step(k, text, target, backgrounds, minimum_ratio);
        if (step.passes) return step.color;
    }
    return target;
}

std::uint32_t to_imgui_color(Color32 color) {
    using readable_colors_detail::channel;
    Color32 straight = color;
    // Alpha 0 would divide by zero and alpha 255 needs no change. For red 64 at alpha 128 the
    // scale is 1.992, so the straight red is 128.
    if (color.a > 0 && color.a < 255) {
        const float scale = 255.0f / color.a;
        straight = {channel(color.r * scale), channel(color.g * scale), channel(color.b * scale), color.a};
    }
    // The toolkit packs red in the lowest byte.
    return static_cast<std::uint32_t>(straight.r) | static_cast<std::uint32_t>(straight.g) << 8 |
           static_cast<std::uint32_t>(straight.b) << 16 | static_cast<std::uint32_t>(straight.a) << 24;
}

void push_accent_button_colors() {
    ImGui::PushStyleColor(ImGuiCol_Button, to_imgui_color(accent_amber));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, to_imgui_color(mix_colors(accent_amber, rgb(255, 255, 255), 0.15f)));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, to_imgui_color(mix_colors(accent_amber, rgb(0, 0, 0), 0.15f)));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(rgb(255, 255, 255)));
}

}  // namespace vq
