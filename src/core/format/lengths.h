#pragma once
// Lengths rounded to the step the user chose in the workshop settings.

#include <cstdint>
#include <string>

namespace vq {

// The length-rounding preference: 0 rounds to 0.5 mm, 1 to 0.1 mm, 2 and
// above to 1 mm. It is the dimension step of display_steps.h under another
// form: setting one sets the other.
std::uint8_t length_rounding();
void set_length_rounding(std::uint8_t value);

// The value rounded to a multiple of the step, halves away from zero; a
// nudge of a millionth away from zero keeps a value written x.x5 from falling
// back through binary representation error. A zero result has no sign.
double round_to_step(double value, double step);

// The length rounded to the preferred step, as `format_number` writes it,
// without a unit.
std::string format_rounded_length(double length);

}  // namespace vq
