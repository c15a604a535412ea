#pragma once
// Numbers as the user sees them: rounded to two decimals, digit groups
// separated by a no-break space, the decimal mark of the current language.

#include <string>
#include <string_view>

namespace vq {

// Rounded to two decimals (halves away from zero), without decimals when whole,
// then localised. Non-finite values give "inf", "-inf" and "NaN".
std::string format_number(double value);

// The value as `format_number` writes it, or, when that reads like the
// bound it lies beside though the two differ, with the fewest decimals that
// tell them apart: 6000.001 beside 6000 is "6 000,001" in French, not
// "6 000".
std::string format_number_beside(double value, double bound);

// The number with exactly `decimals` decimals (rounded), localised; a value
// that rounds to zero has no minus sign, and a value that is not finite is
// written as 0.
std::string format_fixed(double value, unsigned decimals);

// Puts the digit groups and the decimal mark of the current language into a
// plain number text ("-1234.5" -> "-1 234,5" in French, "-1 234.5" in English).
std::string localise_number_text(std::string_view plain);

}  // namespace vq
