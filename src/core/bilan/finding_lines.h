#pragma once
// The findings of a construction or of the design report as one plain text,
// one finding a line: what an assistant reads when a cabinet cannot be made,
// the warnings of a built panel, or the whole design report.

#include <cstdint>
#include <span>
#include <string>

#include "model/bilan_finding.h"

namespace vq {

// The filter that keeps every finding, whatever its level.
inline constexpr std::uint8_t every_finding_level = 255;

// "- message" for each finding whose level is `level` (every finding for
// `every_finding_level`), in list order, joined by line feeds; the empty
// text when none is kept. Messages are copied as they stand.
std::string join_findings_text(std::span<const BilanFinding> findings, std::uint8_t level);

}  // namespace vq
