#pragma once
// The one colour picker of the interface: a swatch button (`color_menu`)
// that opens a popup with the colour's preview and code, the named shades
// by family or by search, the recent colours, hue, saturation and value
// sliders and the harmonies of the colour. Each picker remembers its own
// choices (`ColorPickerState`) for the run; the 14 recent colours are shared
// by every picker, newest first.

#include <imgui.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "color/rgb.h"

namespace vq {

struct ColorPickerState {
    std::string search;
    std::string code;
    std::uint32_t palette = 0;  // shade family, 0 to 6
    std::uint32_t harmony = 0;  // harmony kind, 0 to 4
};

inline constexpr std::size_t recent_color_limit = 14;

// 0xRRGGBB of a colour, each channel clamped to 0…1, times 255, rounded.
std::uint32_t pack_color(const Rgb& color);
Rgb unpack_color(std::uint32_t rgb);

// The recent colours, newest first; `remember_recent_color` puts a colour
// at the front once, dropping the oldest beyond 14.
const std::vector<std::uint32_t>& recent_colors();
void remember_recent_color(const Rgb& color);
void forget_recent_colors();

// The HSV form of a colour (hue in degrees) and back.
struct Hsv {
    float hue = 0;
    float saturation = 0;
    float value = 0;
};
Hsv rgb_to_hsv(const Rgb& color);
Rgb hsv_to_rgb(const Hsv& hsv);

// The grid of the hue (0 to 360), saturation and value (0 to 1) sliders;
// true when one of them moved this frame.
bool hsv_slider_grid(Hsv& hsv);

// The state of the picker of that identifier, made on first use.
ColorPickerState& color_picker_state(ImGuiID id);

// A clickable swatch of the colour, framed, its code as hover text.
bool color_swatch(const Rgb& color, ImVec2 size);

// "Code" and the code field: while it is not being typed in it shows the
// colour's code; text typed that reads as a colour sets it. True when set.
bool color_code_field(ColorPickerState& state, Rgb& color);

// The named shades of the family, or of every family matching the
// lower-cased search, as 26 × 20 swatches; a click picks one.
bool shade_list(std::string_view search, std::uint32_t family, Rgb& color);

// The popup's content; true when the colour changed this frame (the colour
// then joins the recent ones).
bool color_picker_popup(ImGuiID id, Rgb& color);

// A 46 × 22 swatch of the colour opening the picker in a 340-point popup;
// true when the colour changed this frame.
bool color_menu(const char* id, Rgb& color);

// The toolkit's colour button with its own picker, under `id` and with the
// toolkit's `flags`; true when the colour changed this frame. The picker's
// boxes take whole channels, a red, green or blue typed there kept within 0
// to 255.
bool toolkit_color_button(const char* id, Rgb& color, ImGuiColorEditFlags flags);

// Four colours side by side, `width` each by `height`, framed.
void swatch_strip(const std::array<Rgb, 4>& colours, float width, float height);

}  // namespace vq
