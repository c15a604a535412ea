#pragma once
// The design report: every check run over the project and its built cabinets
// in a fixed order, then the findings coded, de-duplicated and ordered from
// the gravest down. Each finding keeps a stable key across runs.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/bilan_finding.h"
#include "model/finding_tags.h"

namespace vq {

struct Project;
struct CabinetBuild;

// The whole report, de-duplicated and in its final order. Reads the project
// and the built cabinets (in project order) and changes neither.
std::vector<BilanFinding> collect_bilan_findings(const Project& project, std::span<const CabinetBuild> builds);

// The correctable findings in report order, each with a copy of its first
// correction; a finding that only offers further corrections is left out.
std::vector<std::pair<BilanFinding, BilanFix>> build_bilan(const Project& project,
                                                           std::span<const CabinetBuild> builds);

// "porte_mur|Some(12)|Some(0)|[]" for a specific rule (ids sorted);
// "Some(3000004)|None|<message>" for a group code or no code, the message as
// made in French (`source_message` when the report was made in another
// language). Independent of the finding's place in the report and of the
// language.
std::string finding_key(const BilanFinding& finding);

// "c" and the eight lowercase hexadecimal digits of the 32-bit FNV-1a hash of
// the finding's key: how the assistant's tools name a finding.
std::string finding_id(const BilanFinding& finding);

// The level's name outside the program: "info", "warning", "error".
std::string_view bilan_level_name(BilanLevel level);

}  // namespace vq
