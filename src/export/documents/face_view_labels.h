#pragma once
// The texts placed around and inside a face view of a part sheet: the room
// directions of the part's edges written inside the outline where they hit
// nothing, the chains of X and Y coordinates spread apart to stay legible
// (or a note sending the reader to the machining table), the origin and the
// two overall dimensions.

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "export/pdf/vector_drawing.h"
#include "geom/point.h"
#include "model/built_part.h"

namespace vq {

struct PieceSheetInfo;

// The positions a view dimensions, in mm in the view's own coordinates
// (already mirrored on a face 2 view), ascending: X along the width above
// the view, Y along the length at its right.
struct ViewDims {
    std::vector<double> xs;
    std::vector<double> ys;
};

// Where a face view lies on the sheet drawing: the left and top edges of its
// outline box (points), the scale (points per mm), the part's length L
// (upright) and width l (across), and whether it shows face 2 turned over.
struct FaceViewFrame {
    double x = 0;
    double y = 0;
    double s = 1;
    double length = 0;
    double width = 0;
    bool face2 = false;

    double right() const { return x + width * s; }
    double bottom() const { return y + length * s; }
    // The drawn point of the face point (X along the width, Y along the length).
    Point2 point(double fx, double fy) const { return {x + (face2 ? width - fx : fx) * s, y + (length - fy) * s}; }
    // Whether an edge of the part is drawn on the view's left or right side.
    bool drawn_left(PartSide side) const { return side == (face2 ? PartSide::Droite : PartSide::Gauche); }
    bool drawn_right(PartSide side) const { return side == (face2 ? PartSide::Gauche : PartSide::Droite); }
};

// A rectangle on the drawing: min x, min y, max x, max y.
using LabelBox = std::array<double, 4>;

// Whether two boxes meet; boxes that only touch count as meeting.
bool boxes_meet(const LabelBox& a, const LabelBox& b);

// The box a reader gives a text of the drawing: its run from the anchor as
// aligned (a vertical text centred on its y, its glyphs standing to the left
// of its baseline), from the font's ascent above the baseline to its descent
// below.
LabelBox text_item_box(const pdf::DrawItem::Text& text);

// Whether a label may take the box: it meets none of the occupied boxes
// (touching counts as meeting), and its centre and four corners lie in the
// part's outline (or its rectangle) or on its boundary.
bool label_fits(std::span<const LabelBox> boxes, const BuiltPart& part, const FaceViewFrame& frame,
                const LabelBox& box);

// The values pushed apart to at least 8.2 pt from each other within
// [lo, hi], each moved only as far as its neighbours require; none when
// they cannot all fit.
std::optional<std::vector<double>> spread_positions(std::span<const double> values, double lo, double hi);

// The room direction of each edge, in capitals, inside the outline along
// that edge, where the label fits.
void push_edge_direction_labels(std::vector<pdf::DrawItem>& items, const PieceSheetInfo& info, const BuiltPart& part,
                                const FaceViewFrame& frame, std::span<const LabelBox> occupied);

// The origin mark, the X chain above the view, the Y chain at its right and
// the overall width and length.
void push_view_dimensions(std::vector<pdf::DrawItem>& items, const PieceSheetInfo& info, const FaceViewFrame& frame,
                          const ViewDims& dims);

}  // namespace vq
