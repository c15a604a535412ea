#pragma once
// The mask of a QR code at error-correction level M: the eight mask patterns
// scored by the four penalty rules, and the symbol with the lowest score (the
// first of equal ones). The rules are scored as the common QR code library
// scores them, so that a label's symbol is the one that library would make:
//   - a run of five or more modules of one colour in a row or a column:
//     3, and 1 for each module beyond five;
//   - each 2 × 2 block of one colour: 3;
//   - each dark-light-dark-light-dark run of widths n, n, 3n, n, n in a row
//     or a column, with 4n light modules on one side and n on the other (the
//     symbol's border counts as light): 40, twice when both sides hold 4n;
//   - 10 for each full 5 % by which the share of dark modules lies outside
//     45–55 %.
// The symbol is held as rows and columns of bits, and the eight masks are
// scored together in one pass over them, each line on all its modules at
// once.

#include <array>
#include <vector>

#include "export/labels/qr_layout.h"
#include "export/labels/qr_symbol.h"

namespace vq {

// The score of each mask for `symbol`, drawn with the mask `symbol.mask` and
// the format bits of level M and that mask.
std::array<long, 8> qr_mask_penalties(const QrMatrix& symbol);

// The symbol redrawn with the mask of the lowest score and its format bits.
QrMatrix qr_with_best_mask(const QrMatrix& symbol);

// The same for a symbol of that layout given by its rows with neither mask
// nor format bits.
QrMatrix qr_with_best_mask(const QrLayout& layout, std::vector<QrLine> rows);

}  // namespace vq
