#pragma once
// Adding an appliance whose place the user did not choose: the placement
// assistant finds it, the appliance joins the project, and the items that
// depend on the appliances (plinths over dishwashers, worktops, finishing
// parts) follow. The caller records the undo step.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>

#include "model/cabinet_build.h"
#include "model/project.h"
#include "room/placement_choice.h"

namespace vq {

struct AddedAppliance {
    std::uint32_t id = 0;
    AppliancePlacement placement;  // its note and host cabinet are for the caller to show
};

// Places the appliance (into the cabinet of that id when given), appends it
// and refreshes what depends on it. On a refusal the project is unchanged.
// `elements` is the project's build (element i that of cabinet i).
std::expected<AddedAppliance, PlacementError> add_appliance_with_assistant(Project& project,
                                                                           std::span<const CabinetBuild> elements,
                                                                           Appliance appliance,
                                                                           std::optional<std::uint32_t> cabinet);

// The same against the project's own build (`build_item_parts`).
std::expected<AddedAppliance, PlacementError> add_appliance_with_assistant(Project& project, Appliance appliance,
                                                                           std::optional<std::uint32_t> cabinet);

// A new appliance of the kind with its usual sizes, clearances, cut-out,
// colour and elevation, and the next free id, added with the assistant.
std::expected<std::uint32_t, PlacementError> add_appliance_of_kind(Project& project,
                                                                   std::span<const CabinetBuild> elements,
                                                                   ApplianceKind kind,
                                                                   std::optional<std::uint32_t> cabinet);

std::expected<std::uint32_t, PlacementError> add_appliance_of_kind(Project& project, ApplianceKind kind,
                                                                   std::optional<std::uint32_t> cabinet);

// A new appliance of the kind that the assistant refused, added anyway at
// the first free place: where the assistant now finds one, else the first
// end of a cabinet row that breaks no placement rule (`find_row_end_slots`,
// `first_placement_problem`), else the best free place against the first
// wall of the room that has one (`free_place_on_wall`, walls in order). Never
// onto another item: when no place is free the refusal says so and nothing is
// added. Its id.
std::expected<std::uint32_t, PlacementError> add_appliance_at_free_place(Project& project,
                                                                         std::span<const CabinetBuild> elements,
                                                                         ApplianceKind kind);

// After a floor appliance under the worktop (fridge, freezer, dishwasher,
// washing machine, dryer or other; bottom below 300 mm, top at most 1200 mm)
// is added: the generated plinths run on over integrated dishwashers, the
// worktops are generated anew in the material of the first generated worktop
// piece, and the finishing parts when automatic finishing is on. Any other
// appliance, or an unknown id, changes nothing.
void refresh_after_appliance(Project& project, std::uint32_t appliance_id);

// The generated plinths (those with a signature) run on in front of the
// integrated dishwashers standing in their rows; hand-made plinths stay.
void extend_generated_plinths(Project& project);

}  // namespace vq
