#pragma once
// Comparing and describing the drilling lists of fasteners.

#include <cstddef>
#include <span>
#include <string>

#include "model/hardware.h"

namespace vq {

// Whether the first `count` drillings of `a` and `b` are equal pair by pair:
// same kind and equal values (numbers compared exactly, so NaN equals nothing;
// an optional value equals only another of the same presence). A count of 0
// gives true; a list shorter than `count` gives false.
bool fastener_ops_equal(std::span<const FastenerOp> a, std::span<const FastenerOp> b, std::size_t count);

// The drillings as one line in the current language, joined by " ; ":
// "Ø8 × 12", "Ø7 traversant", "Ø15 × (demi-épaisseur + 4,5)". Distances and
// offsets are not shown. An empty list gives an empty text.
std::string describe_fastener_ops(std::span<const FastenerOp> ops);

}  // namespace vq
