#pragma once
// The interface's own look over the toolkit's defaults: warm amber accents,
// rounder widgets and windows, slightly larger controls and a bold heading
// face, in a dark and a light variant. `VisualStyle` holds every value the
// widgets read (the toolkit's style record has no place for some of them:
// error and warning colours, weak and strong text, hyperlinks); its colours
// are premultiplied, as stated.

#include <optional>

#include "app/shell/settings.h"
#include "app/ui/readable_colors.h"

struct ImGuiStyle;

namespace vq {

struct VisualStyle {
    bool dark_mode = false;

    // Grounds.
    Color32 panel_fill;
    Color32 window_fill;
    Color32 faint_background;    // striped rows
    Color32 extreme_background;  // text fields
    Color32 code_background;

    // Texts.
    Color32 text;                         // labels (non-interactive text)
    Color32 inactive_text;                // text of widgets at rest
    Color32 strong_text;                  // text of active widgets, strong labels
    std::optional<Color32> override_text; // replaces `text` where set
    std::optional<Color32> weak_text;     // set by `apply_visual_style` when absent
    float weak_text_alpha = 0.6f;
    Color32 warning_text;
    Color32 error_text;
    Color32 hyperlink;

    // Widgets.
    Color32 inactive_fill;
    Color32 inactive_weak_fill;
    Color32 hovered_fill;
    Color32 hovered_weak_fill;
    Color32 active_fill;
    Color32 active_weak_fill;
    Color32 inactive_border;
    Color32 hovered_border;
    Color32 active_border;
    Color32 separator;  // non-interactive borders
    Color32 window_stroke;
    Color32 window_shadow;
    Color32 popup_shadow;
    Color32 selection_background;
    Color32 selection_text;

    // Sizes, in points.
    float widget_rounding = 4;
    float window_rounding = 6;
    float menu_rounding = 6;
    float menu_margin = 6;
    float stroke_width = 1;
    float item_spacing_x = 8, item_spacing_y = 4;
    float button_padding_x = 4, button_padding_y = 1;
    float interact_min_height = 18;

    // Text sizes.
    float heading_size = 18;
    float body_size = 12.5f;
    float button_size = 12.5f;
    float small_size = 9;
};

// The toolkit's look before the program's adjustments (greys, no accent).
VisualStyle base_visual_style(bool dark_mode);

// Writes the program's sizes and per-theme grounds, then moves the text and
// border colours until they reach their contrast against the theme's panel,
// window and faint grounds (4.5 for text, 3.0 for borders). Reads only the
// dark-mode flag and the text colours already set (a weak text colour that
// is already set is the starting point of its adjustment).
void apply_visual_style(VisualStyle& style);

// Both variants, adjusted.
const VisualStyle& program_visual_style(bool dark_mode);

// Whether a theme setting shows the dark variant; following the system is
// the dark one when the desktop prefers dark colours, else the light one.
bool is_dark_theme(Theme theme);

// The style's sizes and colours written into the toolkit's style record.
void apply_to_toolkit_style(const VisualStyle& style, ImGuiStyle& toolkit);

// The current interface look: the toolkit's style record of the current
// context and the variant the widgets read (`current_visual_style`).
void use_visual_style(Theme theme);
const VisualStyle& current_visual_style();

}  // namespace vq
