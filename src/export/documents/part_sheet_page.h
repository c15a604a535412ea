#pragma once
// The workshop drawing of one part sheet, laid out as a vector drawing of a
// given width: header with the mark, designation and cabinet; a table of
// material, sizes, grain, edge bands, recut, project and date; one or two face
// views at a workshop scale with the scale bar; detail sections of edge
// drillings, grooves and rebates; the section of an angled joint; the legend
// of edge bands, drill groups and milled areas; the standing notes. The PDF
// sheets, the on-screen sheet and the assistants' machining tool lay it out.

#include <cstddef>
#include <vector>

#include "export/documents/sheet_marks.h"
#include "export/pdf/vector_drawing.h"

namespace vq {

struct PieceSheetInfo;

// A place between two lines of the legend or the notes where the drawing may
// be cut across to continue on another page: the items from `item` on lie
// below `y`, the earlier ones above it (but for the bubble of a wide mark,
// which may overhang its line by a point or two).
struct SheetBreak {
    std::size_t item = 0;
    double y = 0;
};

struct PieceSheetLayout {
    std::vector<pdf::DrawItem> items;           // in painting order
    std::vector<pdf::HoverMarker> markers;      // of the face views
    double width = 0;                           // the width asked for
    double height = 0;                          // the y reached under the last note
    std::vector<DrillGroup> drill_groups;       // marked first
    std::vector<MachiningArea> areas;           // marked after the drill groups
    double scale = 1;                           // the views' scale 1:scale (0.5 is 2:1)
    std::vector<SheetBreak> breaks;             // before the legend, each legend line and each note, top down
};

// The sheet of `part` laid out `width` points wide. `height` is the room
// available: it steers the views' scale only, and the returned height may
// exceed it when the legend is long.
PieceSheetLayout piece_sheet_page(const PieceSheetInfo& info, const BuiltPart& part, double width, double height);

// The workshop scales the views and the details choose from, in order of
// preference: 2:1, 1:1, 1:2, 1:5 … 1:100 (denominators).
inline constexpr double sheet_scale_candidates[] = {0.5, 1, 2, 5, 10, 15, 20, 25, 50, 100};

// Points per millimetre on paper at the scale 1:s.
inline double paper_points_per_mm(double s) { return 72 / 25.4 / s; }

}  // namespace vq
