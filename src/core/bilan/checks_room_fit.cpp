/*
 * Measures each cabinet of a project against its room, in plan and in height, and turns each
 * conflict into a finished sentence with a level. check_room_fit computes the footprint corners
 * once per cabinet and hands them to three steps in order: leaving the room, the gap behind a
 * curved wall, the low ceiling. Obstacles and openings follow, compared as rectangles laid along
 * their wall. Water supplies and sockets get a second pass with the obstacle in the outer loop.
 * The steps share only a FitContext and the list they append to, so the order of the calls is the
 * order of the result.
 */
#include "bilan/checks_room_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "bilan/checks_common.h"
#include "bilan/design_report.h"
#include "construction/part_making.h"
#include "finishing/overlap.h"
#include "finishing/runs.h"
#include "finishing/walls.h"
#include "format/number.h"
#include "geom/plan_frame.h"
#include "model/project.h"
#include "room/obstacle_footprints.h"
#include "room/room_arc.h"

namespace vq {

namespace checks_room_fit_impl {

using Quad = std::array<PlanPoint, 4>;

// The number to the nearest half millimetre, as the ceiling note shows it.
std::string half_mm(double value) { return format_number(std::round(value * 2) / 2); }

// Rounds up, so that a cabinet moved back by the distance shown really clears the wall: 12.1 is
// written as 13.
std::string ceil_mm(double value) { return format_number(std::ceil(value)); }

// The value without its fraction, plain digits without separators; any
// number, however large, is written without overflow.
std::string whole_digits(double value) {
    // The fraction is cut, not rounded: a ceiling at 2499.9 is written 2499.
    double whole = std::trunc(value);
    if (whole == 0) whole = 0;  // no "-0"
    // The largest finite double has 309 digits before the point, so 400 characters also hold the
    // sign and the terminator.
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", whole);
    return text;
}

// What every step needs to know about the room. It holds the room by reference and must not
// outlive it. The wall count comes from the outline points, so wall numbers run from 0 to walls -
// 1.
struct FitContext {
    const Room& room;
    std::size_t walls = 0;
    bool outline = false;  // three points or more

    // Wall numbers start at 0 but labels at 1: wall 0 of a drawn outline is "M1". A room without a
    // drawn outline uses the cardinal names instead.
    std::string wall_label(std::uint16_t wall) const {
        if (!outline) return cardinal_name(wall);
        std::string label = std::to_string(wall + 1);
        label.insert(label.begin(), 'M');
        return label;
    }
};

// The distance between a chord and its wall at chord position t.
double arc_depth(const WallArc& arc, double t) {
    // The bow is zero at both ends of the chord and beyond them, so a cabinet beside the curve is
    // not affected by it.
    const double m = arc.chord;
    if (t <= 0 || t >= m) return 0;
    const double s = std::fabs(arc.bulge);
    const double r = arc.radius;
    // Height of the circle above its chord. With a chord of 2000, a bulge of 200 and a radius of
    // 2600, the middle gives 2600 + 200 - 2600 = 200, and the ends give 2400 + 200 - 2600 = 0. The
    // inner max keeps rounding from passing a negative number to the square root.
    return std::max(0.0, std::sqrt(std::max(0.0, r * r - (t - m / 2) * (t - m / 2))) + s - r);
}

// The arc depth at an edge's point nearest the chord's middle; 0 when the
// edge lies off the chord.
double edge_arc_depth(const WallArc& arc, double u_p, double u_q) {
    // The edge is first cut to the part that faces the chord; an edge that only touches an end of
    // it has nothing left and counts as 0.
    const double lo = std::max(std::min(u_p, u_q), 0.0);
    const double hi = std::min(std::max(u_p, u_q), arc.chord);
    if (lo >= hi) return 0;
    // The bow is deepest at the middle of the chord, so the nearest point to it is the deepest one
    // along the edge. On a chord of 2000, an edge from 200 to 800 is measured at 800 and one from
    // 700 to 1500 at 1000.
    return arc_depth(arc, std::min(hi, std::max(lo, arc.chord / 2)));
}

// Corner positions in the wall's own axes: u runs along the chord from its start, v along the
// wall's normal. The callers read a growing v as further into the room, and index both arrays in
// the order of the corners.
std::pair<std::array<double, 4>, std::array<double, 4>> chord_coordinates(const WallArc& arc, const Quad& corners) {
    std::array<double, 4> u{};
    std::array<double, 4> v{};
    for (std::size_t i = 0; i < 4; ++i) {
        const double dx = corners[i].x - arc.start.x;
        const double dz = corners[i].z - arc.start.z;
        u[i] = dx * arc.direction.x + dz * arc.direction.z;
        v[i] = dx * arc.normal.x + dz * arc.normal.z;
    }
    return {u, v};
}

// Step A: the footprint leaves the room; a wall bowing in is named when it hits the back.
void leaving_room(const FitContext& ctx, const Cabinet& c, const Quad& corners, std::vector<RoomFitNote>& notes) {
    const Placement& p = c.placement;
    // A footprint inside the room ends the step here, so the curved walls below are only looked at
    // to find a more precise cause.
    if (!footprint_outside_room(ctx.room, c.width, c.depth, p.position.x, p.position.z, p.rotation_y_deg)) return;
    for (std::uint16_t wall = 0; wall < ctx.walls; ++wall) {
        const std::optional<WallArc> arc = wall_arc(ctx.room, wall);
        if (!arc || !(arc->bulge < 0)) continue;
        const double s = std::fabs(arc->bulge);
        const auto [u, v] = chord_coordinates(*arc, corners);
        const double v_min = *std::min_element(v.begin(), v.end());
        for (std::size_t e = 0; e < 4; ++e) {
            const std::size_t q = (e + 1) % 4;
            // Keeps the edge that forms the back against this wall: parallel to the chord within 1
            // mm, no further into the room than the bow reaches, and the closest of the four edges
            // to the wall.
            if (!(std::fabs(v[e] - v[q]) < 1 && v[e] <= 1 + s && std::fabs(v[e] - v_min) < 1)) continue;
            // Bow depth less the distance already left. With a bow of 200 and a back 50 from the
            // chord, facing its middle, the wall enters the cabinet by 150: the note asks for 150
            // mm more, which puts the back at 200 from the chord.
            const double intrusion = edge_arc_depth(*arc, u[e], u[q]) - v[e];
            if (intrusion > 0.5) {
                notes.push_back({check_message("« {} » heurte le mur courbe {} : reculez-le de {} mm vers la pièce (dos "
                                               "à {} mm de la corde) ou choisissez un meuble plus étroit.",
                                               {c.name, ctx.wall_label(wall), ceil_mm(intrusion), ceil_mm(s)}),
                                 c.id, std::nullopt, NoteLevel::Warning});
                // One named wall is enough; returning here also keeps the general note below from
                // being added for the same cabinet.
                return;
            }
        }
    }
    notes.push_back({check_message("« {} » déborde de la pièce.", {c.name}), c.id, std::nullopt, NoteLevel::Warning});
}

// Step B: the back on the chord of a wall bowing away leaves a gap behind.
void gap_behind_chord(const FitContext& ctx, const Cabinet& c, const Quad& corners, std::vector<RoomFitNote>& notes) {
    for (std::uint16_t wall = 0; wall < ctx.walls; ++wall) {
        const std::optional<WallArc> arc = wall_arc(ctx.room, wall);
        // Only walls bowing away from the room leave a gap; the walls bowing in belong to
        // leaving_room.
        if (!arc || !(arc->bulge > 0)) continue;
        const double s = arc->bulge;
        const auto [u, v] = chord_coordinates(*arc, corners);
        for (std::size_t e = 0; e < 4; ++e) {
            const std::size_t q = (e + 1) % 4;
            const double lo = std::min(u[e], u[q]);
            const double hi = std::max(u[e], u[q]);
            // Accepts an edge parallel to the chord within 1 mm, lying between the bottom of the
            // bow and 60 mm in front of the chord, longer than 1 mm and facing part of the chord.
            // A cabinet standing further away is not considered backed against this wall.
            if (!(std::fabs(v[e] - v[q]) < 1 && v[e] >= -1 - s && v[e] <= 60 && std::fabs(u[e] - u[q]) > 1 && hi > 0 &&
                  lo < arc->chord)) {
                continue;
            }
            // The distance to the chord adds to the bow: a back 20 in front of it, where the bow
            // is 80 deep, leaves 100. A back pushed into the bow has a negative v, which reduces
            // the gap.
            const double gap = edge_arc_depth(*arc, u[e], u[q]) + v[e];
            if (gap > 10) {
                notes.push_back({check_message("« {} » est posé dos à la corde du mur courbe {} : jusqu'à {} mm d'écart "
                                               "avec le mur. Prévoyez un fileur ou une joue de finition de {} mm, ou "
                                               "des meubles plus étroits qui suivent l'arc.",
                                               {c.name, ctx.wall_label(wall), rounded_number(gap), ceil_mm(gap)}),
                                 c.id, std::nullopt, NoteLevel::Info});
                // At most one gap note per cabinet, for the first wall and edge that qualify.
                return;
            }
        }
    }
}

// Step C: the top meets a roof slope or a lowered ceiling; true when it gave a note.
bool under_low_ceiling(const FitContext& ctx, const Cabinet& c, const PlanFrame& frame, std::vector<RoomFitNote>& notes) {
    const Room& room = ctx.room;
    if (room.ceiling_zones.empty() && room.roof_slopes.empty()) return false;
    const double y = c.placement.position.y;
    // Cabinets with fronts, or with room reserved for them, have a carcass shallower than their
    // full depth. The slope of the top is computed over the carcass alone.
    const double recess = c.reserve_front || cabinet_has_fronts(c) ? c.front_recess : 0;
    const double carcass_depth = c.depth - recess;
    // Height of the cabinet's top above the floor at a local point, where x runs from left to
    // right and z from back to front. With the low side on the left, a width of 1000, a low height
    // of 1800 and a height of 2200, x = 250 gives 1900 above the base.
    const auto top_at = [&](double lx, double lz) {
        const auto* slope = std::get_if<Roof::Slope>(&c.roof.value);
        if (!slope) return y + c.height;
        // A corner in front of the carcass takes the height of the carcass's front edge, since the
        // slope does not continue over the recess.
        const double lz_carcass = std::min(lz, carcass_depth);
        double f = 0;
        switch (slope->low) {
            case RoofLowSide::Left:
                f = lx / c.width;
                break;
            case RoofLowSide::Right:
                f = 1 - lx / c.width;
                break;
            case RoofLowSide::Back:
                f = lz_carcass / carcass_depth;
                break;
            case RoofLowSide::Front:
                f = 1 - lz_carcass / carcass_depth;
                break;
        }
        return y + slope->low_height + (c.height - slope->low_height) * std::clamp(f, 0.0, 1.0);
    };
    struct Kept {
        double top = 0;
        double free = 0;
        double excess = 0;
    };
    // The corner that exceeds the ceiling most, by more than 0.5 mm. Its figures are the ones
    // quoted in the message.
    std::optional<Kept> kept;
    for (const auto& [lx, lz] : {std::pair{0.0, 0.0}, std::pair{c.width, 0.0}, std::pair{c.width, c.depth},
                                 std::pair{0.0, c.depth}}) {
        const PlanPoint at = frame.to_plan(lx, lz);
        const double top = top_at(lx, lz);
        const double free = ceiling_height_at(room, at.x, at.z);
        const double excess = top - free;
        if (excess > 0.5 && (!kept || excess > kept->excess)) kept = Kept{top, free, excess};
    }
    // When the free height at that corner is the full room height, the cabinet is simply too tall.
    // Returning false leaves that case to the general ceiling note in check_room_fit, so the two
    // notes are not given together.
    if (!kept || !(kept->free < room.height - 0.5)) return false;

    std::string message = check_message(
        "« {} » touche le rampant ou le faux plafond : {} mm de haut à cet endroit pour {} mm libres ({} mm de trop).",
        {c.name, half_mm(kept->top), half_mm(kept->free), half_mm(kept->excess)});
    // Height available to the carcass at its corners, in the order back left, back right, front
    // right, front left. The indices used below depend on this order.
    std::array<double, 4> h{};
    const std::array<std::pair<double, double>, 4> carcass = {
        std::pair{0.0, 0.0}, std::pair{c.width, 0.0}, std::pair{c.width, carcass_depth}, std::pair{0.0, carcass_depth}};
    for (std::size_t i = 0; i < 4; ++i) {
        const PlanPoint at = frame.to_plan(carcass[i].first, carcass[i].second);
        // Counted from the cabinet's base, with 10 mm of clearance: a ceiling at 2000 over a base
        // at 100 leaves 1890.
        h[i] = ceiling_height_at(room, at.x, at.z) - y - 10;
    }
    // Front average less back average, then right less left. The signs tell which side is low: a
    // positive dz means the ceiling rises towards the front, so the back is low.
    const double dz = (h[2] + h[3] - h[0] - h[1]) / 2;
    const double dx = (h[1] + h[2] - h[0] - h[3]) / 2;
    std::optional<BilanFix> fix;
    std::string advice;
    // A ceiling level within 1 mm both ways calls for no slope, so only the advice to lower or
    // move the cabinet remains.
    if (!(std::fabs(dz) < 1 && std::fabs(dx) < 1)) {
        RoofLowSide side;
        double low = 0;
        double high = 0;
        // A top slopes in one direction only, so the stronger difference wins and a tie goes to
        // left or right. Each side takes the lower of its two corners, so that the proposed top
        // stays under both.
        if (std::fabs(dx) >= std::fabs(dz)) {
            side = dx > 0 ? RoofLowSide::Left : RoofLowSide::Right;
            low = dx > 0 ? std::min(h[0], h[3]) : std::min(h[1], h[2]);
            high = dx > 0 ? std::min(h[1], h[2]) : std::min(h[0], h[3]);
        } else {
            side = dz > 0 ? RoofLowSide::Back : RoofLowSide::Front;
            low = dz > 0 ? std::min(h[0], h[1]) : std::min(h[2], h[3]);
            high = dz > 0 ? std::min(h[2], h[3]) : std::min(h[0], h[1]);
        }
        // The proposal never raises the cabinet, and the low side never exceeds the high one.
        // Available heights of 1500 at the back and 2100 at the front, for a cabinet of 2000, give
        // back low, 1500 and 2000.
        const double high_kept = std::floor(std::min(high, c.height));
        const double low_kept = std::floor(std::min(low, high_kept));
        // Below 300 on the low side no slope is proposed, and the general advice is used.
        if (low_kept >= 300) {
            advice = check_message("Sous-pente proposée : {} mm côté haut, {} mm côté bas.",
                                   {half_mm(high_kept), half_mm(low_kept)});
            // Low goes in value1 and high in value2, the order in which sloped_top reads them
            // back. Clamping comes before the cast, because converting a double outside the
            // integer's range is undefined.
            const auto stored = [](double v) { return static_cast<std::int32_t>(std::clamp(v, 0.0, 65535.0)); };
            fix = BilanFix{.kind = FixAction::SlopedTop,
                           .byte = static_cast<std::uint8_t>(side),
                           .value1 = stored(low_kept),
                           .value2 = stored(high_kept)};
        }
    }
    if (!fix) advice = check_message("Abaissez le meuble ou déplacez-le vers la partie haute de la pièce.", {});
    notes.push_back({message + " " + advice, c.id, fix, NoteLevel::Warning});
    return true;
}

// The zone of a stretch of wall reaching `depth` into the room.
Quad wall_zone(const Room& room, std::uint16_t wall, double offset, double width, double depth) {
    const WallFrame f = wall_frame(room, wall);
    const auto at = [&](double along, double into) {
        return PlanPoint{f.start.x + f.direction.x * along + f.normal.x * into,
                         f.start.z + f.direction.z * along + f.normal.z * into};
    };
    return {at(offset, depth), at(offset + width, depth), at(offset + width, 0), at(offset, 0)};
}

struct ObstacleZone {
    Quad zone;
    double bottom = 0;
    double top = 0;
};

// Uses the obstacle as clamped to its wall, not its raw numbers. The depth is at least 5 mm, so
// that a flat obstacle still has a surface to overlap.
ObstacleZone obstacle_zone(const Room& room, const Obstacle& o) {
    const ObstacleClamp held = clamp_obstacle(o, room);
    return {wall_zone(room, o.wall, held.offset, held.width, std::max(o.depth, 5.0)), held.elevation,
            held.elevation + held.height};
}

// Sorts the obstacles between the two passes of check_room_fit: the first skips these kinds, the
// second takes only them.
bool blocks_nothing(ObstacleKind kind) { return kind == ObstacleKind::Water || kind == ObstacleKind::Socket; }

// Back left, back right, front right, front left. Neighbours in the array form an edge, which the
// curved wall steps rely on when they pair corner e with (e + 1) % 4.
Quad cabinet_corners(const Cabinet& c, const PlanFrame& frame) {
    return {frame.to_plan(0, 0), frame.to_plan(c.width, 0), frame.to_plan(c.width, c.depth), frame.to_plan(0, c.depth)};
}

}  // namespace checks_room_fit_impl

using namespace checks_room_fit_impl;

std::vector<RoomFitNote> check_room_fit(const Project& project) {
    if (!project.room) return {};
    const Room& room = *project.room;
    const FitContext ctx{room, room_outline_points(room).size(), room.outline.size() >= 3};
    const std::size_t outline_points = room.outline.size();
    std::vector<RoomFitNote> notes;
    // Pairs of cabinet and wall already told for a window: two windows on one wall behind the same
    // cabinet give a single note.
    std::set<std::pair<std::uint32_t, std::uint16_t>> masked;
    for (const Cabinet& c : project.cabinets) {
        const double y = c.placement.position.y;
        const double top = y + c.height;
        const PlanFrame frame = PlanFrame::of(c.placement.position.x, c.placement.position.z, c.placement.rotation_y_deg);
        const Quad corners = cabinet_corners(c, frame);
        leaving_room(ctx, c, corners, notes);
        gap_behind_chord(ctx, c, corners, notes);
        // The low ceiling is tried first; the general height note is added only when it gave
        // nothing.
        if (!under_low_ceiling(ctx, c, frame, notes) && top > room.height + 0.5) {
            notes.push_back({check_message("« {} » dépasse la hauteur sous plafond ({} mm).",
                                           {c.name, whole_digits(room.height)}),
                             c.id, std::nullopt, NoteLevel::Warning});
        }
        for (const Obstacle& o : room.obstacles) {
            if (blocks_nothing(o.kind)) continue;
            const ObstacleZone z = obstacle_zone(room, o);
            if (!footprints_overlap(corners, z.zone, 0.5) || !(z.top > y + 0.5) || !(z.bottom < top - 0.5)) continue;
            notes.push_back({check_message("« {} » empiète sur : {} ({}).",
                                           {c.name, obstacle_kind_name(o.kind),
                                            ctx.wall_label(static_cast<std::uint16_t>(o.wall % ctx.walls))}),
                             c.id, std::nullopt, NoteLevel::Warning});
        }
        for (const Opening& o : room.openings) {
            // A wall number past the last wall is the one the room draws it on.
            const auto wall = static_cast<std::uint16_t>(o.wall % ctx.walls);
            const double length = wall_length(room, wall);
            const double width = std::min(o.width, length);
            // Keeps the opening within its wall: an opening of 900 at offset 2500 on a wall of
            // 3000 is checked at 2100, and a negative offset at 0.
            const double offset = std::min(std::max(length - width, 0.0), std::max(o.offset, 0.0));
            // A window is concerned only by what stands within 60 mm of the wall, a door by
            // everything in the 600 mm passage in front of it.
            const double reach = o.kind == OpeningKind::Window ? 60 : 600;
            if (!footprints_overlap(corners, wall_zone(room, wall, offset, width, reach), 0.5)) continue;
            if (o.kind == OpeningKind::Window) {
                if (!(o.sill + 0.5 < top && o.sill + o.height - 0.5 > y)) continue;
                // Inserted only after the window is known to be covered, so a window that is clear
                // does not silence the next one on that wall.
                if (!masked.insert({c.id, wall}).second) continue;
                notes.push_back({check_message("« {} » masque la fenêtre du {}.",
                                               {c.name, wall_name_in_text(outline_points, wall)}),
                                 c.id, std::nullopt, NoteLevel::Warning});
            } else if (o.height > y) {
                // Reached only when the cabinet starts below the top of the door; one hung higher
                // leaves the passage free.
                notes.push_back({check_message("« {} » bloque la porte du {} : déplacez-le, le passage devant la porte "
                                               "doit rester libre sur 600 mm.",
                                               {c.name, wall_name_in_text(outline_points, wall)}),
                                 c.id, std::nullopt, NoteLevel::Error});
            }
        }
    }
    // Here the obstacle leads, so that each supply or socket is told once, for the first cabinet
    // in project order that covers it.
    for (const Obstacle& o : room.obstacles) {
        if (!blocks_nothing(o.kind)) continue;
        const ObstacleZone z = obstacle_zone(room, o);
        for (const Cabinet& c : project.cabinets) {
            const double y = c.placement.position.y;
            const PlanFrame frame =
                PlanFrame::of(c.placement.position.x, c.placement.position.z, c.placement.rotation_y_deg);
            if (!footprints_overlap(cabinet_corners(c, frame), z.zone, -5) || !(z.top > y) ||
                !(y + c.height > z.bottom)) {
                continue;
            }
            notes.push_back({check_message("{} derrière « {} » : prévoir le passage dans le fond.",
                                           {obstacle_kind_name(o.kind), c.name}),
                             c.id, std::nullopt, NoteLevel::Info});
            break;
        }
    }
    return notes;
}

std::vector<BilanFinding> room_fit_findings(const Project& project) {
    std::vector<BilanFinding> found;
    for (RoomFitNote& note : check_room_fit(project)) {
        // The level travels as its number, so the values of NoteLevel must not be changed without
        // finding_from_note.
        found.push_back(finding_from_note(std::move(note.message), static_cast<std::uint8_t>(note.level),
                                          note.object_id, note.fix, room_fit_group_code));
    }
    return found;
}

}  // namespace vq
