#include "costing/compute_quote.h"

#include "costing/cost_lines.h"
#include "costing/labor.h"
#include "costing/row_hardware.h"
#include "finishing/worktop_joints.h"
#include "model/project.h"

namespace vq {

QuoteCosting compute_quote(const Project& project, std::span<const CabinetBuild> items, std::size_t worktop_joints) {
    const std::vector<ExtraHardwareItem> extra =
        project.cabinets.empty() ? std::vector<ExtraHardwareItem>{} : row_hardware_items(project);
    QuoteCosting costing = build_cost_lines(items, project.library, project.nesting, extra);
    costing.labor_lines = build_labor_lines(project, items, worktop_joints);
    return costing;
}

QuoteCosting compute_quote(const Project& project, std::span<const CabinetBuild> items) {
    return compute_quote(project, items, worktop_joint_hardware(project).size());
}

}  // namespace vq
