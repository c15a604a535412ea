#pragma once
// The editor of a free panel's composite outline: the four corner
// treatments, a schematic of the panel on which a click on a side places the
// ticked notch, the notch list, the inner cut-outs and holes, and the check
// message of an outline that cannot be built. The panel is seen from its
// face 1: the length L vertical, the width W horizontal, a point (a, b)
// measured up from the bottom edge and right from the left edge.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/panel_shape.h"

namespace vq {

// A side named as the part sheet names it: its role, then the side in
// brackets ("long côté avant (droite)").
std::string side_display_name(PanelEdge edge, double length, double width);

// The end a notch's centre is measured from (source text): "depuis
// l'arrière", "depuis la gauche" or "depuis l'avant".
std::string_view notch_reference(PanelEdge edge, double length, double width);

// The length of a side: L for the left and right sides, W for the top and bottom.
double side_length(PanelEdge edge, double length, double width);

// ---- Corners ----------------------------------------------------------------

// The corner names in corner order: "bas gauche", "haut gauche", "haut droit", "bas droit".
std::string_view corner_name(std::size_t corner);

// The size of a new chamfer or radius: a sixth of the smaller side, within
// 10 to 200, to the millimetre.
double corner_default_size(double length, double width);

// The entries of a corner's list: 0 square, 1 chamfer, 2 radius, 3 inset.
std::size_t corner_entry(const CornerTreatment& corner);
// Another entry replaces the treatment by its defaults; the current one keeps it.
void choose_corner_entry(CornerTreatment& corner, std::size_t entry, double length, double width);

// The chamfer's angle with the horizontal side, atan2(a, b) in degrees, and
// its write-back: b from a and the angle, to the tenth of a millimetre.
double chamfer_angle(const CornerTreatment::Chamfer& chamfer);
void set_chamfer_angle(CornerTreatment::Chamfer& chamfer, double degrees);

// ---- Notches ----------------------------------------------------------------

// The ticked notch for a stored index (absent: the last notch); none without notches.
std::optional<std::size_t> ticked_notch(std::optional<std::size_t> stored, std::size_t count);

// "+ Encoche": on the right side when L ≥ W, else on the bottom; centred,
// a fifth of the longer side wide (at least 20), an eighth of the shorter
// deep (at least 10).
EdgeNotch new_notch(double length, double width);

// A click on a side of the schematic: the first notch created there (and
// ticked), or the ticked notch moved there, re-centred when it no longer fits.
void place_notch_on_side(ShapeSpec& shape, std::optional<std::size_t>& ticked, PanelEdge side, double length,
                         double width);

// ---- Cut-outs ---------------------------------------------------------------

Cutout new_rect_cutout(double length, double width);   // 80 × 80 in the middle
Cutout new_round_cutout(double length, double width);  // Ø 60 in the middle

// ---- Schematic --------------------------------------------------------------

// Where the panel is drawn in a view: scale (points per mm) and the drawn
// rectangle's edges (screen y grows downwards).
struct SchematicFrame {
    float scale = 0;
    float left = 0, right = 0, top = 0, bottom = 0;
};
SchematicFrame schematic_frame(float view_x, float view_y, float view_width, float view_height, double length,
                               double width);

// The side within 8 points of the pointer, the nearest (left, right, bottom,
// top first on equal distances); none when none is.
std::optional<PanelEdge> hovered_side(const SchematicFrame& frame, float x, float y, double length, double width);

// ---- The editor -------------------------------------------------------------

// The message of an outline that cannot be built or of an opening that leaves
// it (translated); none when the shape is sound.
std::optional<std::string> shape_check_message(const ShapeSpec& shape, double length, double width);

// The whole editor, drawn into the current window.
void shape_ui(ShapeSpec& shape, double length, double width);

}  // namespace vq
