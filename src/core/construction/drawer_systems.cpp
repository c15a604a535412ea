/*
 * Looks a drawer system up in three steps, by exact name, then by box kind in the catalogue, then
 * by box kind in the built-in list, and returns a copy at the first hit.
 */
#include "construction/drawer_systems.h"

#include <vector>

#include "model/hardware_defaults.h"

namespace vq {

namespace {

const DrawerSystemDef* first_of_kind(std::span<const DrawerSystemDef> systems, bool metal) {
    for (const DrawerSystemDef& system : systems) {
        if (system.metal_box == metal) return &system;
    }
    return nullptr;
}

}  // namespace

DrawerSystemDef find_drawer_system(std::span<const DrawerSystemDef> systems, std::optional<std::string_view> name,
                                   bool metal) {
    // The name wins over the kind: a named wooden system is returned even when `metal` is true.
    if (name) {
        for (const DrawerSystemDef& system : systems) {
            if (system.name == *name) return system;
        }
    }
    if (const DrawerSystemDef* system = first_of_kind(systems, metal)) return *system;
    // A library left without a system of one kind still builds drawers of that kind.
    const std::vector<DrawerSystemDef> built_in = default_drawer_systems();
    if (const DrawerSystemDef* system = first_of_kind(built_in, metal)) return *system;
    return default_wooden_drawer_system();
}

}  // namespace vq
