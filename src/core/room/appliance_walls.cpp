/*
 * Finds and applies places for an appliance along one wall of the room. The automatic paths gather
 * candidate slots, either the assistant's proposals filtered by candidate_on_wall or a 10 mm walk
 * along the wall, and hand them with a ready refusal to choose_appliance_placement, which makes
 * the choice. Those paths only read the project, while place_appliance_against_wall writes to it.
 * An appliance's position is the end of its back edge nearest the wall's start, so its width runs
 * on along the wall from there.
 */
#include "room/appliance_walls.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "finishing/layout_helpers.h"
#include "finishing/walls.h"
#include "format/number.h"
#include "room/placement_meubles.h"
#include "room/placement_scans.h"
#include "room/project_build.h"
#include "room/room_model.h"

namespace vq {

namespace appliance_walls_detail {

double dot(PlanPoint a, PlanPoint b) { return a.x * b.x + a.z * b.z; }

// Plan gap between two boxes; 0 when they touch or overlap.
double box_gap(const PlanExtent& o, const PlanExtent& c) {
    // The gap on an axis is negative when the boxes overlap there, so it is cut to 0 before the
    // two are combined. Gaps of 30 mm in x and 40 mm in z give 50 mm from corner to corner.
    const double gx = std::max(o.min_x - c.max_x, c.min_x - o.max_x);
    const double gz = std::max(o.min_z - c.max_z, c.min_z - o.max_z);
    return std::hypot(std::max(gx, 0.0), std::max(gz, 0.0));
}

// The 10 mm wall positions of a free-standing appliance, nearest to the
// other floor items first, then nearest the wall's start.
void append_wall_positions(const Project& project, const Appliance& appliance, std::uint16_t wall,
                           std::vector<PlacementCandidate>& slots) {
    const Room& room = *project.room;
    const WallFrame frame = wall_frame(room, wall);
    const double length = wall_length(room, wall);
    const double rotation = wall_facing_rotation(frame.normal);
    // The larger side clearance is kept at both ends of the wall, so it does not matter which side
    // of the appliance faces the wall's start.
    const double side = std::max(appliance.clearance.left, appliance.clearance.right);
    const double back = appliance.clearance.back;
    // On a 3000 mm wall, a 600 mm appliance with 20 mm at the sides gives 2360.5, hence steps 0 to
    // 236 and a last start 2380 mm along. The half millimetre lets an exact fit survive rounding.
    const double last = length - appliance.width - 2 * side + 0.5;
    std::vector<PlanExtent> obstacles;
    for (const PlanQuad& quad : floor_standing_footprints(project)) obstacles.push_back(quad_bounds(quad));
    // No position starts past the wall's end: a nonsensical width (negative,
    // infinite) would otherwise ask for endless positions.
    const double reach = std::min(last, length + 0.5);
    // A NaN or infinite reach must stop here, as converting it to an integer on the next line
    // would be undefined.
    if (!std::isfinite(reach) || reach < 0) return;
    const auto steps = static_cast<std::size_t>(std::floor(reach / 10));
    for (std::size_t step = 0; step <= steps; ++step) {
        const double f = 10.0 * static_cast<double>(step);
        const double along = side + f;
        const double x = frame.start.x + along * frame.direction.x + back * frame.normal.x;
        const double z = frame.start.z + along * frame.direction.z + back * frame.normal.z;
        const PlanExtent own = quad_bounds(footprint_quad(x, z, appliance.width, appliance.depth, rotation));
        double score = 1'010'000;
        if (!obstacles.empty()) {
            double nearest = std::numeric_limits<double>::infinity();
            // An overlap counts as a gap of 0 and so gets the lowest score. It is not dropped
            // here, so the slots still have to pass the choice made by the caller.
            for (const PlanExtent& o : obstacles) nearest = std::min(nearest, box_gap(o, own));
            score = 1'000'000 + std::min(10'000.0, nearest);
        }
        // The distance along the wall only breaks near ties: 2000 mm adds 0.002. A gap of 250 mm
        // at f = 400 scores 1000250.0004.
        PlacementCandidate slot{appliance, std::nullopt, std::nullopt, score + f * 0.000001};
        slot.appliance.position = {x, appliance.position.y, z};
        slot.appliance.rotation_y_deg = rotation;
        slots.push_back(std::move(slot));
    }
}

// No place for the appliance on that wall, and what to do.
PlacementError no_room_on_wall(const Appliance& appliance, std::uint16_t wall) {
    return {placement_text("Aucune place libre de {} mm contre le mur n° {} pour « {} ».",
                           {format_number(appliance.width + appliance.clearance.left + appliance.clearance.right),
                            std::to_string(wall), appliance.name}),
            placement_text("Libérez une place sur ce mur, choisissez un autre mur, ou omettez le mur pour un "
                           "placement automatique.")};
}

}  // namespace appliance_walls_detail

bool is_worktop_appliance_kind(ApplianceKind kind) { return kind == ApplianceKind::Hob || kind == ApplianceKind::Sink; }

bool is_niche_appliance_kind(ApplianceKind kind) {
    return kind == ApplianceKind::FridgeBuiltIn || kind == ApplianceKind::Oven || kind == ApplianceKind::Microwave ||
           is_worktop_appliance_kind(kind);
}

// Defined by exclusion, so a kind added to ApplianceKind counts as free-standing until it is
// listed above.
bool is_free_standing_appliance_kind(ApplianceKind kind) {
    return !is_niche_appliance_kind(kind) && kind != ApplianceKind::Hood;
}

double rotation_apart_deg(double a, double b) {
    // fmod keeps the sign of a - b: 10 against 360 gives -350, which the shift turns into 10, the
    // shorter way round.
    double d = std::fmod(a - b, 360.0);
    if (d < 0) d += 360;
    return std::min(d, 360 - d);
}

std::vector<PlanQuad> floor_standing_footprints(const Project& project) {
    std::vector<PlanQuad> footprints;
    for (const Cabinet& c : project.cabinets) {
        // The negated test leaves out a NaN height as well.
        if (!(c.placement.position.y < 300)) continue;
        footprints.push_back(footprint_quad(c.placement.position.x, c.placement.position.z, c.width, c.depth,
                                            c.placement.rotation_y_deg));
    }
    for (const Appliance& a : project.appliances) {
        if (!(a.position.y < 300) || is_worktop_appliance_kind(a.kind)) continue;
        footprints.push_back(footprint_quad(a.position.x, a.position.z, a.width, a.depth, a.rotation_y_deg));
    }
    return footprints;
}

bool candidate_on_wall(const Room& room, std::uint16_t wall, const PlacementCandidate& slot) {
    using appliance_walls_detail::dot;
    const WallFrame frame = wall_frame(room, wall);
    const double facing = wall_facing_rotation(frame.normal);
    const Appliance& a = slot.appliance;
    if (!(rotation_apart_deg(a.rotation_y_deg, facing) <= 0.5)) return false;
    const double angle = a.rotation_y_deg * std::numbers::pi / 180;
    // The width runs along (cos, -sin) of the rotation: at 0° a 600 mm wide appliance at x = 100
    // has its middle at x = 400.
    const PlanPoint middle{a.position.x + a.width / 2 * std::cos(angle), a.position.z - a.width / 2 * std::sin(angle)};
    const PlanPoint from_start{middle.x - frame.start.x, middle.z - frame.start.z};
    const double across = dot(from_start, frame.normal);
    const double along = dot(from_start, frame.direction);
    // With a back clearance of 50 mm the middle may lie from 1 mm behind the wall line to 110 mm
    // in front of it. Only the middle is tested, so an end of the appliance may reach past the
    // wall and still pass.
    return across >= -1 && along >= -1 && across <= a.clearance.back + 60 && along <= wall_length(room, wall) + 1;
}

PlacementResult auto_place_appliance_on_wall(const Project& project, std::span<const CabinetBuild> elements,
                                             const Appliance& appliance, std::uint16_t wall) {
    // This check comes first because the wall count and the candidate test below dereference the
    // room.
    if (!project.room) {
        return std::unexpected(PlacementError{placement_text("Le projet n'a pas de pièce : aucun mur où poser l'appareil."),
                                              placement_text("Créez d'abord la pièce, puis recommencez.")});
    }
    const std::size_t walls = room_wall_count(*project.room);
    if (wall >= walls) {
        return std::unexpected(
            PlacementError{placement_text("Le mur n° {} n'existe pas (la pièce a {} murs, numérotés à partir de 0).",
                                     {std::to_string(wall), std::to_string(walls)}),
                           placement_text("Choisissez un mur de la pièce (get_room).")});
    }
    // A hood follows the hob, so its wall number has to exist but does not steer the result.
    if (appliance.kind == ApplianceKind::Hood) {
        return hood_over_hob(project.appliances, appliance.width, appliance.depth,
                             effective_layout_thresholds(project));
    }
    PlacementProposal proposal = propose_appliance_placements(project, appliance, elements, std::nullopt);
    std::vector<PlacementCandidate> slots;
    for (PlacementCandidate& slot : proposal.candidates) {
        if (candidate_on_wall(*project.room, wall, slot)) slots.push_back(std::move(slot));
    }
    // Kinds that go into a cabinet or worktop keep only the assistant's places, since a bare
    // stretch of wall does not hold them.
    if (is_free_standing_appliance_kind(appliance.kind)) {
        appliance_walls_detail::append_wall_positions(project, appliance, wall, slots);
    }
    return choose_appliance_placement(project, std::move(slots),
                                      appliance_walls_detail::no_room_on_wall(appliance, wall), elements, std::nullopt,
                                      false);
}

PlacementResult auto_place_appliance_on_wall(const Project& project, const Appliance& appliance, std::uint16_t wall) {
    return auto_place_appliance_on_wall(project, build_item_parts(project), appliance, wall);
}

// Walks the wall without the assistant and without testing the kind, so built-in kinds and hoods
// get wall positions here too. The refusal is made first because a missing room, an unknown wall
// and a full wall share it.
PlacementResult free_place_on_wall(const Project& project, std::span<const CabinetBuild> elements,
                                   const Appliance& appliance, std::uint16_t wall) {
    const PlacementError refusal = appliance_walls_detail::no_room_on_wall(appliance, wall);
    if (!project.room || wall >= room_wall_count(*project.room)) return std::unexpected(refusal);
    std::vector<PlacementCandidate> slots;
    appliance_walls_detail::append_wall_positions(project, appliance, wall, slots);
    return choose_appliance_placement(project, std::move(slots), refusal, elements, std::nullopt, false);
}

// Projects the present position onto the wall, then rewrites x, z and the rotation; the height
// stays. Neighbours and side clearances are not looked at, so the new place may overlap another
// item.
bool place_appliance_against_wall(Project& project, std::uint32_t appliance_id, std::uint16_t wall) {
    using appliance_walls_detail::dot;
    if (!project.room) return false;
    const auto it = std::find_if(project.appliances.begin(), project.appliances.end(),
                                 [&](const Appliance& a) { return a.id == appliance_id; });
    if (it == project.appliances.end()) return false;
    const WallFrame frame = wall_frame(*project.room, wall);
    const double length = wall_length(*project.room, wall);
    Appliance& a = *it;
    const double present = dot({a.position.x - frame.start.x, a.position.z - frame.start.z}, frame.direction);
    // On a 3000 mm wall, a 600 mm appliance at 2700 goes back to 2400 and one at -50 goes to 0.
    // One wider than the wall starts at 0, because the upper limit is itself held at 0 or more.
    const double along = std::min(std::max(length - a.width, 0.0), std::max(0.0, present));
    const double back = a.clearance.back;
    a.position.x = frame.start.x + along * frame.direction.x + back * frame.normal.x;
    a.position.z = frame.start.z + along * frame.direction.z + back * frame.normal.z;
    a.rotation_y_deg = wall_facing_rotation(frame.normal);
    return true;
}

}  // namespace vq
