#pragma once
// The complete example kitchens: the standard straight kitchen laid along the
// back wall, and the furnishing that turns rows of bare cabinets into a
// kitchen with appliances, plinth, worktop, hoods, matched edge bands and
// finishing parts. Both work in place on a project not yet shown.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "examples/standard_cabinets.h"
#include "model/project.h"

namespace vq {

// The material of the base units and columns (fronts and plinths), and that
// of the wall units.
struct KitchenMaterials {
    std::string fronts;
    std::string wall_cabinets;
};

// Oven, storage and fridge columns from x 0, a base row from 1650 with a
// dishwasher gap, sink, drawer, hob and drawer bases, wall units (none over
// the hob), then the furnishing.
void build_straight_kitchen(Project& project, const KitchenMaterials& materials);

// A dishwasher in every gap, the plinth, the worktop, sinks and hobs, the
// fridge, ovens in every "Colonne four", hoods where the design report asks
// for one, matched edge bands and the finishing parts.
void furnish_example_kitchen(Project& project, std::span<const RowFixtures> rows, std::uint32_t fridge_column,
                             RowWall wall, const std::string& material);

}  // namespace vq
