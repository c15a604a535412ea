#include "room/appliance_additions.h"

#include <algorithm>
#include <string>

#include "finishing/finition_parts.h"
#include "finishing/layout_helpers.h"
#include "finishing/worktops.h"
#include "room/appliance_plinths.h"
#include "room/project_build.h"

namespace vq {

std::expected<AddedAppliance, PlacementError> add_appliance_with_assistant(Project& project,
                                                                           std::span<const CabinetBuild> elements,
                                                                           Appliance appliance,
                                                                           std::optional<std::uint32_t> cabinet) {
    PlacementResult placed = auto_place_appliance(project, elements, appliance, cabinet, std::nullopt);
    if (!placed) return std::unexpected(std::move(placed.error()));
    appliance.position = placed->position;
    appliance.rotation_y_deg = placed->rotation_y_deg;
    const std::uint32_t id = appliance.id;
    project.appliances.push_back(std::move(appliance));
    refresh_after_appliance(project, id);
    return AddedAppliance{id, std::move(*placed)};
}

std::expected<std::uint32_t, PlacementError> add_appliance_of_kind(Project& project,
                                                                   std::span<const CabinetBuild> elements,
                                                                   ApplianceKind kind,
                                                                   std::optional<std::uint32_t> cabinet) {
    std::uint32_t largest = 0;
    for (const Appliance& a : project.appliances) largest = std::max(largest, a.id);
    auto added = add_appliance_with_assistant(project, elements, default_appliance(largest + 1, kind), cabinet);
    if (!added) return std::unexpected(std::move(added.error()));
    return added->id;
}

std::expected<AddedAppliance, PlacementError> add_appliance_with_assistant(Project& project, Appliance appliance,
                                                                           std::optional<std::uint32_t> cabinet) {
    const std::vector<CabinetBuild> elements = build_item_parts(project);
    return add_appliance_with_assistant(project, elements, std::move(appliance), cabinet);
}

std::expected<std::uint32_t, PlacementError> add_appliance_of_kind(Project& project, ApplianceKind kind,
                                                                   std::optional<std::uint32_t> cabinet) {
    const std::vector<CabinetBuild> elements = build_item_parts(project);
    return add_appliance_of_kind(project, elements, kind, cabinet);
}

void refresh_after_appliance(Project& project, std::uint32_t appliance_id) {
    const auto it = std::find_if(project.appliances.begin(), project.appliances.end(),
                                 [&](const Appliance& a) { return a.id == appliance_id; });
    if (it == project.appliances.end()) return;
    const Appliance& a = *it;
    const bool under_worktop_kind = a.kind == ApplianceKind::Fridge || a.kind == ApplianceKind::Freezer ||
                                    a.kind == ApplianceKind::Dishwasher || a.kind == ApplianceKind::WashingMachine ||
                                    a.kind == ApplianceKind::Dryer || a.kind == ApplianceKind::Other;
    if (!under_worktop_kind || !(a.position.y < 300) || !(a.position.y + a.height <= 1200)) return;
    for (Plinth& plinth : project.plinths) {
        if (plinth.signature != 0) extend_plinth_over_dishwashers(project.appliances, plinth);
    }
    const auto worktop = std::find_if(project.panels.begin(), project.panels.end(),
                                      [](const SimplePanel& panel) { return panel.auto_signature != 0; });
    if (worktop != project.panels.end()) {
        const std::string material = worktop->material;
        generate_worktops(project, material, project.plan_travail.debord_avant, project.plan_travail.debord_cotes);
    }
    if (project.finitions.actif) regenerate_finitions(project);
}

}  // namespace vq
