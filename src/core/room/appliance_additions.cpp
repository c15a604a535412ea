/*
 * Computes a place for a new appliance, appends it to the project and brings the dependent items
 * up to date. The overloads without `elements` build the parts once and hand them to the overloads
 * that take them, and adding by kind ends in the assistant version. The free-place version tries
 * that route first, then row ends, then walls. On each successful path the appliance gets its
 * position and rotation, is appended, and only then is `refresh_after_appliance` called, since
 * that function looks the appliance up by id in the project. A refusal returns before the append.
 */
#include "room/appliance_additions.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "finishing/finition_parts.h"
#include "finishing/layout_helpers.h"
#include "finishing/worktops.h"
#include "room/appliance_plinths.h"
#include "room/appliance_walls.h"
#include "room/placement_rules.h"
#include "room/placement_scans.h"
#include "room/project_build.h"
#include "room/room_model.h"

namespace vq {

std::expected<AddedAppliance, PlacementError> add_appliance_with_assistant(Project& project,
                                                                           std::span<const CabinetBuild> elements,
                                                                           Appliance appliance,
                                                                           std::optional<std::uint32_t> cabinet) {
    // The search runs while the newcomer is not yet in `project.appliances`, so it cannot meet
    // itself there. The last argument is empty because there is no point to stay near, whereas a
    // drop passes the appliance's centre.
    PlacementResult placed = auto_place_appliance(project, elements, appliance, cabinet, std::nullopt);
    if (!placed) return std::unexpected(std::move(placed.error()));
    appliance.position = placed->position;
    appliance.rotation_y_deg = placed->rotation_y_deg;
    // Read before the next line moves the appliance away; both the refresh and the result need it.
    const std::uint32_t id = appliance.id;
    project.appliances.push_back(std::move(appliance));
    refresh_after_appliance(project, id);
    return AddedAppliance{id, std::move(*placed)};
}

std::expected<std::uint32_t, PlacementError> add_appliance_of_kind(Project& project,
                                                                   std::span<const CabinetBuild> elements,
                                                                   ApplianceKind kind,
                                                                   std::optional<std::uint32_t> cabinet) {
    // One above the largest id in use: ids 1 and 4 give 5, so gaps are not refilled, and an empty
    // list gives 1.
    std::uint32_t largest = 0;
    for (const Appliance& a : project.appliances) largest = std::max(largest, a.id);
    auto added = add_appliance_with_assistant(project, elements, default_appliance(largest + 1, kind), cabinet);
    if (!added) return std::unexpected(std::move(added.error()));
    return added->id;
}

std::expected<AddedAppliance, PlacementError> add_appliance_with_assistant(Project& project, Appliance appliance,
                                                                           std::optional<std::uint32_t> cabinet) {
    // This local vector must outlive the call below, which sees it only through a span.
    const std::vector<CabinetBuild> elements = build_item_parts(project);
    return add_appliance_with_assistant(project, elements, std::move(appliance), cabinet);
}

std::expected<std::uint32_t, PlacementError> add_appliance_of_kind(Project& project, ApplianceKind kind,
                                                                   std::optional<std::uint32_t> cabinet) {
    const std::vector<CabinetBuild> elements = build_item_parts(project);
    return add_appliance_of_kind(project, elements, kind, cabinet);
}

std::expected<std::uint32_t, PlacementError> add_appliance_at_free_place(Project& project,
                                                                         std::span<const CabinetBuild> elements,
                                                                         ApplianceKind kind) {
    // A success here has already appended and refreshed, so it returns at once to avoid adding a
    // second appliance. The assistant's own refusal is dropped: if the later searches fail too,
    // the caller gets the message built below.
    if (auto placed = add_appliance_of_kind(project, elements, kind, std::nullopt)) return placed;
    std::uint32_t largest = 0;
    for (const Appliance& a : project.appliances) largest = std::max(largest, a.id);
    Appliance appliance = default_appliance(largest + 1, kind);

    std::optional<std::pair<V3, double>> place;
    // Gathered once for all the slots, as the loop does not change the project.
    const std::vector<PartFootprint> footprints = collect_part_footprints(elements);
    // The order of the candidates decides, as the first one without a problem wins. Each candidate
    // carries its own copy of the appliance, from which only the position and rotation are taken.
    for (const PlacementCandidate& slot : find_row_end_slots(project, appliance, false, 0).candidates) {
        if (!first_placement_problem(project, slot.appliance, elements, footprints)) {
            place = {slot.appliance.position, slot.appliance.rotation_y_deg};
            break;
        }
    }
    // Without a room there are zero walls, so the wall search is skipped and only a row end can
    // succeed.
    const std::size_t walls = project.room ? room_wall_count(*project.room) : 0;
    // Testing `place` in the condition does two jobs: a row end already found skips the walls, and
    // the first wall with a place ends the loop.
    for (std::size_t wall = 0; !place && wall < walls; ++wall) {
        const PlacementResult on_wall =
            free_place_on_wall(project, elements, appliance, static_cast<std::uint16_t>(wall));
        if (on_wall) place = {on_wall->position, on_wall->rotation_y_deg};
    }
    if (!place) {
        return std::unexpected(PlacementError{
            placement_text(
                "Aucune place libre pour « {} », ni en bout de rangée ni contre un mur : rien n'a été ajouté.",
                {appliance.name}),
            placement_text(
                "Libérez la place à une extrémité de la rangée de meubles, ou placez l'appareil à la main.")});
    }
    appliance.position = place->first;
    appliance.rotation_y_deg = place->second;
    const std::uint32_t id = appliance.id;
    project.appliances.push_back(std::move(appliance));
    refresh_after_appliance(project, id);
    return id;
}

void refresh_after_appliance(Project& project, std::uint32_t appliance_id) {
    const auto it = std::find_if(project.appliances.begin(), project.appliances.end(),
                                 [&](const Appliance& a) { return a.id == appliance_id; });
    if (it == project.appliances.end()) return;
    const Appliance& a = *it;
    const bool under_worktop_kind = a.kind == ApplianceKind::Fridge || a.kind == ApplianceKind::Freezer ||
                                    a.kind == ApplianceKind::Dishwasher || a.kind == ApplianceKind::WashingMachine ||
                                    a.kind == ApplianceKind::Dryer || a.kind == ApplianceKind::Other;
    // The comparisons are negated so that a NaN position or height also stops here. A dishwasher
    // at 0 with height 850 goes on; a fridge 1800 high stops, since 1800 exceeds 1200.
    if (!under_worktop_kind || !(a.position.y < 300) || !(a.position.y + a.height <= 1200)) return;
    extend_generated_plinths(project);
    // A nonzero signature marks a generated piece. When there is none, no worktop is generated, so
    // adding an appliance does not bring worktops into a project without generated ones.
    const auto worktop = std::find_if(project.panels.begin(), project.panels.end(),
                                      [](const SimplePanel& panel) { return panel.auto_signature != 0; });
    if (worktop != project.panels.end()) {
        // Copied, not referenced: `worktop` points into `project.panels`, and the generation is
        // given the whole project to change, so a reference into the panels could dangle.
        const std::string material = worktop->material;
        generate_worktops(project, material, project.plan_travail.debord_avant, project.plan_travail.debord_cotes);
    }
    if (project.finitions.actif) regenerate_finitions(project);
}

void extend_generated_plinths(Project& project) {
    for (Plinth& plinth : project.plinths) {
        // For example, a segment along x from 0 to 1200 with a qualifying dishwasher on its line
        // from 1210 to 1810 is lengthened to 1810, because the gap of 10 is within the 25 mm
        // allowed.
        if (plinth.signature != 0) extend_plinth_over_dishwashers(project.appliances, plinth);
    }
}

}  // namespace vq
