#pragma once
// Choosing where an appliance goes: the best candidate of the assistant that
// breaks no placement rule, a hood over the hob, and the single entry that
// places an appliance automatically. Nothing here changes the project; the
// caller writes the placement into the appliance and records the change.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/appliance.h"
#include "model/cabinet_build.h"
#include "model/common.h"
#include "model/hardware.h"
#include "model/project.h"
#include "room/placement_assistant.h"

namespace vq {

// Where to put an appliance: the chosen candidate's note and host cabinet,
// its position and rotation.
struct AppliancePlacement {
    std::optional<std::string> note;
    std::optional<std::uint32_t> host;
    V3 position;
    double rotation_y_deg = 0;

    bool operator==(const AppliancePlacement&) const = default;
};

// Why no place was found, and what the user can do (both translated).
struct PlacementError {
    std::string message;
    std::string hint;

    bool operator==(const PlacementError&) const = default;
};

// A refusal as one sentence after the other, as the 3-D view shows it when
// it refuses to drop an appliance: the message, one space, the hint.
std::string drop_refusal_text(const PlacementError& refusal);

using PlacementResult = std::expected<AppliancePlacement, PlacementError>;

// The acceptable candidate with the lowest score (the earliest on equal
// scores; with a target point, the nearest to it), those that the kitchen
// check would flag coming after all the others; when every one would be
// flagged, the best is taken and its note begins with the rule it breaks
// ("Attention : " and the check's message). A hob leaving less than
// the minimum free worktop on one side is refused, or accepted with a warning
// note when `allow_warnings`. Without an acceptable candidate: the fallback
// unchanged when no candidate gave a reason, else the fallback's message
// followed by the reasons (at most eight, the most shared first).
PlacementResult choose_appliance_placement(const Project& project, std::vector<PlacementCandidate> candidates,
                                           const PlacementError& fallback, std::span<const CabinetBuild> elements,
                                           std::optional<PlanPoint> target, bool allow_warnings);

// A hood over the first hob of the list: centred on the hob's width, its back
// on the hob's back, turned like it, hung the larger of the hob's top
// clearance and 650 mm above the hob's top, brought within the thresholds'
// hood range so that the kitchen check never flags it.
PlacementResult hood_over_hob(std::span<const Appliance> appliances, double hood_width, double hood_depth,
                              const SeuilsImplantation& thresholds);

// Places the appliance automatically, into the cabinet of that id when one
// is given (refused when no cabinet has it). `elements` is the project's
// build, cabinets first in project order; low free-standing appliances are
// placed against it without the generated finishing parts when those are on.
PlacementResult auto_place_appliance(const Project& project, std::span<const CabinetBuild> elements,
                                     const Appliance& appliance, std::optional<std::uint32_t> cabinet,
                                     std::optional<PlanPoint> target);

}  // namespace vq
