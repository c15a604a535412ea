#pragma once
// An oven, a microwave, a built-in fridge, a hob or a sink dragged over a
// floor cabinet is offered to that cabinet: the placement assistant says
// where in it the appliance goes. Nothing in the project changes.

#include <cstdint>
#include <optional>
#include <span>

#include "model/cabinet_build.h"
#include "model/project.h"
#include "room/placement_choice.h"
#include "room/plan_quad.h"

namespace vq {

// The outcome of a drop over a receiving cabinet.
struct NicheDrop {
    PlacementResult outcome;
    PlanQuad cabinet_footprint{};
    std::uint32_t cabinet_id = 0;
};

// With the appliance's reference point at (x, z), the first floor cabinet
// (for a hob or a sink, one at most 1100 mm high) whose footprint holds the
// centre of the appliance's footprint, edges included, receives it: the
// assistant's place in that cabinet nearest to that centre, refused when it
// is not turned like the appliance (within 0.5°). Nothing when the id names
// no appliance, the appliance is not of a niche kind, or no cabinet holds the
// centre. `elements` is the project's build (element i that of cabinet i).
std::optional<NicheDrop> drop_appliance_into_cabinet(const Project& project, std::span<const CabinetBuild> elements,
                                                     std::uint32_t appliance_id, double x, double z);
// The same against the project's own build (`build_item_parts`), made only
// when a cabinet receives the appliance.
std::optional<NicheDrop> drop_appliance_into_cabinet(const Project& project, std::uint32_t appliance_id, double x,
                                                     double z);

}  // namespace vq
