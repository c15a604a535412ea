#pragma once
// The branches of the placement assistant by appliance kind, and what they
// share. Called through `propose_appliance_placements`.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/appliance.h"
#include "model/cabinet_build.h"
#include "model/project.h"
#include "room/placement_assistant.h"

namespace vq {

// Built-in fridges, ovens and microwaves: column niches, an oven also under the hob.
PlacementProposal propose_column_niches(const Project& project, const Appliance& appliance,
                                        std::span<const CabinetBuild> elements,
                                        std::optional<std::uint32_t> restriction);

// Hobs and sinks: bays of base cabinets under a worktop.
PlacementProposal propose_cut_in_bays(const Project& project, const Appliance& appliance,
                                      std::span<const CabinetBuild> elements, std::optional<std::uint32_t> restriction);

// Dishwashers: niches beside base cabinets near the sink.
PlacementProposal propose_dishwasher_niches(const Project& project, const Appliance& appliance,
                                            std::optional<std::uint32_t> restriction);

// The front recess that fronts or a reserved front leave, else 0.
double front_recess_of(const Cabinet& cabinet);

// A copy of the appliance at the frame point (u, v) of the cabinet, raised to
// `y` and turned like the cabinet.
Appliance placed_in_cabinet(const Appliance& appliance, const Cabinet& cabinet, double u, double v, double y);

}  // namespace vq
