#pragma once
// Rows of a label before its field: the fields stand in a column that starts
// after the longest label of the group in the language shown, so that no
// label touches or runs under its field whatever the language.

#include <imgui.h>

#include <span>
#include <string_view>

namespace vq {

// The width of the label column for these French labels as shown: the
// widest translated label and a gap before the field.
float label_column_width(std::span<const std::string_view> french_labels);

// The label of a row, its cursor then set at the field column `column` wide
// from where the row started.
void label_before_field(std::string_view french, float column);

// Begins a two-column table of labels and fields: the label column as wide
// as the widest of `french_labels`, the field column as wide as its widest
// field. As with the toolkit's tables, EndTable follows only when this is
// true.
bool begin_label_table(const char* id, std::span<const std::string_view> french_labels);

// Begins such a table in a panel that may be narrower than its widest label
// and its fields together: the label column leaves the fields at least
// `field_width` (never narrower than the widest word of a label), its labels
// then wrapping within it, and the field column takes the rest of the
// visible width, so that a row of several pieces wraps there (`next_in_flow`)
// rather than running past the panel's edge.
bool begin_label_table(const char* id, std::span<const std::string_view> french_labels, float field_width);

// Starts the next row of such a table with its label, wrapped when it is
// wider than its column; the cursor is then in its field cell.
void label_row(std::string_view french);

// Pushes a wrapping position at the visible right edge of the window, for
// wrapped text in a window that also scrolls sideways (the toolkit's own
// wraps at the widest content, past the edge).
void push_wrap_at_visible_edge();

}  // namespace vq
