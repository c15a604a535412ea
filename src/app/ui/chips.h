#pragma once
// Small rounded labels: the status chip of the design-report summary and
// the coloured choice chip (a toggle that marks one option of a few).

#include <string_view>

#include "app/ui/item_response.h"
#include "app/ui/readable_colors.h"

namespace vq {

struct ChipColors {
    Color32 fill;
    Color32 text;
    Color32 outline;
};

// The status chip's colours on a panel fill: the accent at 16 % over the
// panel (the accent counted opaque), its text made readable on that fill
// (4.5), the outline the text colour halved.
ChipColors status_chip_colors(Color32 accent, Color32 panel_fill);

// 12-point text with margins of 8 and 3 points, corner radius 9, clickable.
ItemResponse status_chip(std::string_view text, Color32 accent);

// The choice chip's colours: selected, the colour filled with white text and
// no outline; otherwise no fill, a 1-point outline of the colour at 45 %
// with opacity 115, and the theme's text colour.
ChipColors colored_toggle_colors(bool selected, Color32 color, Color32 theme_text);

// A button with corners rounded by 12 points; the caller acts on a click.
ItemResponse colored_toggle(bool selected, std::string_view text, Color32 color);

}  // namespace vq
