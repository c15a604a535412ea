#pragma once
// Why a typed or requested number was refused, and which values are accepted.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "i18n/numeric_input.h"

namespace vq {

// "Largeur : 3 000 mm refusé. Saisissez une valeur de 100 mm à 2 400 mm." in
// the current language; the integer-only and the empty-input forms as well.
// The value is named by its kind, or by `field_name` (a shown text) when given.
std::string rejection_message(const NumericInputResult& rejection, std::string_view field_name = {});

// "« width » : <message> ; « depth » : <message>" for the refused arguments of one tool call.
std::string argument_rejections_message(std::span<const ArgumentViolation> violations);

// The number with its unit: "5 %", "90°", "2 400 mm", or the bare number.
std::string format_value_with_unit(double value, std::string_view unit);

// A bound or refused value without unit: as `format_number`, except that a
// magnitude below 0.01 keeps its decimals (0,005) instead of rounding to 0.
std::string format_bound_value(double value);

// Why a file or folder name is refused: "Nom refusé : il contient le
// caractère de contrôle U+0000." with the first control character of the
// name; none when it holds none. The French source text for the assistant's
// tools (their replies are translated on the way out), else the current
// language's.
std::optional<std::string> control_character_refusal(std::string_view name, bool in_french);

}  // namespace vq
