/*
 * Turns one packed sheet into plan form: each placement keeps its position in the list and leads
 * through its piece to a cut-list row, and the free rectangles become offcuts.
 */
#include "nesting/sheet_layout.h"

#include <algorithm>
#include <string>

namespace vq {

SheetLayout build_sheet_layout(std::span<const PlacedPiece> placements, std::span<const FreeRect> free_rects,
                               std::span<const NestPiece> pieces, std::span<const CutListRow> rows, double offset,
                               double usable_length, double usable_width, double kerf) {
    SheetLayout layout;
    layout.parts.reserve(placements.size());
    for (const PlacedPiece& p : placements) {
        const std::uint64_t row_index = pieces[p.piece].source;
        const CutListRow& row = rows[row_index];
        layout.parts.push_back({std::to_string(row.mark), row.cabinet, row.name, p.x + offset, p.y + offset, p.width,
                                p.height, row_index, row.mark, p.rotated});
    }
    for (const FreeRect& r : free_rects) {
        // Clipped before the offset is added, as r.x is still measured inside the usable area. At
        // x = 1000 and 1504 wide, with a kerf of 4 and a usable length of 2500, it gives min(1500,
        // 1500) = 1500.
        const double length = std::min(r.width - kerf, usable_length - r.x);
        const double width = std::min(r.height - kerf, usable_width - r.y);
        if (length >= 50 && width >= 50) layout.offcuts.push_back({r.x + offset, r.y + offset, length, width});
    }
    return layout;
}

}  // namespace vq
