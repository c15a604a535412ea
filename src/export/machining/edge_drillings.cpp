/*
 * Turns a part's edge-hole operations into drillings with a direction, and finds the point where
 * each one enters from the part's length and width.
 */
#include "export/machining/edge_drillings.h"

#include <variant>

namespace vq {

std::vector<EdgeDrilling> part_edge_drillings(const PartMachining& record) {
    static constexpr Point2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<EdgeDrilling> drillings;
    for (const MachiningOp& op : record.operations) {
        const auto* hole = std::get_if<MachiningOp::EdgeHole>(&op.value);
        if (!hole) continue;
        // The direction points into the part: edge 1 lies at x = length, so its hole runs towards
        // −x. The mask keeps the index within the four entries.
        drillings.push_back({hole->label, hole->along, hole->height, record.thickness - hole->height, hole->diameter,
                             hole->depth, directions[hole->edge & 3], hole->edge});
    }
    return drillings;
}

Point2 edge_drilling_start(const EdgeDrilling& drilling, double length, double width) {
    switch (drilling.edge) {
        case 0: return {0, drilling.along};
        case 1: return {length, drilling.along};
        case 2: return {drilling.along, 0};
        default: return {drilling.along, width};
    }
}

}  // namespace vq
