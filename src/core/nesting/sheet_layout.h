#pragma once
// A packed sheet turned into the sheet layout of a cutting plan: its parts
// labelled from their cut-list rows, and its reusable remnants.

#include <span>

#include "model/nesting_result.h"
#include "nesting/cut_list.h"
#include "nesting/packer.h"

namespace vq {

// Placements are moved by `offset` (the trim on a full sheet, 0 on an
// offcut); a free rectangle loses its trailing kerf, is clipped to the usable
// size and is kept as a remnant when it still measures at least 50 × 50.
SheetLayout build_sheet_layout(std::span<const PlacedPiece> placements, std::span<const FreeRect> free_rects,
                               std::span<const NestPiece> pieces, std::span<const CutListRow> rows, double offset,
                               double usable_length, double usable_width, double kerf);

}  // namespace vq
