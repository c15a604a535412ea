#pragma once
// Small drawing helpers the price, quote, workshop and rules windows share:
// translated texts, weak and strong labels, hover texts and the rows of
// their two-column grids.

#include <imgui.h>

#include <string>
#include <string_view>

#include "app/ui/readable_colors.h"

namespace vq {

// The French source text in the interface language.
std::string ui_tr(std::string_view french);

// A label in the theme's weak (dimmed) text, in its strong text (the heading
// face), or in a colour of its own.
void weak_label(std::string_view text);
void strong_label(std::string_view text);
void colored_label(Color32 color, std::string_view text);
// A weak label wrapping at the window's edge.
void weak_wrapped(std::string_view text);

// The hover text of the last item, when it is hovered.
void hover_text(std::string_view text);

// Starts a grid row and puts the cursor in its first cell with the label;
// the caller draws the control after `ImGui::TableNextColumn()`.
void grid_label_cell(std::string_view label);

// The outline of a group frame (inner margin 6 points) around what is drawn
// between the two calls.
void begin_group_frame();
void end_group_frame();

}  // namespace vq
