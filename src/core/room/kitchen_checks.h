#pragma once
// The kitchen layout checks of the design report: sink and water supply,
// the hob's surroundings (window, hood, drawer or oven below, worktop beside
// it), dishwasher and sink, cold against hot and the work triangle, with the
// corrections they propose. The project is only read.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "model/appliance.h"
#include "model/bilan_finding.h"
#include "model/cabinet_build.h"
#include "model/project.h"

namespace vq {

// The findings in the order made: water, then each hob's checks, dishwashers,
// cold against hot, the triangle. `elements` is the project's build
// (cabinets first in project order, then the free items).
std::vector<BilanFinding> check_kitchen_layout(const Project& project, std::span<const CabinetBuild> elements);

// A move (dx, dz) in whole millimetres that the automatic placement proposes
// for the appliance in the project without it, kept only when it neither
// turns nor lifts the appliance, is not zero, leaves a hob or sink on a
// worktop and passes `accept`.
std::optional<std::pair<std::int32_t, std::int32_t>> propose_appliance_move(
    const Project& project, std::span<const CabinetBuild> elements, const Appliance& appliance,
    const std::function<bool(const Appliance&)>& accept);

// The first warning of the kitchen check that would concern the appliance if
// it stood where it is given (in place of the project's appliance of the same
// id, or added): sink far from the water, dishwasher far from the sink, cold
// against hot, hob over a drawer or an oven, a cut-out too near the edge of
// its worktop. Proposes no move.
std::optional<BilanFinding> kitchen_rule_broken_at(const Project& project, std::span<const CabinetBuild> elements,
                                                   const Appliance& appliance);

// The design report's step of the kitchen rules: the findings appended as made.
void kitchen_layout_findings(const Project& project, std::span<const CabinetBuild> elements,
                             std::vector<BilanFinding>& out);

}  // namespace vq
