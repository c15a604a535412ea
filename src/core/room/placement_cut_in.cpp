// Hobs and sinks let into the worktop over a base cabinet: a bay between two
// verticals wide enough for the cut-out (a sink's bowl), a worktop piece that
// carries the rim on both sides, and a cut-out kept clear of the worktop's
// edges and of the cabinet's front.

#include <algorithm>
#include <cmath>
#include <limits>

#include "construction/free_part_helpers.h"
#include "format/number.h"
#include "room/placement_branches.h"
#include "room/placement_scans.h"

namespace vq {

namespace placement_cut_in_impl {

// The extent of one vertical panel across the cabinet's width, in the cabinet's own coordinates
// before it is turned into the plan.
struct Interval {
    double lo = 0;
    double hi = 0;
};

// Only sides and uprights can bound a bay; other roles, such as shelves or fronts, are ignored
// when the bays are measured.
bool is_vertical(PartRole role) {
    return role == PartRole::LeftSide || role == PartRole::RightSide || role == PartRole::Upright;
}

}  // namespace placement_cut_in_impl

// Each wide enough bay of each eligible base cabinet gives at most one candidate. The problem and
// advice texts are filled in even when candidates exist, because the later choice may reject them
// all and then needs a fallback to show.
PlacementProposal propose_cut_in_bays(const Project& project, const Appliance& appliance,
                                      std::span<const CabinetBuild> elements,
                                      std::optional<std::uint32_t> restriction) {
    using namespace placement_cut_in_impl;
    const bool sink = appliance.kind == ApplianceKind::Sink;
    const double w = appliance.width;
    const double d = appliance.depth;
    const double h = appliance.height;
    const auto& cut = appliance.cutout;
    // For a sink, what has to pass between the verticals is narrower than the cut-out: 40 mm less,
    // but at least half of it. A cut-out of 800 gives max(760, 400) = 760, and 10 mm of play then
    // makes the need 770. A hob needs its full cut-out width, and without cut-out data the
    // appliance's own width stands in.
    const double cut_width = !cut ? w : sink ? std::max(cut->first - 40, cut->first / 2) : cut->first;
    const double need = sink ? cut_width + 10 : cut_width;
    const double outer = cut ? std::max(w, cut->first) : w;
    const double cut_depth = cut ? cut->second : d;
    // How far the appliance's top stands above the worktop: nothing when flush, otherwise the
    // thickness of the rim resting on it.
    const double rim = appliance.flush ? 0.0 : sink ? 4.0 : 6.0;
    // Half a millimetre is taken off each end so that a rim finishing exactly at the worktop's
    // edge still passes the footprint test.
    const double half_rim = outer / 2 - 0.5;

    const std::vector<PlanBox> worktops = flat_panel_parts(elements);
    const std::vector<PlanPoint> water = water_points(project);
    const bool hood_exists = std::any_of(project.appliances.begin(), project.appliances.end(),
                                         [](const Appliance& a) { return a.kind == ApplianceKind::Hood; });

    PlacementProposal proposal;
    // These two flags remember why a bay that was wide enough got dropped, so that the final
    // message names the real obstacle instead of the cabinet's width.
    bool no_worktop = false;
    bool rim_off = false;
    double widest = 0;
    for (std::size_t i = 0; i < project.cabinets.size(); ++i) {
        const Cabinet& cabinet = project.cabinets[i];
        if (restriction && cabinet.id != *restriction) continue;
        // The build is read by the cabinet's index, so its first elements must follow the order of
        // the project's cabinets. Corner cabinets, raised ones (300 mm and up) and those higher
        // than 1100 mm are passed over.
        if (!(cabinet.placement.position.y < 300) || cabinet.height > 1100 || i >= elements.size() || cabinet.corner)
            continue;
        const std::span<const BuiltPart> parts = elements[i].parts;
        // The carcass top is the highest part that is neither a front nor a plinth piece; a door
        // rising above the sides would otherwise shift the reference used to pick the verticals
        // below.
        double top = -std::numeric_limits<double>::infinity();
        for (const BuiltPart& part : parts) {
            if (part.excluded || part.role == PartRole::Door || part.role == PartRole::DrawerFront ||
                part.role == PartRole::PlinthPiece)
                continue;
            top = std::max(top, part_bounds(part).max[1]);
        }
        std::vector<Interval> verticals;
        for (const BuiltPart& part : parts) {
            if (part.excluded || !is_vertical(part.role)) continue;
            const PartBounds b = part_bounds(part);
            // A vertical counts only when it reaches within 40 mm of the carcass top. A shorter
            // upright, standing under a shelf for example, leaves the space beneath the worktop
            // undivided.
            if (b.max[1] >= top - 40) verticals.push_back({b.min[0], b.max[0]});
        }
        // The bays are read between consecutive verticals, so these must run from left to right
        // whatever order the parts were built in.
        std::stable_sort(verticals.begin(), verticals.end(),
                         [](const Interval& a, const Interval& b) { return a.lo < b.lo; });

        const Placement& at = cabinet.placement;
        const PlanFrame frame = PlanFrame::of(at.position.x, at.position.z, at.rotation_y_deg);
        for (std::size_t v = 0; v + 1 < verticals.size(); ++v) {
            const double x0 = verticals[v].hi;
            const double x1 = verticals[v + 1].lo;
            // Two panels standing against each other leave no bay between them; gaps of 1 mm or
            // less are skipped.
            if (!(x1 - x0 > 1)) continue;
            // Recorded before the width test so that the refusal for a sink can quote the widest
            // bay found, even though it was too narrow.
            widest = std::max(widest, x1 - x0);
            if (!(need <= x1 - x0 + 0.5)) continue;
            const double xc = (x0 + x1) / 2;
            const PlanPoint centre = frame.to_plan(xc, cabinet.depth / 2);
            // The piece above the middle of the bay gives the height the appliance hangs from and
            // the depth range for the cut-out.
            const auto carrier = std::find_if(worktops.begin(), worktops.end(),
                                              [&](const PlanBox& b) { return point_in_footprint(b.corners, centre); });
            if (carrier == worktops.end()) {
                no_worktop = true;
                continue;
            }
            const PlanPoint left_end = frame.to_plan(xc - half_rim, cabinet.depth / 2);
            const PlanPoint right_end = frame.to_plan(xc + half_rim, cabinet.depth / 2);
            // One single piece must hold both ends of the rim. For an outer width of 600 the
            // points tested lie 299.5 mm either side of the bay's centre, so a worktop stopping
            // flush with a narrower cabinet is refused.
            if (std::none_of(worktops.begin(), worktops.end(), [&](const PlanBox& b) {
                    return point_in_footprint(b.corners, left_end) && point_in_footprint(b.corners, right_end);
                })) {
                rim_off = true;
                continue;
            }
            double zmin = std::numeric_limits<double>::infinity();
            double zmax = -zmin;
            for (const PlanPoint& c : carrier->corners) {
                // Projects the corner on the cabinet's depth axis, the reverse of what the frame
                // does, so the worktop's back and front edges can be compared with the cabinet's
                // depth at any rotation.
                const double z = (c.x - at.position.x) * frame.sin_r + (c.z - at.position.z) * frame.cos_r;
                zmin = std::min(zmin, z);
                zmax = std::max(zmax, z);
            }
            // Starts from the middle of the worktop and pulls the cut-out back until it clears the
            // front by 10 mm. With a worktop from 0 to 600, a cabinet 560 deep, a recess of 20 and
            // a cut-out 490 deep, the centre goes from 300 to 560 - 20 - 10 - 245 = 285.
            double cz = std::min((zmin + zmax) / 2, cabinet.depth - front_recess_of(cabinet) - 10 - cut_depth / 2);
            // The 40 mm kept to the back edge comes next and the 40 mm to the front edge last, so
            // on a worktop too shallow for both, the front margin is the one that holds.
            cz = std::max(cz, zmin + 40 + cut_depth / 2);
            cz = std::min(cz, zmax - 40 - cut_depth / 2);

            PlacementCandidate candidate;
            candidate.appliance = placed_in_cabinet(appliance, cabinet, xc - w / 2, cz - d / 2, carrier->top + rim - h);
            const double found = static_cast<double>(proposal.candidates.size());
            if (sink) {
                double distance = 1e9;
                const PlanPoint c = appliance_centre(candidate.appliance);
                for (const PlanPoint& p : water) distance = std::min(distance, std::hypot(c.x - p.x, c.z - p.z));
                // The sink nearest to a water point wins, and the tiny term keeps equal distances
                // in the order found. Without water points the distance stays at 1e9 for all, so
                // that order alone decides.
                candidate.score = std::min(distance, 1e9) + 0.001 * found;
            } else {
                // Hobs have no preferred spot: the score is the rank of discovery, so the first
                // suitable bay comes out lowest.
                candidate.score = found;
                if (!hood_exists)
                    candidate.note =
                        placement_text("Une hotte peut être ajoutée : elle se placera au-dessus de la plaque.");
            }
            candidate.host = cabinet.id;
            proposal.candidates.push_back(std::move(candidate));
        }
    }

    // A missing worktop is reported before an overhanging rim, since the rim can only be judged
    // once there is a worktop.
    if (proposal.candidates.empty() && no_worktop) {
        proposal.problem = placement_text(
            "Aucun plan de travail sur les caissons bas assez larges (découpe de {} mm) : l'appareil se pose dans le "
            "plan.",
            {format_number(need)});
        proposal.advice =
            placement_text("Générez le plan de travail (ruban Meubles → Plan de travail), puis recommencez.");
    } else if (proposal.candidates.empty() && rim_off) {
        proposal.problem =
            placement_text("Le rebord de « {} » ({}\u00a0mm) dépasserait du plan de travail au-dessus du caisson.",
                           {appliance.name, format_number(w)});
        proposal.advice = placement_text(
            "Allongez le plan de travail (débord de côté) ou choisissez un caisson qui a un voisin, puis recommencez.");
    } else if (!proposal.candidates.empty()) {
        // Bays were found, so this text only serves when the later choice turns them all down; it
        // stays general because the reasons are appended there.
        proposal.problem = placement_text("Aucun caisson bas ne peut recevoir « {} » ici.", {appliance.name});
        proposal.advice = placement_text(
            "Corrigez le motif donné pour le caisson voulu (dégagement, collision), ou choisissez un autre caisson, "
            "puis "
            "recommencez.");
    } else if (sink) {
        proposal.problem = placement_text(
            "Aucun caisson bas sans tiroir haut assez large sous un plan de travail : la cuve de {}\u00a0mm demande "
            "{}\u00a0mm de largeur intérieure, le caisson le plus large en offre {}\u00a0mm.",
            {format_number(cut_width), format_number(need), format_number(widest)});
        proposal.advice = placement_text(
            "Ajoutez un caisson bas à porte assez large sous le plan de travail, ou choisissez-le, puis recommencez.");
    } else {
        proposal.problem =
            placement_text("Aucun caisson bas assez large pour une découpe de plaque de {} mm sous un plan de travail.",
                           {format_number(cut_width)});
        proposal.advice = placement_text(
            "Ajoutez un caisson bas de 600 sans tiroir haut sous le plan de travail, ou choisissez-le, puis "
            "recommencez.");
    }
    return proposal;
}

}  // namespace vq
