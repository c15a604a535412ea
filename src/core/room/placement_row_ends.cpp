// Free-standing appliances go to an end of a cabinet row: beside the floor
// cabinets, or beside the free-standing floor appliances near them.

#include <algorithm>
#include <cmath>
#include <limits>

#include "room/placement_assistant.h"
#include "room/placement_scans.h"

namespace vq {

namespace placement_row_ends_impl {

// One thing to stand beside, reduced to what a slot needs: its plan position, its width along the
// row and its own clearances. A cabinet is entered with zero clearances and its id; an appliance
// gives its clearances and leaves the id at 0, which yields a slot without a host.
struct Anchor {
    double x = 0;
    double z = 0;
    double rotation = 0;
    double width = 0;
    double back = 0;
    double right = 0;
    double left = 0;
    std::uint32_t cabinet = 0;
};

// The two slots beside an anchor, right then left, their backs lined up
// once both are moved forward by their back clearances.
void push_end_slots(const Appliance& appliance, std::vector<PlacementCandidate>& slots, const Anchor& anchor) {
    const PlanFrame frame = PlanFrame::of(anchor.x, anchor.z, anchor.rotation);
    // Each side gap is the sum of both neighbours' clearances, so neither eats into the other's.
    // Beside a 600 mm cabinet, an appliance 700 wide that needs 5 mm at each side and 50 behind
    // gets v = 50, with u = 605 on the right and u = -705 on the left.
    const double v = appliance.clearance.back - anchor.back;
    for (const double u : {anchor.width + anchor.right + appliance.clearance.left,
                           -appliance.width - anchor.left - appliance.clearance.right}) {
        const PlanPoint at = frame.to_plan(u, v);
        PlacementCandidate slot;
        slot.appliance = appliance;
        slot.appliance.position.x = at.x;
        slot.appliance.position.z = at.z;
        slot.appliance.rotation_y_deg = anchor.rotation;
        if (anchor.cabinet != 0) slot.host = anchor.cabinet;
        // The score is the slot's rank of insertion, so cabinet ends rank before appliance ends;
        // it is not renumbered when other slots are erased.
        slot.score = static_cast<double>(slots.size());
        slots.push_back(std::move(slot));
    }
}

bool near_base_cabinets(std::span<const PlanExtent> footprints, const Appliance& slot) {
    if (footprints.empty()) return true;
    const PlanExtent s = quad_bounds(appliance_footprint(slot));
    return std::any_of(footprints.begin(), footprints.end(), [&](const PlanExtent& f) {
        // A negative gap means the boxes overlap on that axis and counts as 0. Gaps of 600 and 800
        // give a distance of 1000, still near; 800 and 800 give about 1131, too far.
        const double gx = std::max(f.min_x - s.max_x, s.min_x - f.max_x);
        const double gz = std::max(f.min_z - s.max_z, s.min_z - f.max_z);
        return std::hypot(std::max(gx, 0.0), std::max(gz, 0.0)) <= 1000;
    });
}

bool is_anchor_appliance(const Appliance& a) {
    switch (a.kind) {
        case ApplianceKind::FridgeBuiltIn:
        case ApplianceKind::Oven:
        case ApplianceKind::Microwave:
        case ApplianceKind::Hob:
        case ApplianceKind::Hood:
        case ApplianceKind::Sink:
            return false;
        default:
            return a.position.y < 300;
    }
}

}  // namespace placement_row_ends_impl

PlacementProposal find_row_end_slots(const Project& project, const Appliance& appliance, bool only_one_cabinet,
                                     std::uint32_t cabinet_id) {
    using namespace placement_row_ends_impl;
    PlacementProposal proposal;
    proposal.problem = placement_text("Aucun emplacement libre en bout de rangée.");
    proposal.advice =
        placement_text("Libérez la place à une extrémité de la rangée de meubles, ou placez l'appareil à la main.");
    std::vector<PlacementCandidate>& slots = proposal.candidates;
    std::vector<PlanExtent> floor_cabinets;
    for (const Cabinet& c : project.cabinets) {
        if (!(c.placement.position.y < 300)) continue;
        floor_cabinets.push_back(quad_bounds(cabinet_footprint(c)));
        if (only_one_cabinet && c.id != cabinet_id) continue;
        push_end_slots(
            appliance, slots,
            {c.placement.position.x, c.placement.position.z, c.placement.rotation_y_deg, c.width, 0, 0, 0, c.id});
    }
    // For a single cabinet the ends skip the distance filter, and the list stays empty if no
    // cabinet below 300 mm has that id.
    if (only_one_cabinet) return proposal;

    for (const Appliance& a : project.appliances) {
        if (!is_anchor_appliance(a)) continue;
        push_end_slots(appliance, slots,
                       {a.position.x, a.position.z, a.rotation_y_deg, a.width, a.clearance.back, a.clearance.right,
                        a.clearance.left, 0});
    }
    std::erase_if(slots, [&](const PlacementCandidate& s) { return !near_base_cabinets(floor_cabinets, s.appliance); });
    // When no end remains, the appliance's present place becomes the one candidate, so this path
    // never returns an empty list.
    if (slots.empty()) {
        PlacementCandidate here;
        here.appliance = appliance;
        slots.push_back(std::move(here));
    }
    return proposal;
}

}  // namespace vq
