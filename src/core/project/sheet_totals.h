#pragma once
// The "Total" row of the cutting plan's summary, and messages headed by the
// name of the element they concern.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/nesting_result.h"

namespace vq {

// The sheets to cut: every layout's repeat count over all the materials
// (32-bit arithmetic).
std::uint32_t total_sheet_count(std::span<const NestingResult> groups);

// The parts a plan yields: every layout's parts times its sheets, and the
// parts cut from stock offcuts; parts left unplaced do not count.
std::uint64_t parts_cut(const NestingResult& plan);

// The message as it is when the label is empty or already appears in it (a
// plain substring test); otherwise "{label} : {text}" through the current
// language's form of the template.
std::string with_label_prefix(std::string_view text, std::string_view label);

}  // namespace vq
