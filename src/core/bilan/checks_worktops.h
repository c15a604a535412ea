#pragma once
// The last checks of the design report: worktop pieces counted twice, free
// items larger than their sheet, overlapping room openings, the reminder on
// wall-hung cabinets and the hinge angle advised for built-in fridges and
// corner cabinets.

#include <span>
#include <vector>

#include "model/bilan_finding.h"

namespace vq {

struct Project;
struct Cabinet;
struct CabinetBuild;

// Hung on the wall for the mounting reminder and the corner hinge: raised at
// least 300 mm and under 1500 mm tall.
bool is_wall_hung_for_mounting(const Cabinet& cabinet);

// "plan_double", "plan_hors_format", the overlapping openings, then
// "tenue_murale" and "charniere_conseillee", in that order.
std::vector<BilanFinding> worktop_and_fixing_findings(const Project& project, std::span<const CabinetBuild> builds);

}  // namespace vq
