#pragma once
// The ribbon's tool button: a rounded square icon in the tool's colour with
// a label of at most two lines under it, or the icon alone in the ribbon's
// compact layout. The ribbon stores its compact flag under `ribbon_compact_key`.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/item_response.h"
#include "app/ui/readable_colors.h"

namespace vq {

inline constexpr std::string_view ribbon_compact_key = "ribbon_compact";
bool ribbon_compact();
void set_ribbon_compact(bool compact);

// The label laid out for a button: its lines, the wrap width that held it,
// whether text had to be cut, and the button's width.
struct ToolButtonLabel {
    std::vector<std::string> lines;
    float wrap_width = 0;
    bool cut = false;
    float width = 0;
};

// The width of a text on one line at the label size.
using TextMeasure = std::function<float(std::string_view)>;

// Lays the label out at the smallest wrap width (from the widest word + 1,
// at least 44, then by 8 while below 64) that holds it on two lines.
ToolButtonLabel lay_out_tool_label(std::string_view label, const TextMeasure& measure);

// The button's colours for a theme.
struct ToolButtonColors {
    Color32 icon_fill;
    Color32 glyph;
    Color32 selected_fill;
    Color32 selected_outline;
    Color32 hovered_fill;
};
ToolButtonColors tool_button_colors(Color32 accent, bool dark_mode, Color32 panel_fill, Color32 hovered_weak_fill);

// Draws the button (66 points high) and gives its response; the hover text
// is the full label when compact or when the label was cut.
ItemResponse tool_button(Color32 accent, std::string_view icon, std::string_view label, bool selected);

}  // namespace vq
