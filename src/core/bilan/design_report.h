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

namespace vq {

struct Project;
struct CabinetBuild;

// Group codes: a whole check's findings share one and are told apart by their message.
inline constexpr std::string_view appliance_group_code = "electromenager";
inline constexpr std::string_view room_fit_group_code = "implantation";
inline constexpr std::string_view design_group_code = "conception";

// The whole report, de-duplicated and in its final order. Reads the project
// and the built cabinets (in project order) and changes neither.
std::vector<BilanFinding> collect_bilan_findings(const Project& project, std::span<const CabinetBuild> builds);

// The correctable findings in report order, each with a copy of its first
// correction; a finding that only offers further corrections is left out.
std::vector<std::pair<BilanFinding, BilanFix>> build_bilan(const Project& project,
                                                           std::span<const CabinetBuild> builds);

// "porte_mur|Some(12)|Some(0)|[]" for a specific rule (ids sorted);
// "Some(3000004)|None|<message>" for a group code or no code. Independent of
// the finding's place in the report.
std::string finding_key(const BilanFinding& finding);

// "c" and the eight lowercase hexadecimal digits of the 32-bit FNV-1a hash of
// the finding's key: how the assistant's tools name a finding.
std::string finding_id(const BilanFinding& finding);

// The level's name outside the program: "info", "warning", "error".
std::string_view bilan_level_name(BilanLevel level);

// The finding labelled with a rule code and the further elements it concerns.
BilanFinding tag_warning(BilanFinding finding, std::string_view code, std::span<const std::uint32_t> ids);

// A note of a grouped check (appliance collisions, room fit) as a finding:
// the note's level byte 0, 1, 2 is Warning, Info, Error; no zone, no further
// elements, not advisory; the group code set.
BilanFinding finding_from_note(std::string message, std::uint8_t note_level, std::optional<std::uint32_t> object_id,
                               std::optional<BilanFix> fix, std::string_view group_code);

}  // namespace vq
