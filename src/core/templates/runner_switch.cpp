/*
 * Changes a cabinet's runner in two phases: everything that can refuse comes first, then the
 * writing, so a refusal has nothing to undo. The drawers are gathered as pointers into the zone
 * tree, which lets the last loop edit them in place, and one system is chosen for them all.
 */
#include "templates/runner_switch.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace vq {

namespace runner_switch {

// Goes depth first through the parts in their order. The pointers hold only while no zone or
// drawer list is resized.
void collect_drawers(Zone& zone, std::vector<Drawer*>& out) {
    if (auto* leaf = std::get_if<Leaf>(&zone.content)) {
        if (auto* drawers = std::get_if<std::vector<Drawer>>(&leaf->front.value)) {
            for (Drawer& drawer : *drawers) out.push_back(&drawer);
        }
        return;
    }
    // A zone that is not a Leaf must hold a Split, else std::get throws.
    for (Part& part : std::get<Split>(zone.content).parts) collect_drawers(part.zone, out);
}

// Tries four wishes in turn, library order deciding within each; null when none is met. The runner
// outranks the box kind: with metal_box true, a non-metal system made for the runner wins over a
// generic metal one.
const DrawerSystemDef* choose_system(const HardwareLibrary& hardware, const std::string& runner, bool metal_box) {
    const auto first = [&](const std::function<bool(const DrawerSystemDef&)>& wanted) -> const DrawerSystemDef* {
        const auto found = std::ranges::find_if(hardware.drawer_systems, wanted);
        return found == hardware.drawer_systems.end() ? nullptr : &*found;
    };
    const auto uses = [&](const DrawerSystemDef& s) { return s.runner == runner; };
    const auto generic = [](const DrawerSystemDef& s) { return !s.runner.has_value(); };
    if (const auto* s = first([&](const DrawerSystemDef& d) { return uses(d) && d.metal_box == metal_box; })) return s;
    if (const auto* s = first(uses)) return s;
    if (const auto* s = first([&](const DrawerSystemDef& d) { return generic(d) && d.metal_box == metal_box; })) return s;
    return first(generic);
}

}  // namespace runner_switch

Result<std::optional<std::string>> set_cabinet_runner(Cabinet& cabinet, const HardwareLibrary& hardware,
                                                      const std::optional<std::string>& runner) {
    if (runner && std::ranges::none_of(hardware.runners, [&](const RunnerDef& r) { return r.name == *runner; })) {
        return std::unexpected(Error{"Coulisse « {} » absente de la quincaillerie du projet.", {*runner}});
    }
    std::vector<Drawer*> drawers;
    runner_switch::collect_drawers(cabinet.root, drawers);
    // Clearing the runner leaves the drawers with the system they have.
    if (drawers.empty() || !runner) {
        cabinet.fittings.runner = runner;
        return std::optional<std::string>{};
    }
    // In a cabinet of mixed boxes, the first drawer's kind decides for all.
    const bool metal_box = std::holds_alternative<DrawerSystem::Prefab>(drawers.front()->system.value);
    const DrawerSystemDef* system = runner_switch::choose_system(hardware, *runner, metal_box);
    if (!system) {
        return std::unexpected(Error{
            "Aucun système de tiroir n'utilise la coulisse « {} » : ajoutez-en un (Bibliothèque › Quincaillerie › "
            "Systèmes de tiroir) ou choisissez une autre coulisse.",
            {*runner}});
    }
    cabinet.fittings.runner = runner;
    for (Drawer* drawer : drawers) {
        const bool prefab = std::holds_alternative<DrawerSystem::Prefab>(drawer->system.value);
        // Only a drawer of the other kind gets these standard sizes; one that fits already keeps
        // its own.
        if (system->metal_box && !prefab) drawer->system.value = DrawerSystem::Prefab{450, 79, 60};
        if (!system->metal_box && prefab) drawer->system.value = DrawerSystem::Built{16, 8, 120, 10};
        drawer->slide_system = system->name;
    }
    return std::optional<std::string>(system->name);
}

}  // namespace vq
