#include "costing/compute_quote.h"

#include <utility>
#include <vector>

#include "costing/cost_lines.h"
#include "costing/labor.h"
#include "costing/row_hardware.h"
#include "finishing/worktop_joints.h"
#include "model/project.h"
#include "parallel.h"

namespace vq {

QuoteCosting compute_quote(const Project& project, std::span<const CabinetBuild> items, std::size_t worktop_joints) {
    const std::vector<ExtraHardwareItem> extra =
        project.cabinets.empty() ? std::vector<ExtraHardwareItem>{} : row_hardware_items(project);
    // The labour reads nothing of the plans: it is counted on a helper while
    // this thread nests, which after an edit takes longest by far.
    QuoteCosting costing;
    std::vector<LaborLine> labor;
    for_each_index_in_parallel_beside(
        [&] { costing = build_cost_lines(items, project.library, project.nesting, extra); }, 1, 1,
        [&](std::size_t) { labor = build_labor_lines(project, items, worktop_joints); });
    costing.labor_lines = std::move(labor);
    return costing;
}

QuoteCosting compute_quote(const Project& project, std::span<const CabinetBuild> items) {
    return compute_quote(project, items, worktop_joint_hardware(project).size());
}

}  // namespace vq
