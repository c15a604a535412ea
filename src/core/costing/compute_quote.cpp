/*
 * Joins the two halves of a quote, the priced material lines and the labour lines, which are
 * worked out side by side from the same cut list. The public overloads only supply what the caller
 * lacks, the cut list or the number of worktop joints, and all end in one private function.
 */
#include "costing/compute_quote.h"

#include <utility>
#include <vector>

#include "costing/cost_lines.h"
#include "costing/labor.h"
#include "costing/row_hardware.h"
#include "finishing/worktop_joints.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "parallel.h"

namespace vq {

namespace {

QuoteCosting quote_of_rows(const Project& project, std::span<const CabinetBuild> items, std::span<const CutListRow> rows,
                           std::size_t worktop_joints) {
    // A project without cabinets has no row hardware to look up.
    const std::vector<ExtraHardwareItem> extra =
        project.cabinets.empty() ? std::vector<ExtraHardwareItem>{} : row_hardware_items(project);
    // The labour reads nothing of the plans: it is counted on a helper while
    // this thread nests, which after an edit takes longest by far.
    QuoteCosting costing;
    std::vector<LaborLine> labor;
    // The two tasks write to separate objects, costing and labor, so they need no lock; the labour
    // is moved in after both have ended.
    for_each_index_in_parallel_beside(
        [&] { costing = build_cost_lines(items, rows, project.library, project.nesting, extra); }, 1, 1,
        [&](std::size_t) { labor = build_labor_lines(project, items, rows, worktop_joints); });
    costing.labor_lines = std::move(labor);
    return costing;
}

}  // namespace

QuoteCosting compute_quote(const Project& project, std::span<const CabinetBuild> items, std::size_t worktop_joints) {
    return quote_of_rows(project, items, cut_list_of_builds(items), worktop_joints);
}

QuoteCosting compute_quote(const Project& project, std::span<const CabinetBuild> items) {
    return compute_quote(project, items, worktop_joint_hardware(project).size());
}

QuoteCosting compute_quote(const Project& project, std::span<const CabinetBuild> items,
                           std::span<const CutListRow> rows) {
    return quote_of_rows(project, items, rows, worktop_joint_hardware(project).size());
}

}  // namespace vq
