#pragma once
// Small services shared by the design checks: a message from its French
// template in the current language, numbers as the messages show them, and a
// finding with its element and level.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "model/bilan_finding.h"

namespace vq {

// The template translated into the current language, then filled in order.
std::string check_message(std::string_view french, std::initializer_list<std::string_view> values);

// `format_number` of the value rounded to the whole unit, halves away from zero.
std::string rounded_number(double value);

// A finding with its message, element and level; no code, zone or correction.
BilanFinding check_finding(std::string message, std::optional<std::uint32_t> object_id, BilanLevel level);

}  // namespace vq
