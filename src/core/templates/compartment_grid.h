#pragma once
// A cabinet interior described as a grid: columns side by side, rows stacked
// in each column, one front, drawer count and shelf count per compartment.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error.h"
#include "model/cabinet.h"
#include "templates/cabinet_args.h"

namespace vq {

// Refuses a value that is not finite or lies outside min..max (inclusive),
// naming the label, the value and the two bounds.
Result<void> check_range(std::string_view label, double value, double min, double max);

// The shortest decimal text of a number that reads back as the same value,
// in plain notation (7000, 6000.5).
std::string shortest_number_text(double value);

// Whether the arguments describe a compartment layout.
bool has_layout_args(const CabinetArgs& args);

// n sizes: the given values fixed (20..5000 mm) except the last entry, which
// always shares what remains with the entries given no value.
Result<std::vector<PartSize>> grid_sizes(std::uint32_t n, const std::optional<std::vector<double>>& values,
                                         std::string_view label);

// Numbers the zones 1, 2, 3… in pre-order, the root first.
void renumber_zones(Zone& root);

// The interior tree that the layout arguments describe, for the cabinet's
// width and depth; the cabinet itself is not changed.
Result<Zone> build_compartment_grid(const Cabinet& cabinet, const CabinetArgs& args);

}  // namespace vq
