#pragma once
// Small projects for the tests of the migration chain: cabinets with drawer
// stacks, sheet materials by name and thickness.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../model/record_builders.h"
#include "model/project.h"

namespace vq::test {

inline Drawer wooden_drawer(std::optional<std::string> slide_system = std::nullopt) {
    Drawer d;
    d.system.value = DrawerSystem::Built{};
    d.slide_system = std::move(slide_system);
    return d;
}

inline Drawer metal_drawer(std::optional<std::string> slide_system = std::nullopt) {
    Drawer d;
    d.system.value = DrawerSystem::Prefab{};
    d.slide_system = std::move(slide_system);
    return d;
}

// A cabinet whose interior is a door beside a stack of the given drawers
// (none: the door alone), its drawer-interior material `inner`.
inline Cabinet cabinet(std::string name, std::vector<Drawer> drawers = {}, std::string inner = "Blanc 19mm") {
    Cabinet c;
    c.name = std::move(name);
    c.materials.drawer_inner = std::move(inner);
    Leaf door;
    door.front.value = Door{};
    Split split;
    split.parts.push_back({PartSize{}, Zone{1, "", door}});
    if (!drawers.empty()) {
        Leaf stack;
        stack.front.value = std::move(drawers);
        split.parts.push_back({PartSize{}, Zone{2, "", stack}});
    }
    c.root = Zone{0, "", std::move(split)};
    return c;
}

template <class Item>
Item named_item(std::string name, double unit_price = 0) {
    Item item;
    item.name = std::move(name);
    item.unit_price = unit_price;
    return item;
}

}  // namespace vq::test
