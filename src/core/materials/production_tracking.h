#pragma once
// Production tracking of the pieces of a project: setting one step of one
// piece, the display name of each step, the filter of the tracking window
// and the tracking as a CSV text.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "materials/piece_list.h"
#include "model/suivi.h"

namespace vq {

// Sets one step of the piece with this code. An entry is made when the code
// has none, and removed again when none of its four steps is left done.
void set_piece_step(Suivi& suivi, const std::string& code, ProductionStep step, bool value);

// Whether the step is done in this state.
bool step_done(const EtatPiece& state, ProductionStep step);

// "Débitée", "Chants plaqués", "Usinée", "Montée" (French: a translation key).
std::string_view production_step_name(ProductionStep step);

// The pieces whose code, cabinet or name, folded for search, holds the
// folded filter; all of them when the filter folds to nothing. In list order.
std::vector<TrackedPiece> filter_tracked_pieces(std::span<const TrackedPiece> pieces, std::string_view filter);

// What a step's header button sets on the shown pieces: false when there is
// at least one and every one has the step done, true otherwise.
bool header_step_value(std::span<const TrackedPiece> shown, ProductionStep step);

// The tracking of every piece as CSV in UTF-8 without byte-order mark: ";"
// between fields, each line ended by a line feed; a header of eleven
// translated titles, then per piece its code, cabinet, name, sizes, material
// (translated word by word) and "x" for each step done.
std::string tracking_csv_text(std::span<const TrackedPiece> pieces);

}  // namespace vq
