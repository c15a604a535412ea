#pragma once
// The part sheet view of the central area: the toolbar that chooses the
// part, zooms and exports its sheet; the sheet's drawing painted on screen
// with pan, wheel zoom and the tooltips of its machining marks; and the
// machining table beside it.

#include <imgui.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "export/documents/machining_lines.h"

namespace vq {

struct App;
struct PieceSheetLayout;

// The stretches of a segment `length` screen points long that a dash
// pattern (drawing points, on, off, on…) paints at `scale`: each entry at
// least 0.8 screen points, the pattern restarting at the segment's start;
// none below 0.01 points; the whole segment without a pattern.
std::vector<std::pair<float, float>> dash_runs(float length, std::span<const float> pattern, float scale);

// The scale of a drawing W × H in a view w × h: the whole drawing with 12
// points around it at zoom 1, at least 0.05, times the zoom.
float sheet_view_scale(float w, float h, double W, double H, float zoom);

// The side column's width beside a sheet with machining in an area `width`
// wide: min(clamp(0.36 × width, 300, 480), max(width − 248, 120)).
float machining_side_width(float width);

// "Tableau d'usinage", its grid and "{} usinage(s) · échelle d'impression {}".
void machining_table_section(float side_width, std::span<const MachiningLine> lines, double print_scale);

// The drawing of a laid-out sheet in the rest of the area, with its hover
// zones; `zoom` and `pan` follow the wheel and the drags.
void paint_piece_sheet(const PieceSheetLayout& layout, float side_width, float& zoom, ImVec2& pan);

// The whole view: toolbar, sheet and table.
void show_part_sheet_view(App& app);

}  // namespace vq
