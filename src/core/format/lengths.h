#pragma once
// Lengths rounded to the step the user chose in the workshop settings.

#include <cstdint>
#include <string>

namespace vq {

// The length-rounding preference: 0 rounds to 0.5 mm, 1 to 0.1 mm, 2 and
// above to 1 mm. Process-wide; set at start-up and by the settings.
std::uint8_t length_rounding();
void set_length_rounding(std::uint8_t value);

// The length rounded to the preferred step (halves away from zero), as
// `format_number` writes it, without a unit.
std::string format_rounded_length(double length);

}  // namespace vq
