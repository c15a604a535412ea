#pragma once
// The appliance placement assistant: where an appliance can be fitted into
// the furniture the project has. Built-in fridges, ovens and microwaves go
// into column niches (an oven also under the hob), hobs and sinks into base
// cabinets under a worktop, dishwashers into a niche beside a base cabinet
// near the sink, the other kinds to the ends of the cabinet rows. Nothing is
// changed; the caller checks and chooses among the candidates.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/appliance.h"
#include "model/cabinet_build.h"
#include "model/project.h"

namespace vq {

// One proposed place: a copy of the appliance with its new position and
// rotation, what the user must change in the host for it (translated), the
// cabinet that receives it, and a score (lower is better).
struct PlacementCandidate {
    Appliance appliance;
    std::optional<std::string> note;
    std::optional<std::uint32_t> host;
    double score = 0;

    bool operator==(const PlacementCandidate&) const = default;
};

// The candidates in the order found, and why nothing would fit with what
// to do about it (always filled; shown when no candidate is accepted).
struct PlacementProposal {
    std::vector<PlacementCandidate> candidates;
    std::string problem;
    std::string advice;

    bool operator==(const PlacementProposal&) const = default;
};

// The candidates for the appliance. `elements` is the project's build, in
// which element i is the build of cabinet i. With a restriction only the
// cabinet of that id may host the appliance.
PlacementProposal propose_appliance_placements(const Project& project, const Appliance& appliance,
                                               std::span<const CabinetBuild> elements,
                                               std::optional<std::uint32_t> restriction);

// Slots at the ends of the cabinet rows: right then left of every cabinet
// standing on the floor (or of the one with `cabinet_id` when `only_one_cabinet`),
// then, without that switch, of every free-standing floor appliance, kept when
// within 1000 mm of a floor cabinet; the appliance's present place when none is
// kept. The slots are not checked for collisions.
PlacementProposal find_row_end_slots(const Project& project, const Appliance& appliance, bool only_one_cabinet,
                                     std::uint32_t cabinet_id);

}  // namespace vq
