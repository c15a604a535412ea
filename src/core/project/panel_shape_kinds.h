#pragma once
// The kinds of shape a free panel can take, as the shape editor lists them:
// their labels, the switch of a quick shape to the composite kind, and the
// face area of a built panel part.

#include <string_view>

#include "model/panel_shape.h"

namespace vq {

struct BuiltPart;

// "Rectangle", "En L (angle retiré)", "Pan coupé", "Trapèze (pente)",
// "Encoche", "Contour libre", "Forme composée (coins, encoches, découpes)",
// in the current language.
std::string_view shape_kind_label(const PanelShape& shape);

// The composite form that keeps what the quick shape removes: a corner cut
// becomes an inset corner, a chamfer a chamfered corner (corner numbers above
// 3 taken as 3), a notch a notch in the `Gauche` edge; a composite shape is
// copied. A rectangle, a trapezoid or a free outline gives the plain
// composite shape (four square corners, nothing else).
ShapeSpec shape_to_composite(const PanelShape& shape);

// mm² of one face: length × width for a part without an outline, else the
// area enclosed by the outline, whichever way it turns (0 for no point).
double panel_face_area(const BuiltPart& part);

}  // namespace vq
