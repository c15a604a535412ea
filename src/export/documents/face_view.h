#pragma once
// One face view of a part sheet: face 1 as it lies, or face 2 turned over
// like a page (mirrored left to right). The part's outline with its corner
// cuts and rounded corners, edge bands, grain, milled areas and drillings,
// the edge directions, the coordinate chains and the overall dimensions,
// with a hover marker and its description for every area and hole.

#include <span>
#include <vector>

#include "export/documents/face_view_labels.h"
#include "export/documents/sheet_marks.h"
#include "export/pdf/vector_drawing.h"

namespace vq {

struct PieceSheetInfo;

// Where the sheet puts a view and what it shows of the edges.
struct FaceViewPlacement {
    FaceViewFrame frame;          // outline box, scale, face
    bool show_edge_work = false;  // edge drillings and edge areas are drawn in this view
    double box_width = 0;         // the column reserved for the view, which its title fits
};

// Whether a view shows the work of that side: a face's work in the view of
// that face, edge work in the view that shows edge work.
bool view_shows(PartSide side, const FaceViewFrame& frame, bool show_edge_work);
// The same for an area; a cut-out shows in every view.
bool view_shows(const MachiningArea& area, const FaceViewFrame& frame, bool show_edge_work);

// Appends the view's items and its hover markers (clipped to the outline box).
void piece_face_view(std::vector<pdf::DrawItem>& items, std::vector<pdf::HoverMarker>& markers,
                     const PieceSheetInfo& info, const BuiltPart& part, std::span<const DrillGroup> groups,
                     std::span<const MachiningArea> areas, const ViewDims& dims, const FaceViewPlacement& placement);

}  // namespace vq
