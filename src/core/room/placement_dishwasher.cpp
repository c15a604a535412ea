// Dishwashers go into a niche beside a base cabinet, closed on its far side
// by another floor element or a wall, within 1200 mm of a sink; set back by
// the front that clads them and raised (60 mm at most) to the cabinet's top.

#include <algorithm>
#include <cmath>

#include "construction/part_making.h"
#include "finishing/walls.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "room/placement_branches.h"
#include "room/placement_scans.h"

namespace vq {

namespace placement_dishwasher_impl {

// In millimetres, compared with the gap from sink_gap and not with the distance between centres.
constexpr double sink_reach = 1200;

bool is_base_cabinet(const Cabinet& c) { return c.placement.position.y < 300 && c.height <= 1100; }

// The plan distance between two centres less the two half widths, at least 0.
double sink_gap(PlanPoint centre, double half_width, const Appliance& sink) {
    // With centres 900 mm apart, a sink 800 wide and a dishwasher 600 wide, the gap is 900 - 400 -
    // 300 = 200.
    const PlanPoint s = appliance_centre(sink);
    return std::max(std::hypot(centre.x - s.x, centre.z - s.z) - sink.width / 2 - half_width, 0.0);
}

// Tells whether something stands at a point just past the niche: another cabinet or appliance near
// the floor, or the outside of the room, which stands for a wall. Without a room only the first
// two can close it.
bool side_closed(const Project& project, const Cabinet& base, PlanPoint probe) {
    for (const Cabinet& c : project.cabinets) {
        if (c.id != base.id && c.placement.position.y < 300 && point_in_footprint(cabinet_footprint(c), probe))
            return true;
    }
    for (const Appliance& a : project.appliances) {
        // Hobs and sinks are let into a worktop, so finding one above the point does not mean that
        // anything closes the niche below.
        if (a.position.y < 300 && a.kind != ApplianceKind::Hob && a.kind != ApplianceKind::Sink &&
            point_in_footprint(appliance_footprint(a), probe))
            return true;
    }
    return project.room && !point_in_room(*project.room, probe.x, probe.z, 0);
}

// The room to leave in front of the appliance for its cladding. A fully integrated model in this
// sense returns 0; otherwise it is the thickness of the library panel named as the base cabinet's
// faces, or 19 mm when no panel has that name.
double front_thickness(const Project& project, const Appliance& dishwasher, const Cabinet& base) {
    if (dishwasher.integration == Integration::Encastrable) return 0;
    for (const PanelMaterial& m : project.library.panels) {
        if (m.name == base.materials.faces) return m.thickness;
    }
    return 19;
}

}  // namespace placement_dishwasher_impl

// Tries both sides of each base cabinet and keeps the niches closed at the far end. Whether the
// appliance collides with something inside the niche is not tested here. As for the worktop
// appliances, problem and advice are set in every case, as a fallback for the later choice.
PlacementProposal propose_dishwasher_niches(const Project& project, const Appliance& appliance,
                                            std::optional<std::uint32_t> restriction) {
    using namespace placement_dishwasher_impl;
    const double W = appliance.width;
    const double D = appliance.depth;
    const double H = appliance.height;
    std::vector<const Appliance*> sinks;
    for (const Appliance& a : project.appliances) {
        if (a.kind == ApplianceKind::Sink) sinks.push_back(&a);
    }

    PlacementProposal proposal;
    for (const Cabinet& base : project.cabinets) {
        if (!is_base_cabinet(base) || (restriction && base.id != *restriction) || base.corner) continue;
        const Placement& at = base.placement;
        const PlanFrame frame = PlanFrame::of(at.position.x, at.position.z, at.rotation_y_deg);
        // Each pair holds the appliance's left edge and a point 5 mm beyond its far side, along
        // the base cabinet's width. For a base and an appliance both 600 wide, the right side
        // gives 600 and 1205, the left side -600 and -605. A neighbour starting more than 5 mm too
        // far away therefore leaves the niche open.
        for (const auto& [start, probe_u] : {std::pair{base.width, base.width + W + 5}, std::pair{-W, -W - 5}}) {
            // Probing at half of the shallower depth keeps the point level with both the cabinet
            // and the appliance.
            if (!side_closed(project, base, frame.to_plan(probe_u, std::min(base.depth, D) / 2))) continue;
            // Lines the clad front up with the cabinet's: a base 580 deep, an appliance 550 deep
            // and a front of 19 give 11 mm from the back. A negative result becomes 0, so the
            // appliance is not pushed behind the cabinet's back.
            const double z_back = std::max(0.0, base.depth - D - front_thickness(project, appliance, base));
            const double niche_top = at.position.y + base.height;
            // The lift closes the gap up to the cabinet's top: a top at 870 and a height of 820
            // give 50. A top at 900 would ask for 80 and gets 60, which is when the warning below
            // appears.
            Appliance placed =
                placed_in_cabinet(appliance, base, start, z_back, std::min(std::max(niche_top - H, 0.0), 60.0));
            // Without any sink the distance stays 0, so no niche is dropped for its distance and
            // all get the same score.
            double distance = 0;
            if (!sinks.empty()) {
                distance = std::numeric_limits<double>::infinity();
                for (const Appliance* s : sinks)
                    distance = std::min(distance, sink_gap(appliance_centre(placed), W / 2, *s));
                if (distance > sink_reach) continue;
            }
            std::vector<std::string> warnings;
            // Half a millimetre of tolerance keeps rounding from raising a warning at the exact
            // limit. The niche stays a candidate; only its note changes.
            if (niche_top > H + 60.5)
                warnings.push_back(placement_text(
                    "Niche de {} mm : au-delà de {} mm pour un appareil de {} mm, prenez un modèle haut (865 mm) ou "
                    "baissez les meubles.",
                    {whole_mm_text(niche_top), format_number(H + 60), format_number(H)}));
            if (base.plinth_elevation > 90.5)
                warnings.push_back(
                    placement_text("Plinthe de {} mm : au-delà de {} mm, vérifiez sur la notice que la porte s'ouvre "
                                   "(plinthe découpée "
                                   "ou porte à glissière).",
                                   {format_number(base.plinth_elevation), format_number(90)}));
            PlacementCandidate candidate;
            candidate.appliance = std::move(placed);
            if (!warnings.empty()) candidate.note = join_with_separator(warnings, " ");
            candidate.host = base.id;
            candidate.score = distance;
            proposal.candidates.push_back(std::move(candidate));
        }
    }

    proposal.problem =
        placement_text("Aucune niche libre de 600 mm à moins de {} mm de l'évier.", {format_number(sink_reach)});
    const Cabinet* replaceable = nullptr;
    if (!sinks.empty()) {
        // Looks for a cabinet of 600 mm, give or take 5, that could give way to a niche. The first
        // one within reach in project order is named, not the nearest, and this is skipped without
        // a sink because the advice speaks of its neighbour.
        for (const Cabinet& c : project.cabinets) {
            if (!is_base_cabinet(c) || std::fabs(c.width - 600) > 5) continue;
            const PlanQuad f = cabinet_footprint(c);
            // Corners 0 and 2 are opposite each other, so their midpoint is the centre of the
            // footprint at any rotation.
            const PlanPoint centre{(f[0].x + f[2].x) / 2, (f[0].z + f[2].z) / 2};
            double distance = std::numeric_limits<double>::infinity();
            for (const Appliance* s : sinks) distance = std::min(distance, sink_gap(centre, c.width / 2, *s));
            if (distance <= sink_reach) {
                replaceable = &c;
                break;
            }
        }
    }
    proposal.advice =
        replaceable ? placement_text(
                          "Remplacez « {} » (600 mm), voisin de l'évier, par une niche : supprimez ce caisson puis "
                          "ajoutez le lave-vaisselle.",
                          {replaceable->name})
                    : placement_text(
                          "Laissez une niche libre de 600 mm entre deux caissons bas, à moins de 1 200 mm de "
                          "l'évier.");
    return proposal;
}

}  // namespace vq
