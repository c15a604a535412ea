/*
 * Sends an appliance to the search that suits its kind, and holds the search for column niches
 * together with the helpers that pose an appliance in a cabinet. The niche search walks the
 * cabinets beside their builds, measures the openings between the built parts and turns each one
 * that fits into a scored candidate. On the way it remembers which low cabinets could explain a
 * failure, and words its problem and advice from them. Collisions are not tested here: a candidate
 * is only a place whose size suits.
 */
#include "room/placement_assistant.h"

#include <algorithm>
#include <cmath>

#include "construction/free_part_helpers.h"
#include "construction/part_making.h"
#include "finishing/walls.h"
#include "format/number.h"
#include "room/placement_branches.h"
#include "room/placement_scans.h"

namespace vq {

PlacementProposal propose_appliance_placements(const Project& project, const Appliance& appliance,
                                               std::span<const CabinetBuild> elements,
                                               std::optional<std::uint32_t> restriction) {
    switch (appliance.kind) {
        case ApplianceKind::FridgeBuiltIn:
        case ApplianceKind::Oven:
        case ApplianceKind::Microwave:
            return propose_column_niches(project, appliance, elements, restriction);
        case ApplianceKind::Hob:
        case ApplianceKind::Sink:
            return propose_cut_in_bays(project, appliance, elements, restriction);
        case ApplianceKind::Dishwasher:
            return propose_dishwasher_niches(project, appliance, restriction);
        default:
            // The id passed for a missing restriction is a mere filler, since the switch before it
            // is then false and the id is not to be read.
            return find_row_end_slots(project, appliance, restriction.has_value(), restriction.value_or(0));
    }
}

// The conditional binds looser than `||`, so either a reserved front or existing fronts bring in
// the recess.
double front_recess_of(const Cabinet& cabinet) {
    return cabinet.reserve_front || cabinet_has_fronts(cabinet) ? cabinet.front_recess : 0.0;
}

// `u` and `v` are measured in the cabinet's own frame, but `y` is a height in the room, so callers
// add the cabinet's base height themselves. All else, the id included, is copied from the
// appliance.
Appliance placed_in_cabinet(const Appliance& appliance, const Cabinet& cabinet, double u, double v, double y) {
    const Placement& p = cabinet.placement;
    const PlanPoint at = PlanFrame::of(p.position.x, p.position.z, p.rotation_y_deg).to_plan(u, v);
    Appliance placed = appliance;
    placed.position = {at.x, y, at.z};
    placed.rotation_y_deg = p.rotation_y_deg;
    return placed;
}

namespace placement_assistant_impl {

// The 1 mm margin at both ends keeps out parts that only meet the range at its edge. For a niche
// from 100 to 700, a door starting at 699 does not count, one starting at 698 does.
bool overlaps_range(const PartBounds& b, double lo, double hi) { return b.max[1] > lo + 1 && b.min[1] < hi - 1; }

// The shelf is tested first because its texts also cover the door; the later cases speak of the
// door alone. A null result means nothing has to be removed, and the candidate then gets no note.
const char* niche_note(bool door, bool under_hob, bool shelf) {
    if (shelf)
        return door ? "Retirez la porte et l'étagère mobile de cette niche : la façade de l'appareil remplace la porte."
                    : "Retirez l'étagère mobile de cette niche pour loger l'appareil.";
    if (under_hob) return "Retirez la porte de ce caisson : la façade du four la remplace.";
    if (door) return "Retirez la porte de cette niche : la façade de l'appareil la remplace.";
    return nullptr;
}

}  // namespace placement_assistant_impl

// Candidates come out in cabinet order, and within a cabinet the niches that exist as built come
// before those that need a shelf removed. The order matters to a caller that keeps the first of
// equal scores.
PlacementProposal propose_column_niches(const Project& project, const Appliance& appliance,
                                        std::span<const CabinetBuild> elements,
                                        std::optional<std::uint32_t> restriction) {
    using namespace placement_assistant_impl;
    const double w = appliance.width;
    const double d = appliance.depth;
    const double h = appliance.height;
    const ApplianceKind kind = appliance.kind;
    // Only a fridge is held to its own width. An oven 595 wide is accepted in a 560 niche, and
    // being centred there it overhangs the niche by 17.5 on either side.
    const double needed_width = kind == ApplianceKind::FridgeBuiltIn ? std::max(w, 560.0) : 560.0;
    // The height asked of the niche is capped, so the appliance may be taller than its opening: an
    // oven of 595 needs 585, one of 455 needs 450, a microwave of 390 needs 380. A fridge needs
    // its full height.
    const double needed_height = kind == ApplianceKind::Oven ? (h >= 480 ? std::min(h, 585.0) : std::min(h, 450.0))
                                 : kind == ApplianceKind::Microwave ? std::min(h, 380.0)
                                                                    : h;
    const auto fits = [&](const Niche& n) {
        const double height = n.y_max - n.y_min;
        if (!(n.x_max - n.x_min + 0.5 >= needed_width) || !(height + 0.5 >= needed_height)) return false;
        // A fridge also refuses a niche that is much too tall: at 1770 high it takes niches from
        // 1769.5 to 1810.
        return kind != ApplianceKind::FridgeBuiltIn || height <= h + 40;
    };

    std::vector<PlanPoint> hob_centres;
    for (const Appliance& a : project.appliances) {
        if (a.kind == ApplianceKind::Hob) hob_centres.push_back(appliance_centre(a));
    }

    PlacementProposal proposal;
    const Cabinet* door_base = nullptr;
    const Cabinet* drawer_base = nullptr;
    for (std::size_t i = 0; i < project.cabinets.size(); ++i) {
        const Cabinet& cabinet = project.cabinets[i];
        if ((restriction && cabinet.id != *restriction) || cabinet.corner) continue;
        const bool has_drawers =
            i < elements.size() && std::any_of(elements[i].parts.begin(), elements[i].parts.end(),
                                               [](const BuiltPart& p) { return p.role == PartRole::DrawerFront; });
        const Placement& at = cabinet.placement;
        if (!(at.position.y < 300)) continue;
        // Noted before the tests below, which drop most low cabinets, because the advice may name
        // it as the place to move the hob to.
        if (cabinet.height <= 1100 && !has_drawers && !door_base) door_base = &cabinet;
        const PlanQuad footprint = cabinet_footprint(cabinet);
        const bool under_hob = kind == ApplianceKind::Oven && cabinet.height <= 1100 &&
                               std::any_of(hob_centres.begin(), hob_centres.end(),
                                           [&](PlanPoint c) { return point_in_footprint(footprint, c); });
        // A host is either a column of 1500 or more or, for an oven, a low cabinet with a hob's
        // centre above its footprint. Heights between 1100 and 1500 therefore never qualify.
        if (!under_hob && !(cabinet.height >= 1500)) continue;
        if (i >= elements.size()) continue;
        // Drawers fill the space under the hob, so this cabinet gives no candidate; it is kept
        // only to be named in the refusal.
        if (under_hob && has_drawers) {
            drawer_base = &cabinet;
            continue;
        }
        const double recess = front_recess_of(cabinet);
        const std::span<const BuiltPart> parts = elements[i].parts;
        const std::vector<Niche> with_shelves = cabinet_niches(parts, false);
        std::vector<Niche> without_shelves = cabinet_niches(parts, true);
        // Niches found both ways do not depend on a shelf. Dropping them here avoids offering a
        // place twice and keeps the note about removing a shelf for niches that need it.
        std::erase_if(without_shelves, [&](const Niche& n) {
            return std::find(with_shelves.begin(), with_shelves.end(), n) != with_shelves.end();
        });
        for (const bool shelf : {false, true}) {
            for (const Niche& n : shelf ? without_shelves : with_shelves) {
                if (!fits(n)) continue;
                bool door = false;
                std::optional<double> back_z;
                for (const BuiltPart& part : parts) {
                    if (part.excluded) continue;
                    const PartBounds b = part_bounds(part);
                    if (!overlaps_range(b, n.y_min, n.y_max)) continue;
                    if (part.role == PartRole::Door) door = true;
                    // With several backs at this height the one reaching furthest forward counts,
                    // as it is the first the appliance would meet.
                    if (part.role == PartRole::Back || part.role == PartRole::UpperBack)
                        back_z = std::max(back_z.value_or(b.max[2]), b.max[2]);
                }
                // The appliance's front is aligned with the cabinet's depth less the recess, then
                // pushed forward if a back is in the way. With a cabinet 600 deep, a recess of 20
                // and an appliance of 550, the rear lies at 30; a back reaching 40 moves it to
                // 40.5 and the front to 590.5, within the 610 allowed. An appliance of 580 would
                // end at 620.5 and is skipped.
                double z_back = cabinet.depth - recess - d;
                if (back_z) z_back = std::max(z_back, *back_z + 0.5);
                if (d + z_back > cabinet.depth + 10) continue;
                const double y = at.position.y + n.y_min;
                PlacementCandidate candidate;
                candidate.appliance = placed_in_cabinet(appliance, cabinet, (n.x_min + n.x_max - w) / 2, z_back, y);
                // The penalties are far larger than usual height differences, so they sort the
                // places by class first: free niche, door to remove, shelf to remove, under the
                // hob. A niche 700 higher behind a door scores 10,700 and still beats one at the
                // present height that needs a shelf out, at 100,000. Under the hob the door adds
                // nothing.
                candidate.score = std::fabs(y - appliance.position.y) + (under_hob ? 1'000'000 : 0) +
                                  (shelf ? 100'000 : 0) + (door && !under_hob ? 10'000 : 0);
                if (const char* note = niche_note(door, under_hob, shelf)) candidate.note = placement_text(note);
                candidate.host = cabinet.id;
                proposal.candidates.push_back(std::move(candidate));
            }
        }
    }

    // Filled even when candidates were found, since the caller may still refuse every one of them
    // and then needs these texts.
    switch (kind) {
        case ApplianceKind::FridgeBuiltIn:
            proposal.problem = placement_text(
                "Aucune colonne avec une niche de {} mm de haut (hauteurs courantes : 1 770, 1 220, 880 mm).",
                {format_number(h)});
            proposal.advice = placement_text(
                "Réglez la hauteur d'une zone de colonne sur celle de l'appareil, ou ajoutez une colonne "
                "réfrigérateur.");
            break;
        case ApplianceKind::Microwave:
            proposal.problem = placement_text("Aucune niche de colonne d'au moins {} × {} mm.",
                                              {format_number(560), format_number(needed_height)});
            proposal.advice = placement_text("Ajoutez dans une colonne une zone sans étagère de cette hauteur.");
            break;
        default:
            // Reached for ovens. The wording depends on whether a hob was found above a cabinet
            // with drawers, and then on whether some low cabinet without drawers can take the hob
            // instead.
            if (!drawer_base) {
                proposal.problem = placement_text(
                    "Aucune colonne four (niche d'au moins {} × {} mm) ni caisson bas sans tiroir sous la plaque.",
                    {format_number(560), format_number(585)});
                proposal.advice = placement_text(
                    "Ajoutez une colonne four, ou un caisson bas de 600 à porte sous la plaque, ou réglez la hauteur "
                    "d'une zone de colonne.");
            } else {
                proposal.problem = placement_text(
                    "La plaque est posée sur « {} », un caisson à tiroirs : le four ne peut pas aller dessous, et "
                    "aucune "
                    "colonne n'a de niche d'au moins {} × {} mm.",
                    {drawer_base->name, format_number(560), format_number(585)});
                proposal.advice =
                    door_base ? placement_text(
                                    "Déplacez la plaque sur « {} », un caisson à porte, puis ajoutez le four ; ou "
                                    "ajoutez une colonne four.",
                                    {door_base->name})
                              : placement_text(
                                    "Remplacez « {} » par un caisson bas à porte, puis ajoutez le four ; ou ajoutez "
                                    "une colonne four.",
                                    {drawer_base->name});
            }
            break;
    }
    return proposal;
}

}  // namespace vq
