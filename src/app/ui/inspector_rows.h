#pragma once
// The rows of the inspector's sections. A section body runs in one of two
// arrangements chosen by the width available where it starts: below 520
// points the narrow one (each label on a line of its own, its fields on the
// next line after 8 points, then 2 points of space), else a grid with a
// fixed identifier per section (label column, field columns, the last of
// which takes the width the others leave). Rows ask the
// arrangement of the body that runs them; every field writes the caller's
// record in the frame of the edit.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/ui_text.h"
#include "i18n/parameter_kind.h"

namespace vq {

inline constexpr float narrow_layout_width = 520;
// The most of a grid's width that its label column takes: as wide as its
// widest label up to this share, longer labels wrap.
inline constexpr float label_column_share = 0.4f;

// Whether a section body given this available width runs narrow (a width
// that is not a number counts as wide).
bool is_narrow_width(float available);

// The width a section body starting here is given: what is left of the line
// plus the room a vertical scroll bar of the window takes. The layout's
// widths are those of scroll bars that float over the content; ours stand
// beside it, and the arrangement does not change when one appears.
float section_width();

// Runs `body` in the arrangement the available width asks for; `grid_id`
// names the grid, `columns` its column count (label included).
void section_body(const char* grid_id, const std::function<void()>& body, int columns = 2);

// The arrangement of the body now running.
bool narrow_rows();

// A row: its label (a French source text, translated; `row_begin_as_is`
// shows it unchanged), its fields each after `row_next_cell` but the first,
// then `row_end`. In the stacked arrangement a field goes on the line of the
// one before where `next_width` (the next field's width, by default the
// width of a field) fits in what is left of it, else on the next line.
void row_begin(std::string_view french_label);
void row_begin_as_is(std::string_view label);
void row_next_cell(float next_width = -1);
void row_end();

// A collapsing section titled with the translated title (its open state kept
// under that title), open at first as asked.
bool inspector_section(std::string_view french_title, bool open_at_first);

// Fields. Every number goes through the checked number field.
bool mm_field(const char* id, double& value, double min, double max);           // 0 to 100 000, " mm"
bool signed_mm_field(const char* id, double& value, double min, double max);    // down to −100 000, " mm"
bool count_field(const char* id, std::uint32_t& value, double min, double max, ParameterKind kind);  // whole, 0.25 a point
bool degrees_field(const char* id, double& value);                             // −360 to 360, " °"
bool share_field(const char* id, double& value);                               // 0.1 to 50, 0.1 a point
// The divider thickness, 0 to 60 mm, then "(0 = matériau du corps)".
bool divider_thickness_field(const char* id, double& thickness);
// A raw sheet length, 1 000 to 6 000 mm, then, when the usable length is
// known, "au plus {} mm (panneau du matériau, délignage déduit)" with it
// rounded to the millimetre.
bool raw_panel_length_field(const char* id, double& length, std::optional<double> usable_length);
std::string usable_length_hint(double usable_length);
// A checkbox with no caption of its own (the row's label names it).
bool plain_checkbox(const char* id, bool& value);


// Shorthands: a length row, a checkbox row (with an optional hover hint).
bool length_row(std::string_view label, const char* id, double& value, double min, double max);
bool checkbox_row(std::string_view label, const char* id, bool& value, std::string_view hint = {});


}  // namespace vq
