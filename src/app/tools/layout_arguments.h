#pragma once
// Small readers and writers that the room, appliance, worktop, finishing and
// quote tools share: an optional number argument, a member looked up only in
// an object, and numbers written as null when they are not finite.

#include <cstdint>
#include <expected>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/tools/edit_steps.h"  // number_or_null

namespace vq::mcp {

// The member `key` of `arguments` when they are an object holding it, else null.
const nlohmann::json* argument_member(const nlohmann::json& arguments, std::string_view key);

// A number argument: none when absent or null, its value for a JSON number,
// else "« <key> » doit être un nombre.".
std::expected<std::optional<double>, std::string> optional_number_argument(const nlohmann::json& arguments,
                                                                           std::string_view key);

// An identifier argument: a non-negative JSON integer that fits in 32 bits;
// none when absent or anything else.
std::optional<std::uint32_t> u32_argument(const nlohmann::json& arguments, std::string_view key);

// Rounded to a multiple of `step` (0.1, 0.01, 1…), halves away from zero.
double round_half_away(double value, double step);

// The shortest decimal text of a number for a message (19, 8.5, -90).
std::string message_number(double value);

// "{} = {} : valeur admise de {} à {}."-style range check: the value when it
// lies within [low, high], else the template filled with key, value, low and high.
std::expected<double, std::string> number_in_range(std::string_view template_text, std::string_view key,
                                                   double value, double low, double high);

}  // namespace vq::mcp
