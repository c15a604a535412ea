#pragma once
// The assistant's cabinet arguments applied to one cabinet, all or nothing.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "error.h"
#include "model/cabinet.h"
#include "templates/cabinet_args.h"

namespace vq {

// A named set of drawer front heights, from the top; none: a share of the rest.
struct DrawerPreset {
    std::string_view key;
    std::string_view label;
    std::vector<std::optional<double>> heights;
};

// The presets that `drawer_preset` accepts, in their fixed order.
std::span<const DrawerPreset> drawer_presets();

// Checks every given value and applies them in a fixed order; on the first
// refusal the cabinet stays exactly as it was and the message names the
// argument and, for a number, the value and its bounds.
Result<void> cabinet_parameters(Cabinet& cabinet, const CabinetArgs& args);

// Sets the height of every hanging rail (none when `height` is 0 or less);
// whether the tree has a rail.
bool set_rail_heights(Zone& root, double height);

// The drawer system (by name; "auto" clears it), box height and runner length
// (0 or less: automatic) of every drawer of the tree, when given.
void apply_drawer_settings(Zone& root, const std::optional<std::string>& drawer_system,
                           std::optional<double> drawer_box_height, std::optional<double> drawer_slide_length);

// The front heights asked for, top first: `drawer_heights`, else the named
// preset, else none.
Result<std::optional<std::vector<std::optional<double>>>> drawer_front_heights(const CabinetArgs& args);

// Gives every drawer compartment of the tree these front heights (top
// first); the number of such compartments.
std::size_t apply_drawer_heights(Zone& root, std::span<const std::optional<double>> heights);

}  // namespace vq
