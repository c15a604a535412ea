#pragma once
// Which drawer system of the catalogue a drawer is built and fitted with.

#include <optional>
#include <span>
#include <string_view>

#include "model/hardware.h"

namespace vq {

// A copy of the first system bearing exactly the given name; without a name,
// or when none bears it, of the first system of the wanted kind (metal box or
// wooden box); failing that, of the first built-in system of that kind, and
// as a last resort the built-in wooden box on ball-bearing runners. The
// catalogue is not changed.
DrawerSystemDef find_drawer_system(std::span<const DrawerSystemDef> systems, std::optional<std::string_view> name,
                                   bool metal);

}  // namespace vq
