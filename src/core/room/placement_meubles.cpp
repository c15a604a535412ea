/*
 * Finds a free position and rotation for a cabinet, either beside a given cabinet, on an open
 * floor when the project has no room, or along the room's walls. All three ways test trial
 * rectangles against one list of obstacles, made of the items that share the cabinet's height
 * range and of the zones kept clear at openings. The cabinet's elevation and sizes must therefore
 * be set beforehand, as they decide what counts as an obstacle. Along walls, tall and wall units
 * first look for a place that lines up with base units, then for any free place. The cabinet is
 * written to only at the end, and only on success.
 */
#include "room/placement_meubles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "finishing/overlap.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "room/obstacle_footprints.h"
#include "room/room_arc.h"
#include "room/room_model.h"

namespace vq {

namespace placement_meubles_detail {

// Classes of cabinets as this search tells them apart, by elevation and height only.
enum class SearchClass : std::uint8_t { Base, Tall, Wall };

// Elevation is tested first, so a cabinet 1600 high hung at 300 or more is still a wall unit;
// height only separates tall from base units on the floor.
SearchClass search_class(const Cabinet& c) {
    if (c.placement.position.y >= 300) return SearchClass::Wall;
    return c.height >= 1500 ? SearchClass::Tall : SearchClass::Base;
}

// The second item is given by its bottom and height, not its top. The ranges must share more than
// 0.5 mm: a unit starting at 870 over one that ends at 870 does not collide, since 870.5 < 870
// fails.
bool bands_overlap(double bottom, double top, double other_bottom, double other_height) {
    return top - 0.5 > other_bottom && bottom + 0.5 < other_bottom + other_height;
}

// These are housed in a cabinet or its worktop, whose own footprint already blocks the place, so
// they are left out of the obstacles.
bool sits_in_cabinets(ApplianceKind kind) {
    return kind == ApplianceKind::FridgeBuiltIn || kind == ApplianceKind::Oven || kind == ApplianceKind::Microwave ||
           kind == ApplianceKind::Hob || kind == ApplianceKind::Sink;
}

bool overlaps_any(const PlanQuad& quad, const std::vector<PlanQuad>& obstacles) {
    return std::any_of(obstacles.begin(), obstacles.end(),
                       [&](const PlanQuad& o) { return footprints_overlap(quad, o, 0.5); });
}

// Coordinates keep their defaults here; callers must look at the kind before using them.
PlacementOutcome failure(std::string message) {
    PlacementOutcome out;
    out.kind = PlacementOutcome::Kind::Failed;
    out.message = std::move(message);
    return out;
}

// Position of a point along the wall, measured from the wall's start; negative before the start
// and beyond the wall's length past its end.
double along(const WallFrame& f, PlanPoint p) {
    return (p.x - f.start.x) * f.direction.x + (p.z - f.start.z) * f.direction.z;
}

// Takes over the neighbour's rotation and shifts only along its width, so both origins stay on one
// line. The elevation remains the cabinet's own, which lets a wall unit be placed relative to a
// base unit without coming down.
PlacementOutcome place_next_to(const Project& project, const Cabinet& cabinet, std::uint32_t id) {
    const auto neighbour =
        std::find_if(project.cabinets.begin(), project.cabinets.end(), [&](const Cabinet& c) { return c.id == id; });
    if (neighbour == project.cabinets.end())
        return failure(
            fill_placeholders(translate("Meuble {} introuvable.", current_language()), {std::to_string(id)}));
    const std::vector<PlanQuad> obstacles = placement_obstacles(project, cabinet);
    const double theta = neighbour->placement.rotation_y_deg;
    const double radians = theta * std::numbers::pi / 180.0;
    // First past the neighbour's far side, then before its origin, where the cabinet's own width
    // counts: a neighbour of 600 and a cabinet of 400 give offsets 600 and -400.
    for (const double offset : {neighbour->width, -cabinet.width}) {
        // A positive rotation turns the width axis towards negative z, hence the minus sign on the
        // sine below: at 90 degrees an offset of 600 lowers z by 600 and leaves x as it is.
        const double x = neighbour->placement.position.x + offset * std::cos(radians);
        const double z = neighbour->placement.position.z - offset * std::sin(radians);
        if (project.room && footprint_outside_room(*project.room, cabinet.width, cabinet.depth, x, z, theta)) continue;
        if (overlaps_any(footprint_quad(x, z, cabinet.width, cabinet.depth, theta), obstacles)) continue;
        return {PlacementOutcome::Kind::Placed, x, cabinet.placement.position.y, z, theta, 0, {}};
    }
    return failure(fill_placeholders(
        translate("Plus de place libre de {} mm à côté de « {} » : déplacez ses voisins ou choisissez une position.",
                  current_language()),
        {format_number(cabinet.width), neighbour->name}));
}

// Fills rows parallel to the x axis, each tried from its lowest candidate x upwards. Rows are
// spaced by the depth, taken as at least 600, plus 1000 mm: a cabinet 560 deep gets rows at z = 0,
// 1600, 3200 and so on.
PlacementOutcome place_on_free_floor(const Project& project, const Cabinet& cabinet) {
    const std::vector<PlanQuad> obstacles = placement_obstacles(project, cabinet);
    const double w = cabinet.width;
    const double d = cabinet.depth;
    const double step = std::max(d, 600.0) + 1000;
    const double y = cabinet.placement.position.y;
    for (int row = 0; row < 200; ++row) {
        const double z0 = row * step;
        std::vector<double> xs{0};
        for (const PlanQuad& o : obstacles) {
            const PlanExtent b = quad_bounds(o);
            // Only obstacles reaching into this row by more than 0.5 mm matter; the right edge of
            // each is a place where the cabinet could start flush.
            if (z0 + d - 0.5 > b.min_z && b.max_z > z0 + 0.5) xs.push_back(b.max_x);
        }
        std::sort(xs.begin(), xs.end());
        for (const double x : xs) {
            // The candidates are sorted, so once one passes 6000 mm the rest do too and the next
            // row begins. Row starts at 0 are exempt, otherwise a cabinet wider than 6000 could
            // never be tried.
            if (x > 0 && x + w > 6000) break;
            const PlanQuad rect{PlanPoint{x, z0}, {x + w, z0}, {x + w, z0 + d}, {x, z0 + d}};
            if (!overlaps_any(rect, obstacles)) return {PlacementOutcome::Kind::Placed, x, y, z0, 0, 0, {}};
        }
    }
    // Past 200 full rows the position is simply the start of the next one, so this search has no
    // failure result.
    return {PlacementOutcome::Kind::Placed, 0, y, 200 * step, 0, 0, {}};
}

}  // namespace placement_meubles_detail

// The rotation that turns a cabinet's front along the wall's normal, from 0 up to 360: a normal of
// (0, 1) gives 0, (1, 0) gives 90 and (-1, 0) gives 270. A tiny negative angle would end up just
// under 360 and is brought back to 0. Rounding to six decimals hides trigonometric noise, and
// adding 0.0 turns a negative zero into a plain one.
double wall_facing_rotation(PlanPoint normal) {
    double a = std::atan2(normal.x, normal.z) * 57.29577951308232;
    if (a < 0) a += 360;
    if (std::fabs(a - 360) < 1e-6) return 0;
    return std::round(a * 1000000) / 1000000 + 0.0;
}

// Footprints of everything that shares the height range from bottom to top. The cabinet being
// placed is skipped by its id, since its present position must not block its new one.
std::vector<PlanQuad> items_in_band(const Project& project, std::uint32_t skip_cabinet, double bottom, double top) {
    std::vector<PlanQuad> quads;
    for (const Cabinet& c : project.cabinets) {
        if (c.id == skip_cabinet ||
            !placement_meubles_detail::bands_overlap(bottom, top, c.placement.position.y, c.height))
            continue;
        quads.push_back(footprint_quad(c.placement.position.x, c.placement.position.z, c.width, c.depth,
                                       c.placement.rotation_y_deg));
    }
    for (const Appliance& a : project.appliances) {
        if (placement_meubles_detail::sits_in_cabinets(a.kind) ||
            !placement_meubles_detail::bands_overlap(bottom, top, a.position.y, a.height))
            continue;
        quads.push_back(footprint_quad(a.position.x, a.position.z, a.width, a.depth, a.rotation_y_deg));
    }
    if (project.room) {
        // The room's fixed obstacles are filtered by the same height range, inside the called
        // function.
        const std::vector<PlanQuad> fixed = obstacle_footprints(*project.room, bottom, top);
        quads.insert(quads.end(), fixed.begin(), fixed.end());
    }
    return quads;
}

// Adds to the items in the height range a rectangle in front of each opening that the cabinet must
// not cover. Without a room there are no openings and the items are all.
std::vector<PlanQuad> placement_obstacles(const Project& project, const Cabinet& cabinet) {
    const double bottom = cabinet.placement.position.y;
    const double top = bottom + cabinet.height;
    std::vector<PlanQuad> quads = items_in_band(project, cabinet.id, bottom, top);
    if (!project.room) return quads;
    const Room& room = *project.room;
    for (const Opening& o : room.openings) {
        const double length = wall_length(room, o.wall);
        const double w = length < o.width ? length : o.width;
        // The opening is cut to the wall's length and slid back onto it: on a wall of 3000, a
        // width of 900 at offset 2500 becomes the span from 2100 to 3000.
        const double s = std::min(std::max(o.offset, 0.0), std::max(length - w, 0.0));
        const double e = s + w;
        double depth = 0;
        if (o.kind == OpeningKind::Window) {
            // A window only blocks what rises across it: a base unit 870 high passes under a sill
            // at 900, while a tall unit does not. The zone is just 60 mm deep, enough to stop a
            // cabinet standing against the wall.
            if (!(top > o.sill + 0.5 && bottom < o.sill + o.height - 0.5)) continue;
            depth = 60;
        } else {
            // Units hung above the top of a door or passage are free to stay there.
            if (!(bottom < o.height)) continue;
            // A door opening inwards needs its leaf's swing, so one 830 wide clears 830 mm; the
            // others, and narrower doors, clear 600.
            depth = o.kind == OpeningKind::Door && o.swing_in ? std::max(w, 600.0) : 600;
        }
        const WallFrame f = wall_frame(room, o.wall);
        // Converts a distance along the wall and one along its normal into a plan point.
        const auto at = [&](double a, double n) {
            return PlanPoint{f.start.x + a * f.direction.x + n * f.normal.x,
                             f.start.z + a * f.direction.z + n * f.normal.z};
        };
        quads.push_back({at(s, depth), at(e, depth), at(e, 0), at(s, 0)});
    }
    return quads;
}

// Lists the stretches of a wall taken by base units that back on to it, as positions along the
// wall from its start. They come in project order, neither sorted nor merged.
std::vector<std::pair<double, double>> base_spans_on_wall(const Project& project, const Cabinet& cabinet,
                                                          const WallFrame& frame, double wall_rotation) {
    std::vector<std::pair<double, double>> spans;
    for (const Cabinet& c : project.cabinets) {
        if (c.id == cabinet.id ||
            placement_meubles_detail::search_class(c) != placement_meubles_detail::SearchClass::Base)
            continue;
        // Brings the difference into 0 to 360 and then takes the shorter way round, so that
        // rotations of 359.5 and 0 count as 0.5 apart and pass the 1 degree limit.
        double turn = std::fmod(c.placement.rotation_y_deg - wall_rotation, 360.0);
        if (turn < 0) turn += 360;
        if (!(std::min(turn, 360 - turn) < 1)) continue;
        const PlanQuad quad = footprint_quad(c.placement.position.x, c.placement.position.z, c.width, c.depth,
                                             c.placement.rotation_y_deg);
        double nearest = INFINITY;
        double low = INFINITY;
        double high = -INFINITY;
        for (const PlanPoint& p : quad) {
            nearest =
                std::min(nearest, (p.x - frame.start.x) * frame.normal.x + (p.z - frame.start.z) * frame.normal.z);
            low = std::min(low, placement_meubles_detail::along(frame, p));
            high = std::max(high, placement_meubles_detail::along(frame, p));
        }
        // The corner nearest to the wall's line decides; up to 50 mm away the unit still counts as
        // standing against the wall, which allows for a small gap behind it.
        if (std::fabs(nearest) < 50) spans.emplace_back(low, high);
    }
    return spans;
}

// Tries one wall and returns the first free place from its start, or nothing when none fits. The
// first pass accepts only positions tied to base units; the second takes the wall's ends and the
// edges of obstacles.
std::optional<PlacementOutcome> place_along_wall(const Project& project, const Cabinet& cabinet, std::uint16_t wall,
                                                 const std::vector<PlanQuad>& obstacles, bool first_pass) {
    if (!project.room) return std::nullopt;
    const Room& room = *project.room;
    const WallFrame f = wall_frame(room, wall);
    const double length = wall_length(room, wall);
    const double width = cabinet.width;
    if (width > length + 0.5) return std::nullopt;
    const double rotation = wall_facing_rotation(f.normal);
    const double free_length = std::max(length - width, 0.0);
    const placement_meubles_detail::SearchClass kind = placement_meubles_detail::search_class(cabinet);

    std::vector<std::pair<double, double>> spans;
    std::vector<double> candidates;
    if (first_pass) {
        // Base units have no others to line up with, so the aligned pass does not exist for them.
        if (kind == placement_meubles_detail::SearchClass::Base) return std::nullopt;
        spans = base_spans_on_wall(project, cabinet, f, rotation);
        for (const auto& [s, e] : spans) {
            // For a base run from 600 to 1800 and a width of 600, a wall unit starts at 600 or
            // 1200, flush with either end above it; a tall unit starts at 1800 or 0, standing
            // right beside it.
            if (kind == placement_meubles_detail::SearchClass::Wall)
                candidates.insert(candidates.end(), {s, e - width});
            else
                candidates.insert(candidates.end(), {e, s - width});
        }
    } else {
        candidates = {0, free_length};
        // Each obstacle offers a place just after it and one just before it. Obstacles far from
        // this wall add candidates too, which costs little because the checks below decide.
        for (const PlanQuad& q : obstacles) {
            double low = INFINITY;
            double high = -INFINITY;
            for (const PlanPoint& p : q) {
                low = std::min(low, placement_meubles_detail::along(f, p));
                high = std::max(high, placement_meubles_detail::along(f, p));
            }
            candidates.insert(candidates.end(), {high, low - width});
        }
    }
    // Half a millimetre of overshoot is let through here and clamped back onto the wall when the
    // candidate is tried.
    std::erase_if(candidates, [&](double t) { return !(t >= -0.5 && t <= free_length + 0.5); });
    // Sorting makes the place nearest to the wall's start win, and it is what allows near
    // duplicates to be dropped by comparing with the last one kept.
    std::sort(candidates.begin(), candidates.end());
    std::vector<double> kept;
    for (const double t : candidates) {
        if (kept.empty() || !(t - kept.back() < 0.01)) kept.push_back(t);
    }
    for (const double t : kept) {
        const double o = std::min(std::max(t, 0.0), free_length);
        if (first_pass && kind == placement_meubles_detail::SearchClass::Wall) {
            // The wall unit must lie over base units from end to end, gaps of 1 mm bridged.
            double reach = o;
            const double goal = o + width - 1;
            // Moves from one base unit to the next until the far end is reached. With units at 0
            // to 600 and 600 to 1200, a wall unit 600 wide at 300 goes from 300 to 600, then to
            // 1200, past its goal of 899. A step always lands beyond the present reach, so no span
            // serves twice and one round per span is enough.
            for (std::size_t round = 0; round < spans.size(); ++round) {
                const auto span = std::find_if(spans.begin(), spans.end(), [&](const auto& s) {
                    return s.first <= reach + 1 && reach + 1 < s.second;
                });
                if (span == spans.end()) break;
                reach = span->second;
                if (reach >= goal) break;
            }
            if (!(reach >= goal)) continue;
        }
        const PlanPoint p{f.start.x + o * f.direction.x, f.start.z + o * f.direction.z};
        if (footprint_outside_room(room, width, cabinet.depth, p.x, p.z, rotation)) continue;
        if (placement_meubles_detail::overlaps_any(footprint_quad(p.x, p.z, width, cabinet.depth, rotation), obstacles))
            continue;
        return PlacementOutcome{
            PlacementOutcome::Kind::PlacedOnWall, p.x, cabinet.placement.position.y, p.z, rotation, wall, {}};
    }
    return std::nullopt;
}

// Being placed next to a cabinet comes first and works with or without a room. A wall asked for is
// only where the search starts: the other walls follow if it is full.
PlacementOutcome auto_place_cabinet(const Project& project, Cabinet& cabinet, const PlacementMode& mode) {
    PlacementOutcome out;
    if (const auto* next = std::get_if<PlacementMode::NextTo>(&mode.value)) {
        out = placement_meubles_detail::place_next_to(project, cabinet, next->cabinet);
    } else if (!project.room) {
        out = placement_meubles_detail::place_on_free_floor(project, cabinet);
    } else {
        const Room& room = *project.room;
        // Walls are addressed by 16-bit indices, so the count is capped at what these can express.
        const std::size_t count = std::min<std::size_t>(room_wall_count(room), 0x10000);
        std::size_t first = 0;
        if (const auto* along_wall = std::get_if<PlacementMode::AlongWall>(&mode.value)) {
            // A wall number beyond the last one is brought down to the last instead of being
            // refused.
            first = std::min<std::size_t>(along_wall->wall, count - 1);
        } else {
            for (std::size_t i = 1; i < count; ++i) {
                // The strict comparison keeps the lowest index among walls of equal length, so the
                // same room gives the same starting wall.
                if (wall_length(room, static_cast<std::uint16_t>(i)) >
                    wall_length(room, static_cast<std::uint16_t>(first)))
                    first = i;
            }
        }
        // Built once for all walls and both passes, which holds because the cabinet is not moved
        // until the search is over.
        const std::vector<PlanQuad> obstacles = placement_obstacles(project, cabinet);
        const bool raised_or_tall =
            placement_meubles_detail::search_class(cabinet) != placement_meubles_detail::SearchClass::Base;
        std::optional<PlacementOutcome> found;
        // The passes enclose the walls, so a place aligned with base units on any wall is
        // preferred to a plain free place on the starting wall.
        for (const bool first_pass : {true, false}) {
            if (first_pass && !raised_or_tall) continue;
            for (std::size_t k = 0; k < count && !found; ++k) {
                // Goes round the room from the starting wall: with four walls and a start at 2,
                // the order is 2, 3, 0, 1.
                const auto wall = static_cast<std::uint16_t>((first + k) % count);
                found = place_along_wall(project, cabinet, wall, obstacles, first_pass);
            }
            if (found) break;
        }
        out = found ? *found
                    : placement_meubles_detail::failure(fill_placeholders(
                          translate("Plus de place libre de {} mm le long des murs : agrandissez la pièce ou "
                                    "choisissez une position.",
                                    current_language()),
                          {format_number(cabinet.width)}));
    }
    // After a failure the cabinet keeps its former placement. The elevation is not written, since
    // every search returns the cabinet's own.
    if (out.kind != PlacementOutcome::Kind::Failed) {
        cabinet.placement.position.x = out.x;
        cabinet.placement.position.z = out.z;
        cabinet.placement.rotation_y_deg = out.rotation;
    }
    return out;
}

}  // namespace vq
