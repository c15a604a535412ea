#pragma once
// Small cutting plans for the document tests: placed parts and the plan of a
// sheet material.

#include <cstdint>
#include <string>

#include "model/nesting_result.h"

namespace vq::plan_fixtures {

inline PlacedPart placed_part(std::string label, double x, double y, double length, double width, std::uint64_t row = 0,
                              bool rotated = false) {
    PlacedPart p;
    p.label = std::move(label);
    p.cabinet = "Meuble bas";
    p.name = "Côté";
    p.x = x;
    p.y = y;
    p.length = length;
    p.width = width;
    p.row = row;
    p.rotated = rotated;
    return p;
}

// A plan of 19 mm sheets without layouts, trimmed by `trim` on each side.
inline NestingResult sheet_plan(std::string material, double length, double width, double trim = 0) {
    NestingResult plan;
    plan.material = std::move(material);
    plan.sheet_length = length;
    plan.sheet_width = width;
    plan.usable_length = length - 2 * trim;
    plan.usable_width = width - 2 * trim;
    plan.thickness = 19;
    return plan;
}

}  // namespace vq::plan_fixtures
