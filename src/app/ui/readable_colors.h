#pragma once
// Interface colours and the rule that keeps coloured text legible on
// coloured grounds: a text colour is moved just far enough toward black or
// white to reach a contrast ratio against its grounds, so that one accent
// reads on the dark and on the light theme alike.
//
// Colours are 8-bit RGBA with premultiplied alpha, as the interface's
// constants are stated; `to_imgui_color` gives the toolkit's straight form.

#include <cstdint>
#include <span>

namespace vq {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    bool operator==(const Color32&) const = default;
};

constexpr Color32 rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 255}; }

// The house accent, an amber.
inline constexpr Color32 accent_amber = rgb(214, 134, 58);
// The signal colours every window uses alike: refusals and errors,
// warnings, and all-clear.
inline constexpr Color32 signal_red = rgb(222, 80, 80);
inline constexpr Color32 signal_orange = rgb(235, 150, 30);
inline constexpr Color32 signal_green = rgb(96, 176, 104);

// Each of the four channels multiplied by `factor`, plus 0.5, kept within
// 0 to 255 and truncated: the fade of a premultiplied colour.
Color32 scale_color(Color32 color, float factor);

// Per channel (alpha included) from × (1 − t) + to × t, rounded.
Color32 mix_colors(Color32 from, Color32 to, float t);

// The relative luminance of the colour's red, green and blue (alpha is not
// read), with the sRGB transfer threshold 0.04045.
double relative_luminance(Color32 color);

// (the larger + 0.05) / (the smaller + 0.05) of two luminances.
double contrast_ratio(double luminance_a, double luminance_b);

struct ContrastStep {
    Color32 color;
    bool passes = false;  // the ratio against every background reaches the minimum
};

// Step k (0 to 40) of the search toward `target`: t = k / 40.
ContrastStep contrast_step(int k, Color32 text, Color32 target, std::span<const Color32> backgrounds,
                           float minimum_ratio);

// The first of the 41 steps from `text` toward black (when the first
// background's luminance exceeds 0.18) or white (otherwise) whose contrast
// against every background reaches `minimum_ratio`; the target itself when
// none does. `backgrounds` must not be empty. A colour that already passes
// is returned unchanged, alpha included.
Color32 readable_text_color(Color32 text, std::span<const Color32> backgrounds, float minimum_ratio);

// The toolkit's packed straight-alpha colour of a premultiplied colour.
std::uint32_t to_imgui_color(Color32 color);

// The colours of a window's main action button, pushed on the toolkit's
// stack: amber, lighter under the pointer and darker while pressed, with
// white text; `ImGui::PopStyleColor(4)` takes them off.
void push_accent_button_colors();

}  // namespace vq
