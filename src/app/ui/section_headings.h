#pragma once
// Section headings in the house style: a 3 × 16-point amber bar, then the
// title at 13.5 points in the heading family. A collapsible section keeps
// its open flag per enclosing window and title for the run (open at first).

#include <string>
#include <string_view>

namespace vq {

// Draws a section title (already translated).
void section_title(std::string_view title);

// Draws a foldable section heading ("▾" open, "▸" closed) and gives the open
// flag after this frame's click; the caller draws the body only when true.
bool collapsible_header(std::string_view title);

// A tree node header that keeps to the available width: a text too long
// ends in "…" and shows whole under the pointer. Gives the open flag; the
// node pushes nothing on the ID stack. `open_by_default`: open while the
// user has not closed or opened it, the default read anew each frame.
bool clipped_tree_header(const char* id, const std::string& text, bool open_by_default = false);

}  // namespace vq
