#pragma once
// Whether an appliance may stand where it stands: the parts of the cabinets
// and free items, the other appliances, the room's walls, ceiling and
// obstacles and the worktop, each problem worded as a translated message.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "finishing/overlap.h"
#include "geom/plan_box.h"
#include "model/appliance.h"
#include "model/bilan_finding.h"
#include "model/cabinet_build.h"
#include "model/project.h"
#include "model/room.h"

namespace vq {

// The plan box of one built part, labelled "<element name> — <part label>".
// `element` is the index of the part's element in the list it came from.
struct PartFootprint {
    std::string label;
    PlanBox footprint;
    const BuiltPart* part = nullptr;
    std::size_t element = 0;
};

// The footprints of the parts of every element below the appliance range
// (3 000 000), element after element, part after part; excluded parts and
// plinth pieces left out. The footprints point into `elements`.
std::vector<PartFootprint> collect_part_footprints(std::span<const CabinetBuild> elements);

// One problem of an appliance's place: blocking, or advisory (the place will
// do once the user changes a cabinet).
struct ApplianceFinding {
    std::string message;
    std::uint32_t appliance_id = 0;
    bool advisory = false;

    bool operator==(const ApplianceFinding&) const = default;
};

// Every problem of the appliance as it would stand (it need not be in the
// project yet): collisions, doors and shelves in the way, tops crossed,
// clearances, the room, its obstacles and the worktop under a cut-out. The
// footprints come from `collect_part_footprints` over the same elements.
// With `pairs_once`, a collision with another appliance is reported only on
// the one with the smaller id, as the design report lists them.
std::vector<ApplianceFinding> collect_appliance_findings(const Project& project, const Appliance& appliance,
                                                         std::span<const CabinetBuild> elements,
                                                         std::span<const PartFootprint> footprints,
                                                         bool pairs_once = false);

// The first blocking problem, else for a hob the first broken hob rule
// (under a window, near a side wall, near a column), for a range the window
// rule; none when the place is fine.
std::optional<std::string> first_placement_problem(const Project& project, const Appliance& appliance,
                                                   std::span<const CabinetBuild> elements,
                                                   std::span<const PartFootprint> footprints);

// The first window (its index in the room's openings) that a hob or range
// stands under, by the kitchen check's rule: its top not above the window's
// top, its centre from 1 mm behind the wall to `setback` in front of it, its
// width overlapping the window's span along the wall.
std::optional<std::size_t> window_over_hob(const Room& room, const Appliance& hob, double setback);

// Whether a hob centred at `along` (half width `half`) along the window's wall
// still overlaps the window's span on that wall.
bool overlaps_window_span(const Room& room, const Opening& window, double along, double half);

// Every appliance's problems in project order, a collision between two
// appliances once: the points to check that the design report and the room
// plan list.
std::vector<ApplianceFinding> appliance_points_to_check(const Project& project,
                                                        std::span<const CabinetBuild> elements);

// The design report's collision and clearance step: every appliance's
// problems in project order, a collision between two appliances once, each
// with the group code "electromenager"; blocking ones are warnings, advisory
// ones information.
void appliance_collision_findings(const Project& project, std::span<const CabinetBuild> elements,
                                  std::vector<BilanFinding>& out);

}  // namespace vq
