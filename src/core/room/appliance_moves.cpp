/*
 * Turns the pointer's target into a landing position, in stages whose order matters. A place
 * inside a cabinet wins outright; otherwise the target is rounded to the grid, drawn to a wall,
 * and finally passed to `snap_footprint` with two lists. `neighbours` holds the footprints to
 * align with and `obstacles` those to be pushed out of, and they differ for built-in kinds, which
 * may enter a cabinet's footprint but not its panels.
 */
#include "room/appliance_moves.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "construction/free_part_helpers.h"
#include "room/appliance_drops.h"
#include "room/appliance_walls.h"
#include "room/obstacle_footprints.h"
#include "room/placement_scans.h"
#include "room/plan_quad.h"
#include "room/project_build.h"
#include "room/snapping.h"

namespace vq {

namespace appliance_moves_detail {

// In millimetres, shared by the wall snap and the final footprint snap so that both take hold at
// the same distance.
constexpr double appliance_snap_distance = 60;

// Built-in kinds slide into a cabinet's opening: only real panels stop them.
bool slides_into_cabinets(ApplianceKind kind) {
    return kind == ApplianceKind::FridgeBuiltIn || kind == ApplianceKind::Oven || kind == ApplianceKind::Microwave;
}

}  // namespace appliance_moves_detail

std::optional<V3> move_appliance(const Project& project, std::span<const CabinetBuild> elements,
                                 std::uint32_t appliance_id, double x, double z, bool snap) {
    using namespace appliance_moves_detail;
    const auto it = std::find_if(project.appliances.begin(), project.appliances.end(),
                                 [&](const Appliance& a) { return a.id == appliance_id; });
    if (it == project.appliances.end()) return std::nullopt;
    const Appliance& moved = *it;
    const double angle = moved.rotation_y_deg * std::numbers::pi / 180;
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    const double back = moved.clearance.back;

    if (snap) {
        const auto drop = drop_appliance_into_cabinet(project, elements, appliance_id, x, z);
        // A refused drop is not an error here: the drag falls through to ordinary snapping.
        if (drop && drop->outcome) return drop->outcome->position;
    }
    // Rounds to the nearest 5 mm: x = 1012 gives 1010 and 1013 gives 1015. The height is kept, so
    // only a cabinet drop can change it before the final snap.
    V3 target{5 * std::round(x / 5), moved.position.y, 5 * std::round(z / 5)};
    if (snap && project.room) {
        // The wall snap sees a box deepened by the back clearance and starting that far behind the
        // appliance; the shift is undone afterwards. At 0° with a clearance of 50 and a target z
        // of 70, the box starts at 20; if it snaps to a wall at 0, the appliance lands at z = 50.
        const V3 behind{target.x - back * s, target.y, target.z - back * c};
        const V3 snapped = snap_to_walls(*project.room, moved.width, moved.depth + back, behind, moved.rotation_y_deg,
                                         appliance_snap_distance);
        target = {snapped.x + back * s, target.y, snapped.z + back * c};
    }

    const double bottom = moved.position.y;
    const double top = bottom + moved.height;
    const auto at_height = [&](double other_bottom, double other_top) {
        // Heights must overlap by more than 1 mm, so items that merely touch, one on top of the
        // other, do not block. For an appliance from 0 to 850, an item starting at 849.5 is
        // ignored.
        return other_bottom < top - 1 && other_top > bottom + 1;
    };
    std::vector<PlanQuad> neighbours;
    std::vector<PlanQuad> obstacles;
    const bool worktop_kind = is_worktop_appliance_kind(moved.kind);
    for (const Appliance& other : project.appliances) {
        // Comparing addresses works because `moved` refers to an element of this same vector.
        if (&other == &moved || is_worktop_appliance_kind(other.kind) != worktop_kind) continue;
        if (!at_height(other.position.y, other.position.y + other.height)) continue;
        const PlanQuad quad =
            footprint_quad(other.position.x, other.position.z, other.width, other.depth, other.rotation_y_deg);
        neighbours.push_back(quad);
        obstacles.push_back(quad);
    }
    if (!worktop_kind) {
        std::vector<PlanQuad> cabinets;
        for (const Cabinet& cabinet : project.cabinets) {
            const Placement& p = cabinet.placement;
            if (!at_height(p.position.y, p.position.y + cabinet.height)) continue;
            cabinets.push_back(
                footprint_quad(p.position.x, p.position.z, cabinet.width, cabinet.depth, p.rotation_y_deg));
        }
        // Alignment uses the whole cabinets even for a built-in kind; only the obstacles below
        // depend on the kind.
        neighbours.insert(neighbours.end(), cabinets.begin(), cabinets.end());
        if (slides_into_cabinets(moved.kind)) {
            for (const CabinetBuild& element : elements) {
                for (const BuiltPart& part : element.parts) {
                    // Excluded parts, plinth pieces and flat free panels are passed over, so they
                    // do not stop a built-in appliance from sliding in.
                    if (part.excluded || part.role == PartRole::PlinthPiece ||
                        (part.role == PartRole::FreePanelPart && lies_flat(part))) {
                        continue;
                    }
                    const PlanBox box = part_plan_box(element, part);
                    // Each part is tested at its own height, so a shelf above or below the
                    // appliance leaves the opening free.
                    if (at_height(box.bottom, box.top)) obstacles.push_back(box.corners);
                }
            }
        } else {
            obstacles.insert(obstacles.end(), cabinets.begin(), cabinets.end());
        }
    }
    if (project.room) {
        // The height range is passed along so that the room's obstacles are chosen for it too.
        // This applies to hobs and sinks as well, unlike the cabinets above.
        const std::vector<PlanQuad> room_obstacles = obstacle_footprints(*project.room, bottom, top);
        obstacles.insert(obstacles.end(), room_obstacles.begin(), room_obstacles.end());
    }
    return snap_footprint(project, moved.width, moved.depth, moved.position, target, moved.rotation_y_deg, neighbours,
                          obstacles, false, snap, snap, appliance_snap_distance);
}

std::optional<V3> move_appliance(const Project& project, std::uint32_t appliance_id, double x, double z, bool snap) {
    // With snapping off the parts are never looked at.
    if (!snap) return move_appliance(project, {}, appliance_id, x, z, false);
    // The temporary build lives until the call has returned, which keeps the span made from it
    // valid.
    return move_appliance(project, build_item_parts(project), appliance_id, x, z, true);
}

}  // namespace vq
