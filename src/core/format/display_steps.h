#pragma once
// The workshop's rounding steps, held for the whole process: the step of the
// lengths shown to the user and printed in documents, and the step of the
// coordinates written to machining files. Rounding for display only; the
// computations keep full precision. The program sets them from the user's
// settings at start and whenever the settings change them.

#include <cstdint>

namespace vq {

// Stored as 0, 1, 2 in this order; a larger stored value reads as 1 mm.
enum class DimStep : std::uint8_t { HalfMm = 0, TenthMm = 1, OneMm = 2 };
// Stored as 0, 1.
enum class CncStep : std::uint8_t { TenthMm = 0, HundredthMm = 1 };

// 0.5 mm until set.
DimStep dimension_step();
void set_dimension_step(DimStep step);
// 0.1 mm until set.
CncStep cnc_step();
void set_cnc_step(CncStep step);

// The steps in millimetres.
double dim_step_mm(DimStep step);
double cnc_step_mm(CncStep step);

}  // namespace vq
