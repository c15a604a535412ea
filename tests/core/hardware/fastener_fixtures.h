#pragma once
// Short ways to write fastener drillings and records in the hardware tests.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/hardware.h"

namespace vq::test {

inline FastenerOp face_hole(double diameter, double depth, bool outer = false, double offset = 0,
                            bool through = false) {
    return {FastenerOp::PriorityFace{diameter, depth, outer, offset, through}};
}

inline FastenerOp edge_hole(double diameter, double depth, double offset = 0) {
    return {FastenerOp::EdgeHole{diameter, depth, offset}};
}

inline FastenerOp butting_face_hole(double diameter, double depth, double distance,
                                    std::optional<double> beyond_middle = std::nullopt) {
    return {FastenerOp::NonPriorityFace{diameter, depth, distance, beyond_middle}};
}

inline PlacementRule max_distance(double first, double last, double max_step) {
    return {PlacementRule::MaxDistance{first, last, max_step}};
}

// A fastener without `purchase_spec`; by default nothing to machine or drill.
inline FastenerDef fastener(std::string name, std::optional<PlacementRule> rule, double unit_price,
                            double machining_price = 0, std::vector<FastenerOp> ops = {}) {
    return FastenerDef{std::move(name), std::move(rule), "", unit_price, machining_price, std::move(ops)};
}

}  // namespace vq::test
