#pragma once
// Small readers that the room, appliance, worktop, finishing and quote tools
// share: optional and bounded number arguments, rounding and number texts
// (the member lookup and null for non-finite numbers come from edit_steps.h).

#include <cstdint>
#include <expected>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/tools/edit_steps.h"

namespace vq::mcp {

// A number argument: none when absent or null, its value for a finite JSON
// number, else "« <key> » doit être un nombre.".
std::expected<std::optional<double>, std::string> opt_number_arg(const nlohmann::json& arguments,
                                                                 std::string_view key);

// A number setting of a tool, its inclusive bounds and the field it writes.
struct BoundedSetting {
    const char* key;
    double low;
    double high;
    double* field;
};

// Rounded to a multiple of `step` (0.1, 0.01, 1…), halves away from zero.
double round_half_away(double value, double step);

// The shortest decimal text of a number for a message (19, 8.5, -90).
std::string message_number(double value);

// "{} = {} : valeur admise de {} à {}."-style range check: the value when it
// lies within [low, high], else the template filled with key, value, low and high.
std::expected<double, std::string> number_in_range(std::string_view template_text, std::string_view key,
                                                   double value, double low, double high);

}  // namespace vq::mcp
