#pragma once
// The two size orders by which the nesting ranks its pieces, largest first,
// equal keys by the lower index.

#include <cstdint>
#include <span>
#include <vector>

#include "nesting/packer.h"

namespace vq {

// The order of the search. Keys: 0 width × height, 1 the longer side, 2 the
// shorter side, 3 width, 4 height, 5 and above width + height. Values compare
// as ordinary numbers; a NaN ties with everything and falls back on the index.
// Every index must index `pieces`.
void sort_piece_order(std::vector<std::uint64_t>& indices, std::span<const NestPiece> pieces, std::uint8_t key);

// The order of the re-layout of one sheet. Keys: 0 width × height, 1 the
// longer side, 2 the shorter side, 3 width, 4 and above height. Values compare
// in the IEEE total order, so +0 ranks above −0 and a positive NaN above +∞.
void sort_sheet_piece_order(std::vector<std::uint64_t>& indices, std::span<const NestPiece> pieces, std::uint8_t key);

}  // namespace vq
