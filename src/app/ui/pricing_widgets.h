#pragma once
// Small drawing helpers the price, quote, workshop and rules windows share:
// translated texts, weak and strong labels, hover texts and the rows of
// their two-column grids.

#include <imgui.h>

#include <string>
#include <string_view>

#include "app/ui/ui_text.h"
#include "app/ui/readable_colors.h"

namespace vq {




// Starts a grid row and puts the cursor in its first cell with the label;
// the caller draws the control after `ImGui::TableNextColumn()`.
void grid_label_cell(std::string_view label);

// The outline of a group frame (inner margin 6 points) around what is drawn
// between the two calls.
void begin_group_frame();
void end_group_frame();

}  // namespace vq
