#pragma once
// Fasteners along the joints of drawer boxes, runner lookup, and the fitting
// lines that the drawer construction adds by itself.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/hardware.h"

namespace vq {

// A stretch of the joint that the fasteners must keep 5 mm clear of.
struct KeepClearZone {
    double lo = 0;
    double hi = 0;
};

// Positions of 0 to 3 fasteners of width `width` along the joint from `start`
// to `end`, in increasing order: clear of the ends by the larger of 5 mm plus
// half the width and 20 mm; two or three when the joint is long enough; the
// first one moved past the zone when it would come within 5 mm of it.
std::vector<double> fixing_positions(double start, double end, std::optional<KeepClearZone> zone, double width);

// The first runner of that exact name.
const RunnerDef* find_runner(std::span<const RunnerDef> runners, std::string_view name);

// Whether a hardware line name is one that the drawer construction adds itself.
bool is_drawer_box_fitting(std::string_view name);

}  // namespace vq
