#pragma once
// The drawers of a compartment given as a list of front heights, as the
// cabinet inspector and the templates set them.

#include <optional>
#include <span>
#include <vector>

#include "model/zone.h"

namespace vq {

// A drawer of a compartment that had none: a bought box 450 long with 79 mm
// sides and a 60 mm back, everything else automatic.
Drawer default_drawer();

// Makes the list as long as the heights, adding copies of its last drawer (or
// of the default drawer) or removing the drawers past the last height, and
// gives drawer i of n the height n − 1 − i (the last height to the first
// drawer). The drawers keep their other settings. No heights: nothing changes.
void set_drawer_fronts(std::vector<Drawer>& drawers, std::span<const std::optional<double>> heights);

}  // namespace vq
