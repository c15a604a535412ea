#pragma once
// Reading a typed number the way workshop users write it ("1 234,5 mm",
// ",5", "12mm") and judging it against its kind's range narrowed by the
// field's own limits. The input fields and the tool-argument check judge
// alike, so that both word their refusals alike.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "i18n/numeric_input.h"

namespace vq {

// The number in a typed text: white space trimmed; everything after the last
// digit, comma or point dropped (a unit, a trailing sign); inner white space
// removed and commas read as points; then a plain decimal number with an
// optional sign and exponent. None when that fails; infinity when too large.
std::optional<double> read_typed_number(std::string_view text);

// Whether the whole text is [+-] digits [. digits] [(e|E) [+-] digits], with
// digits on at least one side of the point.
bool is_decimal_number(std::string_view text);

// Judges a number read for a kind: not finite is Unreadable; outside the
// range, or fractional for a whole-number kind, is Refused; else Accepted.
// The range is the kind's, narrowed by field_min and field_max (a NaN limit
// is no limit; a maximum below the minimum is raised to it).
NumericInputResult judge_numeric_value(ParameterKind kind, double value, double field_min, double field_max);

// Both steps: the verdict on a typed text. Never fails.
NumericInputResult parse_numeric_input(ParameterKind kind, std::string_view text, double field_min,
                                       double field_max);

// The message slot that an input field shares with its parser.
using NumericMessageSlot = std::shared_ptr<std::optional<std::string>>;

// The parser of a numeric input field: gives the accepted value, or writes
// the refusal text (current language) into the slot and gives none. An
// accepted value leaves the slot alone. A refusal names the field by
// `field_name` (a shown text) when given, else by its kind.
std::function<std::optional<double>(std::string_view)> numeric_field_parser(ParameterKind kind, double field_min,
                                                                            double field_max, NumericMessageSlot slot,
                                                                            std::string field_name = {});

}  // namespace vq
