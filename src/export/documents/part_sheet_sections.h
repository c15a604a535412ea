#pragma once
// The sections of a part sheet's drawing below its header, for the files
// that lay the sheet out: the face views with their scale, the detail
// sections and the angled joint, the legend and the notes. Each appends to
// the layout and returns the y it reached.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "export/documents/face_view_labels.h"
#include "export/documents/part_sheet_page.h"
#include "export/documents/sheet_marks.h"

namespace vq {

struct PieceSheetInfo;

// Which faces the sheet's work is on; a cut-out shows on both faces and
// counts for neither.
struct SheetFaces {
    bool face1 = false;
    bool face2 = false;
};
SheetFaces sheet_faces(std::span<const DrillGroup> groups, std::span<const MachiningArea> areas);

struct SheetView {
    bool face2 = false;
    bool show_edge_work = false;
    ViewDims dims;
};

// The views of the sheet with the positions each one dimensions.
std::vector<SheetView> sheet_views(const BuiltPart& part, std::span<const DrillGroup> groups,
                                   std::span<const MachiningArea> areas, SheetFaces faces);

// One detail section: an edge drill group, or a groove or rebate with its
// width across its run and its distance from the nearer parallel edge.
struct SheetDetail {
    const DrillGroup* group = nullptr;
    const MachiningArea* area = nullptr;
    double across = 0;
    double dist = 0;
};
std::vector<SheetDetail> sheet_details(const BuiltPart& part, std::span<const DrillGroup> groups,
                                       std::span<const MachiningArea> areas);

// What the room left for the views must spare below them.
struct ViewsRoom {
    std::size_t legend_lines = 0;
    bool joint_section = false;
    bool details_row = false;
};

// Chooses the scale, draws the views and the scale bar; returns the y under it.
double push_sheet_views(PieceSheetLayout& layout, const PieceSheetInfo& info, const BuiltPart& part,
                        std::span<const SheetView> views, double height, const ViewsRoom& room);

// The scale 1:s of a detail section A mm long with a height limit in points.
double detail_scale(double length, double thickness, double height_limit);

double push_details_row(PieceSheetLayout& layout, const BuiltPart& part, std::span<const SheetDetail> details,
                        double y);
double push_joint_section(PieceSheetLayout& layout, const BuiltPart& part, const InclinedOperation& op, double y);

// The legend and the notes; sets the layout's height and its breaks.
void push_legend_and_notes(PieceSheetLayout& layout, const PieceSheetInfo& info, const BuiltPart& part,
                           bool face2_content, double y);

}  // namespace vq
