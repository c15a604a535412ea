#pragma once
// Rows that wrap onto further lines when they do not fit the width left:
// each piece after the first goes on the line of the one before when its
// width fits in what is left of that line, else at the start of the next.
// A label and the field it names count as one piece, so they stay together.

#include <string_view>

namespace vq {

// Before a piece `width` points wide that follows another piece of the row.
void next_in_flow(float width);
// The same for a row that ends at `line_end` (screen x) rather than at the
// edge of the content region, such as that of a window sized to its content.
void next_in_flow(float width, float line_end);

// The width of a shown text, the item spacing, then an item `item_width` wide.
float labelled_width(std::string_view text, float item_width);

// The width of the widest word of a shown text: narrower than it, a wrapped
// text breaks that word between its letters.
float widest_word_width(std::string_view shown);

// A button of a row captioned with the translated `french`, which goes on to
// the next line when this one has no room left for it (unless it is the
// row's `first`); whether it was clicked.
bool flowing_button(std::string_view french, bool first);

// A checkbox whose shown label wraps at the wrapping position in force (the
// edge of the window or cell when there is none) instead of running past
// it; the box and the whole label answer the pointer, as the toolkit's own
// checkbox does; "##" in `shown` starts the part that only names it. True
// when a click changed `value`.
bool wrapped_checkbox(std::string_view shown, bool& value);

// A selectable entry of a list (as wide as the list) whose shown label,
// when longer than the list is wide, goes on over further lines, all of
// them answering the pointer. True when clicked.
bool wrapped_selectable(std::string_view shown, bool selected);

// A button whose shown label, when the line cannot hold it, wraps within
// the width left, the button as high as its lines; otherwise the toolkit's
// own button. True when clicked.
bool wrapped_button(std::string_view shown);

}  // namespace vq
