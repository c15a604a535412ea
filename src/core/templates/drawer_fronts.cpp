/*
 * Fits a drawer list to front heights that run in the opposite order: with heights 100, 200 and
 * 300, drawer 0 gets 300 and drawer 2 gets 100.
 */
#include "templates/drawer_fronts.h"

namespace vq {

Drawer default_drawer() {
    Drawer drawer;
    drawer.system.value = DrawerSystem::Prefab{450, 79, 60};
    return drawer;
}

void set_drawer_fronts(std::vector<Drawer>& drawers, std::span<const std::optional<double>> heights) {
    if (heights.empty()) return;
    const Drawer model = drawers.empty() ? default_drawer() : drawers.back();
    drawers.resize(heights.size(), model);
    for (std::size_t i = 0; i < drawers.size(); ++i) drawers[i].front_height = heights[heights.size() - 1 - i];
}

}  // namespace vq
