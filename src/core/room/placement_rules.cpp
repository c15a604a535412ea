/*
 * Judges whether an appliance can stand at a given place and words each problem as a translated
 * message. Cabinet parts are first reduced to labelled plan boxes, which one long pass compares
 * with the appliance's body and clearance zones, along with the other appliances and the room. The
 * report path runs that pass over the project's appliances and keeps every finding; the placement
 * path takes the first blocking one, then adds the neighbours' clearances and the hob rules.
 * Nothing is kept between calls, but the part boxes point into the caller's elements, which must
 * outlive them.
 */
#include "room/placement_rules.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "construction/free_part_helpers.h"
#include "finishing/appliance_zones.h"
#include "finishing/layout_helpers.h"
#include "finishing/overlap.h"
#include "finishing/walls.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "model/finding_tags.h"
#include "room/obstacle_footprints.h"
#include "room/placement_scans.h"

namespace vq {

namespace placement_rules_impl {

// Each top, lowered by 1 mm, must still be above the other's bottom, so items that merely touch do
// not collide. A base unit from 0 to 720 clears something starting at 719, but meets it at 718.
bool heights_overlap(double a0, double a1, double b0, double b1) { return a1 - 1 > b0 && b1 - 1 > a0; }

bool boxes_meet(const PlanBox& a, const PlanBox& b) {
    return heights_overlap(a.bottom, a.top, b.bottom, b.top) && footprints_overlap(a.corners, b.corners, 1.0);
}

bool is_built_in(ApplianceKind kind) {
    return kind == ApplianceKind::FridgeBuiltIn || kind == ApplianceKind::Oven || kind == ApplianceKind::Microwave;
}

bool is_cut_in(ApplianceKind kind) { return kind == ApplianceKind::Hob || kind == ApplianceKind::Sink; }

// Any free panel lying flat counts as a worktop; a cabinet's own top has another role and is
// handled apart.
bool is_worktop(const BuiltPart& part) { return part.role == PartRole::FreePanelPart && lies_flat(part); }

bool contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Whether another name may join a list of the elements one element meets.
bool room_for_one_more(const std::vector<std::string>& list) { return list.size() < most_meetings_told; }

// The plan box of a room obstacle standing against its wall.
PlanBox obstacle_box(const Room& room, const Obstacle& obstacle) {
    const ObstacleClamp c = clamp_obstacle(obstacle, room);
    const WallFrame w = wall_frame(room, obstacle.wall);
    // An obstacle with little or no depth is given 5 mm, so that its box keeps an area the overlap
    // test can meet.
    const double depth = std::max(obstacle.depth, 5.0);
    const auto at = [&](double along, double out) {
        return PlanPoint{w.start.x + w.direction.x * along + w.normal.x * out,
                         w.start.z + w.direction.z * along + w.normal.z * out};
    };
    return {{at(c.offset, depth), at(c.offset + c.width, depth), at(c.offset + c.width, 0), at(c.offset, 0)},
            c.elevation,
            c.elevation + c.height};
}

}  // namespace placement_rules_impl

std::vector<PartFootprint> collect_part_footprints(std::span<const CabinetBuild> elements) {
    std::vector<PartFootprint> footprints;
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const CabinetBuild& element = elements[e];
        if (element.cabinet_id >= kApplianceIdBase) continue;
        for (const BuiltPart& part : element.parts) {
            if (part.excluded || part.role == PartRole::PlinthPiece) continue;
            // The separator in this label is searched for again when a collision is named, so both
            // places must change together. The index counts the skipped elements too and therefore
            // stays valid in the caller's list.
            footprints.push_back(
                {fill_placeholders("{} — {}", {element.name, part.label}), part_plan_box(element, part), &part, e});
        }
    }
    return footprints;
}

// The order of the steps matters beyond the report: first_placement_problem shows the first
// blocking finding, so collisions win over clearances, and clearances over the room and its
// obstacles.
std::vector<ApplianceFinding> collect_appliance_findings(const Project& project, const Appliance& a,
                                                         std::span<const CabinetBuild> elements,
                                                         std::span<const PartFootprint> footprints, bool pairs_once) {
    using namespace placement_rules_impl;
    const std::string& name = a.name;
    const PlanBox body = appliance_body_footprint(a);
    const bool built_in = is_built_in(a.kind);
    const bool cut_in = is_cut_in(a.kind);

    // Every door in the way is left out of the collisions; only the first
    // few are told.
    std::vector<std::string> doors;
    std::unordered_set<std::string> door_labels;
    if (built_in) {
        // Doors are sought with a copy 30 mm deeper, because a front stands just ahead of the body
        // and the body's own box could miss it. An appliance 560 deep thus looks for doors up to
        // 590.
        Appliance deeper = a;
        deeper.depth += 30;
        const PlanBox reach = appliance_body_footprint(deeper);
        for (const PartFootprint& f : footprints) {
            if (f.part->role != PartRole::Door || !boxes_meet(f.footprint, reach)) continue;
            if (room_for_one_more(doors)) doors.push_back(f.label);
            door_labels.insert(f.label);
        }
    }

    // One collision per element, named by the element's part of the label: the
    // element is told by its place in the list, so that two elements whose
    // names share a beginning both count. Free panels all stand under one
    // element name: theirs is named by its whole label, the panel's own name
    // after it, or each would read the same.
    std::vector<std::string> collisions;
    std::vector<std::size_t> colliding_elements;
    std::vector<std::string> shelves;
    std::vector<std::string> tops;
    for (const PartFootprint& f : footprints) {
        if (door_labels.contains(f.label)) continue;
        // The special roles leave the loop before the collision test, even when their own list is
        // full. Otherwise a mobile shelf or a crossed top, which is only advisory, would turn into
        // a blocking collision.
        if (built_in && f.part->role == PartRole::MobileShelf) {
            if (boxes_meet(f.footprint, body) && room_for_one_more(shelves) && !contains(shelves, f.label))
                shelves.push_back(f.label);
            continue;
        }
        if (cut_in && is_worktop(*f.part)) continue;
        if (cut_in && f.part->role == PartRole::Top) {
            if (boxes_meet(f.footprint, body) && room_for_one_more(tops) && !contains(tops, f.label))
                tops.push_back(f.label);
            continue;
        }
        // A full list skips the part instead of ending the loop, since shelves and tops further on
        // must still be gathered.
        if (!room_for_one_more(collisions) || !boxes_meet(f.footprint, body)) continue;
        if (std::find(colliding_elements.begin(), colliding_elements.end(), f.element) != colliding_elements.end())
            continue;
        colliding_elements.push_back(f.element);
        // A part labelled "Bas 60 — Fond" is told as "Bas 60".
        collisions.push_back(f.part->role == PartRole::FreePanelPart ? f.label
                                                                     : f.label.substr(0, f.label.find(" — ")));
    }
    for (const Appliance& other : project.appliances) {
        if (!room_for_one_more(collisions)) break;
        // With pairs_once, appliances 3 and 7 that collide are reported while checking 3 and
        // passed over while checking 7. A check of a single place must leave it off, or a
        // collision with a smaller id would go unseen.
        if (other.id == a.id || (pairs_once && other.id < a.id)) continue;
        if (boxes_meet(appliance_body_footprint(other), body)) collisions.push_back(other.name);
    }

    std::vector<ApplianceFinding> findings;
    const auto add = [&](std::string message, bool advisory) {
        findings.push_back({std::move(message), a.id, advisory});
    };
    for (const std::string& c : collisions)
        add(placement_text("« {} » entre en collision avec « {} ».", {name, c}), false);
    // A built-in fridge gets no advice about its doors, yet their labels stay in door_labels, so
    // they still count neither as collisions nor as clearance problems.
    if (a.kind == ApplianceKind::FridgeBuiltIn) doors.clear();
    for (const std::string& d : doors)
        add(placement_text("« {} » est derrière « {} » : retirez cette porte, la façade de l'appareil la remplace.",
                           {name, d}),
            true);
    for (const std::string& s : shelves)
        add(placement_text("« {} » occupe la place de « {} » : retirez cette étagère mobile.", {name, s}), true);
    for (const std::string& t : tops)
        add(placement_text("« {} » traverse « {} » : découper ce dessus ou le remplacer par des traverses.", {name, t}),
            true);

    const Room* room = project.room ? &*project.room : nullptr;
    // Each zone yields at most one finding, naming the first thing met: parts, then appliances,
    // then the room's limits.
    for (const ClearanceZone& zone : appliance_clearance_zones(a)) {
        std::optional<std::string> obstacle;
        for (const PartFootprint& f : footprints) {
            if (door_labels.contains(f.label) || (cut_in && is_worktop(*f.part))) continue;
            if (boxes_meet(f.footprint, zone.box)) {
                obstacle = f.label;
                break;
            }
        }
        if (!obstacle) {
            for (const Appliance& other : project.appliances) {
                // A hood belongs above a hob, so it does not break the hob's clearance.
                // first_placement_problem makes the same exception from the hood's side, and the
                // two must agree.
                if (other.id == a.id || (a.kind == ApplianceKind::Hob && other.kind == ApplianceKind::Hood)) continue;
                if (boxes_meet(appliance_body_footprint(other), zone.box)) {
                    obstacle = other.name;
                    break;
                }
            }
        }
        if (!obstacle && room) {
            const bool outside = std::any_of(zone.box.corners.begin(), zone.box.corners.end(),
                                             [&](PlanPoint p) { return !point_in_room(*room, p.x, p.z, 1.0); });
            // Under a 2500 mm ceiling a zone may reach 2501 before it is reported.
            if (outside || zone.box.top > room->height + 1) obstacle = placement_text("mur ou plafond");
        }
        if (obstacle)
            add(placement_text("Dégagement {} de « {} » ({} mm) non respecté : {}.",
                               {zone.label, name, format_number(zone.clearance), *obstacle}),
                false);
    }

    if (room) {
        for (const PlanPoint& p : body.corners) {
            if (!point_in_room(*room, p.x, p.z, 1.0)) {
                add(placement_text("« {} » sort de la pièce.", {name}), false);
                break;
            }
        }
        for (const Obstacle& obstacle : room->obstacles) {
            // Water points and sockets may end up behind an appliance, so they are not treated as
            // encroached on.
            if (obstacle.kind == ObstacleKind::Water || obstacle.kind == ObstacleKind::Socket) continue;
            if (boxes_meet(obstacle_box(*room, obstacle), body))
                add(placement_text("« {} » empiète sur : {}.", {name, obstacle_kind_name(obstacle.kind)}), false);
        }
    }

    // This is advisory, so a hob or sink with no worktop beneath it can still be placed.
    if (cut_in && a.cutout && !find_supporting_worktop(a, placed_parts_of(elements)))
        add(placement_text("« {} » n'est posé sur aucun plan de travail : sa découpe ne sera pas générée.", {name}),
            true);
    return findings;
}

bool overlaps_window_span(const Room& room, const Opening& window, double along, double half) {
    const double length = wall_length(room, window.wall);
    // The window is first fitted to its wall: on a 3000 mm wall, one 1200 wide at offset 2500 is
    // taken as 1800 to 3000. A hob of half width 300 centred at 1500 only touches it and passes;
    // at 1600 it overlaps. A NaN width or wall length makes both comparisons false, so no overlap
    // is reported.
    const double w = std::isnan(window.width) || std::isnan(length) ? window.width : std::min(window.width, length);
    const double o = std::min(std::max(length - w, 0.0), std::max(window.offset, 0.0));
    return o + w > along - half && along + half > o;
}

std::optional<std::size_t> window_over_hob(const Room& room, const Appliance& hob, double setback) {
    const double top = hob.position.y + hob.height;
    const PlanPoint c = appliance_centre(hob);
    for (std::size_t i = 0; i < room.openings.size(); ++i) {
        const Opening& window = room.openings[i];
        if (window.kind != OpeningKind::Window || top > window.sill + window.height) continue;
        const WallFrame w = wall_frame(room, window.wall);
        const double qx = c.x - w.start.x;
        const double qz = c.z - w.start.z;
        // The hob's centre is split into a distance out from the wall and a position along it. For
        // a wall starting at the origin along x with its normal along z, a centre at (1500, 300)
        // gives depth 300 and along 1500.
        const double depth = qx * w.normal.x + qz * w.normal.z;
        if (depth < -1 || depth > setback) continue;
        const double along = qx * w.direction.x + qz * w.direction.z;
        if (overlaps_window_span(room, window, along, hob.width / 2)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> first_placement_problem(const Project& project, const Appliance& a,
                                                   std::span<const CabinetBuild> elements,
                                                   std::span<const PartFootprint> footprints) {
    for (ApplianceFinding& f : collect_appliance_findings(project, a, elements, footprints)) {
        // Advisory findings do not refuse a place, so they are passed over here.
        if (!f.advisory) return std::move(f.message);
    }
    // Nor in the clearance that an appliance already there needs: the design
    // report would then flag that one.
    const PlanBox body = appliance_body_footprint(a);
    for (const Appliance& other : project.appliances) {
        if (other.id == a.id || (other.kind == ApplianceKind::Hob && a.kind == ApplianceKind::Hood)) continue;
        for (const ClearanceZone& zone : appliance_clearance_zones(other)) {
            if (placement_rules_impl::boxes_meet(zone.box, body))
                return placement_text("Dégagement {} de « {} » ({} mm) non respecté : {}.",
                                      {zone.label, other.name, format_number(zone.clearance), a.name});
        }
    }
    // Ranges go on to the window rule only; hobs also face the side wall and column rules below.
    if (a.kind != ApplianceKind::Hob && a.kind != ApplianceKind::Range) return std::nullopt;

    // Nothing is proposed where the kitchen check would then flag it: it
    // checks ranges under windows as well.
    if (project.room && window_over_hob(*project.room, a, effective_layout_thresholds(project).plaque_fenetre_recul))
        return placement_text("la plaque serait sous une fenêtre.");
    if (a.kind != ApplianceKind::Hob) return std::nullopt;

    const auto columns = tall_unit_footprints(project);
    const PlanFrame frame = PlanFrame::of(a.position.x, a.position.z, a.rotation_y_deg);
    // Points are probed at mid-depth on both sides, in the hob's own frame so that its rotation is
    // followed. For a 600 mm hob they lie at -10 and 610, then -100 and 700, out to -300 and 900.
    // A point outside the room means a side wall is too near; without a room only the columns are
    // tested.
    for (const double e : {10.0, 100.0, 200.0, 300.0}) {
        for (const double u : {-e, a.width + e}) {
            const PlanPoint probe = frame.to_plan(u, a.depth / 2);
            if (project.room && !point_in_room(*project.room, probe.x, probe.z, 0))
                return placement_text("la plaque serait à moins de {} mm d'un mur latéral.", {format_number(300)});
            for (const auto& column : columns) {
                if (point_in_footprint(column, probe))
                    return placement_text("la plaque serait à moins de {} mm d'une colonne.", {format_number(300)});
            }
        }
    }
    return std::nullopt;
}

std::vector<ApplianceFinding> appliance_points_to_check(const Project& project,
                                                        std::span<const CabinetBuild> elements) {
    // The part boxes do not depend on the appliance, so they are built once for the whole loop.
    const std::vector<PartFootprint> footprints = collect_part_footprints(elements);
    std::vector<ApplianceFinding> points;
    for (const Appliance& a : project.appliances) {
        for (ApplianceFinding& f : collect_appliance_findings(project, a, elements, footprints, true)) {
            points.push_back(std::move(f));
        }
    }
    return points;
}

void appliance_collision_findings(const Project& project, std::span<const CabinetBuild> elements,
                                  std::vector<BilanFinding>& out) {
    for (ApplianceFinding& f : appliance_points_to_check(project, elements)) {
        // Adding the base keeps appliance ids apart from cabinet ids in the shared list: appliance
        // 12 becomes 3 000 012.
        out.push_back(finding_from_note(std::move(f.message), f.advisory ? 1 : 0, kApplianceIdBase + f.appliance_id,
                                        std::nullopt, appliance_group_code));
    }
}

}  // namespace vq
