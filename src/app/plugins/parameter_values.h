#pragma once
// The values of a command's parameters as the parameter dialog edits them:
// each entry is read as the kind its input edits, whatever JSON it holds,
// and written back in that kind, so that the script receives a boolean, a
// string, an integer or a float.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "model/extension_manifest.h"

namespace vq {

enum class ParamInput : std::uint8_t { Bool, Text, Choice, Integer, Decimal };

// "bool", "text", "choice", "integer" exactly; any other type is a decimal.
ParamInput param_input(const ParamDef& param);

// The bounds of a numeric input: `min` and `max` (none: the finite doubles'
// ends) narrowed to ±10¹², the upper raised to the lower when below it.
struct ParamBounds {
    double lower = 0;
    double upper = 0;
};
ParamBounds param_bounds(const ParamDef& param);

// An entry read as its input's kind: a JSON boolean, else false; a JSON
// string, else empty; a JSON integer within 64 signed bits, else 0; any JSON
// number as a double, else 0.
bool param_bool(const nlohmann::json& value);
std::string param_text(const nlohmann::json& value);
std::int64_t param_integer(const nlohmann::json& value);
double param_decimal(const nlohmann::json& value);

// A decimal written back: the number, or null when it is not finite.
nlohmann::json param_decimal_value(double value);

}  // namespace vq
