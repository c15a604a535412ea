#pragma once
// Findings labelled with their rule or group code, as the checks of every
// layer make them before the design report gathers them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/bilan_finding.h"

namespace vq {

// Group codes: a whole check's findings share one and are told apart by their message.
inline constexpr std::string_view appliance_group_code = "electromenager";
inline constexpr std::string_view room_fit_group_code = "implantation";
inline constexpr std::string_view design_group_code = "conception";

// The finding labelled with a rule code and the further elements it concerns.
BilanFinding tag_warning(BilanFinding finding, std::string_view code, std::span<const std::uint32_t> ids);

// A note of a grouped check (appliance collisions, room fit) as a finding:
// the note's level byte 0, 1, 2 is Warning, Info, Error; no zone, no further
// elements, not advisory; the group code set.
BilanFinding finding_from_note(std::string message, std::uint8_t note_level, std::optional<std::uint32_t> object_id,
                               std::optional<BilanFix> fix, std::string_view group_code);

}  // namespace vq
