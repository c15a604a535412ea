/*
 * Finds cabinet fronts that something stands before, and doors that strike a wall, another door or
 * an open appliance. `blocked_front_findings` compares plain boxes in plan for each pair of
 * cabinets. `door_swing_findings` works on outlines: `door_swings` and `room_door_swings` derive
 * them from the built parts and the room, `swing_obstacles` gathers them, and each door is then
 * tested against the others. Both bring positions from a cabinet's own frame into the room's plan
 * before comparing, and both look at heights as well as at the plan.
 */
#include "bilan/checks_doors.h"

#include <algorithm>
#include <array>
#include <limits>

#include "bilan/checks_common.h"
#include "bilan/design_report.h"
#include "construction/free_part_helpers.h"
#include "finishing/appliance_zones.h"
#include "finishing/layout_helpers.h"
#include "finishing/overlap.h"
#include "finishing/walls.h"
#include "geom/plan_frame.h"
#include "model/cabinet_build.h"
#include "model/project.h"

namespace vq {

namespace checks_doors_impl {

// Axis-aligned plan box: xmin, xmax, zmin, zmax.
using Box = std::array<double, 4>;

// Starts from an inside-out box, so the first corner sets all four limits. The result encloses the
// turned rectangle: a square of side 100 turned by 45° gives a box about 141 wide.
Box plan_box_of(const PlanFrame& frame, double x0, double z0, double x1, double z1) {
    Box box{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const PlanPoint& p : {frame.to_plan(x0, z0), frame.to_plan(x1, z0), frame.to_plan(x1, z1), frame.to_plan(x0, z1)}) {
        box[0] = std::min(box[0], p.x);
        box[1] = std::max(box[1], p.x);
        box[2] = std::min(box[2], p.z);
        box[3] = std::max(box[3], p.z);
    }
    return box;
}

// The rectangles in the cabinet's own frame that must stay free in front of
// its fronts: x0, z0, x1, z1.
std::vector<Box> front_zones(const Cabinet& c) {
    // How far in front of the fronts the space must be free. The zones start 1 beyond the front
    // and stop 1 short of the sides, which leaves out neighbours that merely touch.
    constexpr double reach = 450;
    if (c.corner && !c.corner->diagonal) {
        const double a = c.corner->depth_a;
        const double b = c.corner->depth_b;
        // The two fronts of an L-shaped corner cabinet face its inner angle, so each gets its own
        // zone. With both depths 600 and a width of 900, the first runs from x 601 to 899 and from
        // z 601 to 1050.
        return {{b + 1, a + 1, c.width - 1, a + reach}, {b + 1, a + 1, b + reach, c.depth - 1}};
    }
    if (c.corner || tree_has_front(c.root)) return {{1, c.depth + 1, c.width - 1, c.depth + reach}};
    return {};
}

// An overlap has to exceed 0.5 in both directions to count. For a zone starting at 601, a
// footprint ending at 601.5 does not cross it, but one ending at 602 does.
bool boxes_cross(const Box& zone, const Box& footprint) {
    return zone[0] < footprint[1] - 0.5 && zone[1] - 0.5 > footprint[0] && zone[2] < footprint[3] - 0.5 &&
           zone[3] - 0.5 > footprint[2];
}

struct OpenApplianceZone {
    std::array<PlanPoint, 4> corners;
    double bottom = 0;
    double top = 0;
    std::string name;
    std::uint32_t id = 0;
};

std::vector<OpenApplianceZone> open_appliance_zones(std::span<const Appliance> appliances) {
    std::vector<OpenApplianceZone> zones;
    for (const Appliance& a : appliances) {
        if (!(a.clearance.front > 0)) continue;
        const std::vector<ClearanceZone> all = appliance_clearance_zones(a);
        // Only the last zone of the list is considered, and it is kept only if its clearance
        // equals the front one exactly. Otherwise it belongs to another side and the appliance is
        // passed over.
        if (all.empty() || all.back().clearance != a.clearance.front) continue;
        const PlanBox& box = all.back().box;
        zones.push_back({box.corners, box.bottom, box.top, a.name, a.id});
    }
    return zones;
}

}  // namespace checks_doors_impl

using namespace checks_doors_impl;

std::vector<DoorSwing> door_swings(std::span<const CabinetBuild> builds) {
    std::vector<DoorSwing> swings;
    for (const CabinetBuild& build : builds) {
        const PlanFrame frame = PlanFrame::of(build.position[0], build.position[2], build.rotation_y_deg);
        const auto is_leaf = [](const BuiltPart& p) { return p.role == PartRole::Door && !p.excluded; };
        for (const BuiltPart& part : build.parts) {
            // Side 0 is hinged on the left and 2 has no sideways swing to draw; any other value is
            // treated as hinged on the right.
            if (!is_leaf(part) || part.hinge_side == 2) continue;
            const PartBounds b = part_bounds(part);
            // Only a leaf thinner in depth than in width has its face along the cabinet's front.
            // One that stands the other way is skipped, as the outline below is drawn from its x
            // range.
            if (!(b.max[2] - b.min[2] < b.max[0] - b.min[0])) continue;
            const double w = b.max[0] - b.min[0];
            const bool hinge_left = part.hinge_side == 0;
            DoorSwing door;
            door.cabinet_name = build.name;
            door.swing = front_swing_outline(b.min[0], b.max[0], b.max[2], w, {frame.x, frame.z}, frame.cos_r,
                                             frame.sin_r, hinge_left);
            // The same leaf hinged on its other edge, kept so that a reversal can be tried without
            // building the cabinet again.
            door.reversed = front_swing_outline(b.min[0], b.max[0], b.max[2], w, {frame.x, frame.z}, frame.cos_r,
                                                frame.sin_r, !hinge_left);
            door.zone = part.zone;
            door.bottom = b.min[1] + build.position[1];
            door.top = b.max[1] + build.position[1];
            door.cabinet_id = build.cabinet_id;
            // The count includes the door itself, so more than one means that another leaf shares
            // its zone. Such a door is not offered a reversal.
            door.paired = std::count_if(build.parts.begin(), build.parts.end(), [&](const BuiltPart& other) {
                              return is_leaf(other) && other.zone == part.zone;
                          }) > 1;
            swings.push_back(std::move(door));
        }
    }
    return swings;
}

std::vector<RoomDoorSwing> room_door_swings(const Room& room) {
    std::vector<RoomDoorSwing> doors;
    for (std::size_t i = 0; i < room.openings.size(); ++i) {
        // An opening without a swing gives no outline and is skipped, so positions in the result
        // do not match the indices of `room.openings`.
        std::optional<std::vector<PlanPoint>> swing = room_door_swing(room, i);
        if (!swing) continue;
        const Opening& opening = room.openings[i];
        doors.push_back({std::move(*swing), opening.height, wall_name_in_text(room.outline.size(), opening.wall)});
    }
    return doors;
}

SwingObstacles swing_obstacles(std::span<const DoorSwing> swings, std::span<const RoomDoorSwing> room_doors) {
    SwingObstacles obstacles;
    obstacles.swings.reserve(swings.size());
    for (const DoorSwing& s : swings) obstacles.swings.push_back({s.swing, s.bottom, s.top, s.cabinet_id});
    obstacles.room_doors.reserve(room_doors.size());
    for (const RoomDoorSwing& r : room_doors) obstacles.room_doors.push_back({r.swing, r.height});
    return obstacles;
}

bool can_reverse_door(const Room* room, const SwingObstacles& obstacles, const DoorSwing& door,
                      std::span<const PlanPoint> polygon) {
    // The list holds the door's own present swing too; its entries carry the same cabinet id that
    // is passed here.
    return swing_area_is_clear(room, polygon, door.bottom, door.top, door.cabinet_id, obstacles.swings,
                               obstacles.room_doors);
}

std::vector<BilanFinding> blocked_front_findings(const Project& project) {
    // Every cabinet's footprint, made once rather than for each cabinet whose fronts it may block.
    std::vector<Box> footprints;
    // Kept in the order of `project.cabinets`, since the inner loop below uses one index for both.
    footprints.reserve(project.cabinets.size());
    for (const Cabinet& o : project.cabinets) {
        footprints.push_back(plan_box_of(
            PlanFrame::of(o.placement.position.x, o.placement.position.z, o.placement.rotation_y_deg), 0, 0, o.width,
            o.depth));
    }
    std::vector<BilanFinding> found;
    for (const Cabinet& c : project.cabinets) {
        const std::vector<Box> local = front_zones(c);
        if (local.empty()) continue;
        const PlanFrame frame = PlanFrame::of(c.placement.position.x, c.placement.position.z, c.placement.rotation_y_deg);
        std::vector<Box> zones;
        for (const Box& z : local) zones.push_back(plan_box_of(frame, z[0], z[1], z[2], z[3]));
        // The plinth does not count as a front. A cabinet on the floor, 720 high with a plinth of
        // 100, is blocked only by something that starts below 719.5 and ends above 100.5, so
        // neither a wall cabinet at 1400 nor a 100 high base matters.
        const double top = c.placement.position.y + c.height - 0.5;
        const double carcass_bottom = c.placement.position.y + c.plinth_elevation + 0.5;
        for (std::size_t k = 0; k < project.cabinets.size(); ++k) {
            const Cabinet& o = project.cabinets[k];
            if (o.id == c.id) continue;
            if (!(o.placement.position.y < top && o.placement.position.y + o.height > carcass_bottom)) continue;
            const Box& footprint = footprints[k];
            if (std::none_of(zones.begin(), zones.end(), [&](const Box& z) { return boxes_cross(z, footprint); }))
                continue;
            // Reported for the cabinet whose fronts are blocked. The loops visit both orders of a
            // pair, so two cabinets facing each other closely can give two findings.
            found.push_back(check_finding(
                check_message("Les portes ou tiroirs de « {} » sont bloqués par « {} » placé devant.", {c.name, o.name}),
                c.id, BilanLevel::Warning));
        }
    }
    return found;
}

std::vector<BilanFinding> door_swing_findings(const Project& project, std::span<const CabinetBuild> builds) {
    const std::vector<DoorSwing> swings = door_swings(builds);
    if (swings.empty()) return {};
    const Room* room = project.room ? &*project.room : nullptr;
    const std::vector<RoomDoorSwing> room_doors = room ? room_door_swings(*room) : std::vector<RoomDoorSwing>{};
    const std::vector<OpenApplianceZone> appliances = open_appliance_zones(project.appliances);
    const SwingObstacles obstacles = swing_obstacles(swings, room_doors);

    std::vector<BilanFinding> found;
    for (const DoorSwing& a : swings) {
        // Worked out once for each door, then attached as a fix to whatever this door is found to
        // hit. The reversed outline is tested against the room and all obstacles, so the fix is
        // not offered where it would only move the collision.
        const bool reversible = !a.paired && can_reverse_door(room, obstacles, a, a.reversed);
        const auto add = [&](std::string message, std::string_view code, std::vector<std::uint32_t> ids) {
            BilanFinding f = check_finding(std::move(message), a.cabinet_id, BilanLevel::Warning);
            f.zone = a.zone;
            if (reversible) f.fix = BilanFix{.kind = FixAction::ReverseOpening};
            found.push_back(tag_warning(std::move(f), code, ids));
        };
        if (room) {
            // The outline's first point is left out of the test, so the outline must hold at least
            // one point.
            const bool outside = std::any_of(a.swing.begin() + 1, a.swing.end(), [&](const PlanPoint& p) {
                return !point_in_room(*room, p.x, p.z, 1.0);
            });
            if (outside) {
                add(check_message("La porte de « {} » heurte le mur en s'ouvrant. Inversez son sens d'ouverture ou "
                                  "décalez le meuble.",
                                  {a.cabinet_name}),
                    "porte_mur", {});
            }
        }
        // A door is told to meet a few others at most (`most_meetings_told`).
        std::size_t met = 0;
        for (const DoorSwing& b : swings) {
            if (met == most_meetings_told) break;
            // Each pair of cabinets is taken in one direction: doors of cabinets 3 and 7 meet when
            // `a` belongs to 3, and the finding goes to 3 with 7 as the other id. Doors of one
            // cabinet are never compared with each other. Height ranges that only touch do not
            // meet.
            if (b.cabinet_id <= a.cabinet_id || !(b.bottom < a.top && a.bottom < b.top)) continue;
            if (!polygons_overlap(a.swing, b.swing)) continue;
            add(check_message("Les portes de « {} » et de « {} » se heurtent en s'ouvrant. Inversez le sens d'une des "
                              "deux ou ajoutez une fileuse dans l'angle.",
                              {a.cabinet_name, b.cabinet_name}),
                "portes_heurtees", {b.cabinet_id});
            ++met;
        }
        // The limit applies to each kind of meeting separately, so many cabinet doors cannot crowd
        // out a room door or an appliance.
        met = 0;
        for (const RoomDoorSwing& r : room_doors) {
            if (met == most_meetings_told) break;
            // A room door is taken to reach from the floor to its height, so only the lower edge
            // of the cabinet door matters: one starting at 2100 clears a room door 2040 high.
            if (!(a.bottom < r.height) || !polygons_overlap(a.swing, r.swing)) continue;
            add(check_message("La porte de « {} » heurte la porte de la pièce ({}) en s'ouvrant.",
                              {a.cabinet_name, r.wall_name}),
                "porte_piece", {});
            ++met;
        }
        met = 0;
        for (const OpenApplianceZone& z : appliances) {
            if (met == most_meetings_told) break;
            if (!(z.bottom < a.top && a.bottom < z.top) || !polygons_overlap(a.swing, z.corners)) continue;
            add(check_message("La porte de « {} » heurte « {} » ouvert.", {a.cabinet_name, z.name}), "porte_appareil",
                {kApplianceIdBase + z.id});
            ++met;
        }
    }
    return found;
}

}  // namespace vq
