#pragma once
// Small rows that other panels draw inside a horizontal layout of their own.

namespace vq {

// "Ajouter à la pièce" (bold white on the amber) and "Annuler"; each flag
// receives whether its button was clicked this frame.
void add_to_room_buttons(bool& add, bool& cancel);

// X and Z of a decor object's back-left corner: two signed millimetre fields
// (−100 000 to 100 000 mm), 5 mm a point.
void decor_position_row(double& x, double& z);

// The width (50 to 3 000 mm) and depth (50 to 2 000 mm) of an appliance's
// worktop cut-out, with "×" between them.
void cutout_size_row(double& width, double& depth);

}  // namespace vq
