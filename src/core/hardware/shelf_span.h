#pragma once
// The longest unsupported span of a shelf, from the library's span table.

#include <cstddef>
#include <optional>
#include <span>

#include "model/hardware.h"
#include "model/materials.h"

namespace vq {

// The maximum span in mm of a shelf of that material kind and thickness for
// the load column (0 light, 1 dishes, 2 books), stiffened or not; none for the
// kinds without a limit (metal, stone, cork, textile) or when the table gives
// no positive finite span.
std::optional<double> max_shelf_span(const ShelfSpanTable& table, PanelKind kind, double thickness, std::size_t column,
                                     bool stiffened);

// The span of the column at that thickness over the valid rows, sorted by
// thickness: proportional below the thinnest, the thickest row's above it,
// interpolated between.
std::optional<double> span_from_rows(std::span<const SpanRow> rows, double thickness, std::size_t column);

}  // namespace vq
