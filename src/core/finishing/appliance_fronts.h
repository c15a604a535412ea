#pragma once
// How appliances change the production parts around them: an integrated
// dishwasher gets a front panel in the material of the neighbouring fronts,
// a hob or a sink a cut-out in the worktop piece that carries it, with a
// rebate when it is set flush and a warning when it comes near the edge.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/appliance.h"
#include "model/cabinet_build.h"
#include "model/free_panel.h"
#include "model/project.h"

namespace vq {

// The front of an integrated dishwasher as a free panel (id 0), sized from the
// nearest low cabinet; none for another appliance, a dishwasher with its own
// door, one turned off the right angles, one lower than 100 mm or a project
// without cabinets.
std::optional<SimplePanel> dishwasher_front(const Appliance& appliance, const Project& project);

// The items of the fronts of every integrated dishwasher, in appliance order,
// each identified by 3 000 000 + the appliance's id. They are not in the project.
std::vector<CabinetBuild> build_dishwasher_fronts(const Project& project);

// Cuts every hob and sink out of the worktop part that carries it (with its
// rebate when flush, and a warning under 40 mm from an edge). An appliance
// without cut-out, worktop, or whose cut-out leaves the part gets nothing.
void add_appliance_cutouts(const Project& project, std::span<CabinetBuild> items);

// The warning the appliance's cut-out would get where it stands over these
// items, under 40 mm from the edge of the worktop part that carries it; none
// otherwise, as `add_appliance_cutouts` gives none.
std::optional<BilanFinding> cutout_edge_warning(const Appliance& appliance, std::span<const CabinetBuild> items);

}  // namespace vq
