/*
 * Turns a wall's index into plan geometry: its frame, its arc when curved, and the points, heights
 * and names derived from them. A wall runs from its corner to the next one, on the room's outline
 * or, with fewer than three outline points, on its width by depth rectangle. Positions along a
 * wall are measured on the straight chord even when the wall is curved, which lets frames and arcs
 * be combined. A positive bulge lies against the wall's normal, a negative one along it. Results
 * are computed afresh from the room at each call, so no call order is needed.
 */
#include "finishing/walls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "format/language.h"
#include "geom/poly.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace {

std::string wall_text(std::string_view text) { return std::string(translate(text, current_language())); }

struct WallCorners {
    PlanPoint first;
    PlanPoint second;
};

// Indices wrap round: with four corners, wall 3 closes from corner 3 back to corner 0, and wall 5
// reads as wall 1. The span must not be empty, which room_corners ensures by giving at least three
// corners.
WallCorners wall_corners(std::span<const PlanPoint> corners, std::size_t wall) {
    const std::size_t count = corners.size();
    return {corners[wall % count], corners[(wall % count + 1) % count]};
}

// The room's corners without copying its outline, so that a walk over
// every wall stays in proportion to the outline's size: the outline, or the
// four corners of its rectangle, written into `rectangle`.
std::span<const PlanPoint> room_corners(const Room& room, std::array<PlanPoint, 4>& rectangle) {
    // The span returned views either the room or the caller's array, so both must outlive it.
    if (room.outline.size() >= 3) return room.outline;
    rectangle = {PlanPoint{0, 0}, PlanPoint{room.width, 0}, PlanPoint{room.width, room.depth},
                 PlanPoint{0, room.depth}};
    return rectangle;
}

WallCorners room_wall_corners(const Room& room, std::size_t wall) {
    std::array<PlanPoint, 4> rectangle;
    return wall_corners(room_corners(room, rectangle), wall);
}

double bulge_sign(double v) { return v < 0 ? -1.0 : 1.0; }

}  // namespace

std::vector<PlanPoint> room_outline_points(const Room& room) {
    std::array<PlanPoint, 4> rectangle;
    const std::span<const PlanPoint> corners = room_corners(room, rectangle);
    return {corners.begin(), corners.end()};
}

WallFrame wall_frame(const Room& room, std::uint16_t wall) {
    const WallCorners ends = room_wall_corners(room, wall);
    const double dx = ends.second.x - ends.first.x;
    const double dz = ends.second.z - ends.first.z;
    // The floor avoids dividing by zero; a wall of no length gets a zero direction and normal.
    const double length = std::max(std::hypot(dx, dz), 1e-9);
    // The normal is the direction turned a quarter turn. Wall 0 of the rectangle runs along +x and
    // gets (0, 1), pointing into the room; an outline listed the other way round gets normals
    // pointing out.
    return {ends.first, {dx / length, dz / length}, {-dz / length, dx / length}};
}

double wall_length(const Room& room, std::uint16_t wall) {
    const WallCorners ends = room_wall_corners(room, wall);
    return std::hypot(ends.second.x - ends.first.x, ends.second.z - ends.first.z);
}

double roof_slope_tangent(const RoofSlope& slope) {
    // The clamp keeps the tangent positive and finite, since it grows without bound towards 90°.
    return std::tan(std::clamp(slope.angle_deg, 1.0, 85.0) * std::numbers::pi / 180.0);
}

double roof_slope_height_at(const Room& room, const RoofSlope& slope, double x, double z) {
    const WallFrame f = wall_frame(room, slope.wall);
    const double distance = f.normal.x * (x - f.start.x) + f.normal.z * (z - f.start.z);
    // Points behind the wall count as distance 0 and get the knee height. At 45° with a knee of
    // 1000, a point 500 inside gets 1500, or 1400 if that is the ridge.
    double h = slope.knee + roof_slope_tangent(slope) * std::max(distance, 0.0);
    if (slope.ridge) h = std::min(h, *slope.ridge);
    return h;
}

namespace {

// The arc of a wall over corners already taken from the room, so that a walk
// over every wall copies the outline once.
std::optional<WallArc> wall_arc_over(const Room& room, std::span<const PlanPoint> corners, std::uint16_t wall) {
    double bulge = 0;
    if (wall < room.wall_specs.size() && std::isfinite(room.wall_specs[wall].bulge)) bulge = room.wall_specs[wall].bulge;
    if (std::fabs(bulge) < 0.5) return std::nullopt;
    // Unlike wall_corners, an arc does not wrap: an index past the last corner has none.
    if (wall >= corners.size()) return std::nullopt;
    const WallCorners ends = wall_corners(corners, wall);
    const double dx = ends.second.x - ends.first.x;
    const double dz = ends.second.z - ends.first.z;
    const double chord = std::hypot(dx, dz);
    if (!(chord >= 1)) return std::nullopt;
    // At half the chord the arc is a semicircle, the deepest bulge allowed. This keeps the radius
    // at least |s|, so the shift of the centre below is never negative before its sign is applied.
    const double s = std::clamp(bulge, -chord / 2, chord / 2);
    // Radius from chord and bulge: chord 2000 and bulge 200 give (40000 + 1000000) / 400 = 2600.
    // The centre then lies 2400 from the chord's middle, on the side away from the bulge.
    const double radius = (s * s + chord * chord / 4) / (2 * std::fabs(s));
    const PlanPoint middle{ends.first.x / 2 + ends.second.x / 2, ends.first.z / 2 + ends.second.z / 2};
    WallArc arc;
    arc.start = ends.first;
    arc.direction = {dx / chord, dz / chord};
    arc.normal = {-dz / chord, dx / chord};
    const double shift = (radius - std::fabs(s)) * bulge_sign(s);
    arc.centre = {middle.x + arc.normal.x * shift, middle.z + arc.normal.z * shift};
    arc.chord = chord;
    arc.bulge = s;
    arc.radius = radius;
    // Rounding can lift the ratio just over 1 for a semicircle, where asin would give NaN.
    arc.half_angle = std::asin(std::min(chord / (2 * radius), 1.0));
    return arc;
}

}  // namespace

std::optional<WallArc> wall_arc(const Room& room, std::uint16_t wall) {
    if (!(wall < room.wall_specs.size() && std::fabs(room.wall_specs[wall].bulge) >= 0.5)) return std::nullopt;
    std::array<PlanPoint, 4> rectangle;
    return wall_arc_over(room, room_corners(room, rectangle), wall);
}

namespace {

// The arc's point at angle `alpha` from its apex, moved radially by `offset`.
PlanPoint arc_point_at_angle(const WallArc& arc, double alpha, double offset) {
    const double sign = bulge_sign(arc.bulge);
    // Height of the point over the chord: |bulge| at the apex, falling to 0 at either half angle.
    const double h = arc.radius * std::cos(alpha) - (arc.radius - std::fabs(arc.bulge));
    const double a = arc.chord / 2 + arc.radius * std::sin(alpha);
    const PlanPoint p{arc.start.x + arc.direction.x * a - arc.normal.x * sign * h,
                      arc.start.z + arc.direction.z * a - arc.normal.z * sign * h};
    // The sign makes a positive offset move against the wall's normal for both bulge directions:
    // away from the centre when the bulge is positive, towards it when negative.
    const double k = offset * sign / arc.radius;
    return {p.x + (p.x - arc.centre.x) * k, p.z + (p.z - arc.centre.z) * k};
}

// Takes a position on the chord, not a length of arc. Positions before 0 or past the chord give
// the arc's ends.
double arc_angle_at(const WallArc& arc, double along) {
    const double u = std::clamp((along - arc.chord / 2) / arc.radius, -1.0, 1.0);
    return std::clamp(std::asin(u), -arc.half_angle, arc.half_angle);
}

}  // namespace

PlanPoint arc_point_at(const WallArc& arc, double along, double offset) {
    return arc_point_at_angle(arc, arc_angle_at(arc, along), offset);
}

std::vector<PlanPoint> arc_points(const WallArc& arc, double along_to, double offset) {
    const double from = arc_angle_at(arc, 0);
    const double to = arc_angle_at(arc, along_to);
    const double span = to - from;
    const double step_limit = 4.0 * std::numbers::pi / 180.0;
    const double wanted = std::ceil(std::fabs(span) / step_limit);
    // Steps span at most 4° until the cap of 256: an arc of 45.2° takes 12 steps and 13 points. A
    // non-finite count falls back to one step, as casting it would be undefined.
    const int steps = std::isfinite(wanted) ? static_cast<int>(std::clamp(wanted, 1.0, 256.0)) : 1;
    std::vector<PlanPoint> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double angle = i == steps ? to : from + span * i / steps;
        points.push_back(arc_point_at_angle(arc, angle, offset));
    }
    return points;
}

double distance_along_wall(const Room& room, std::uint16_t wall, double x, double z) {
    const WallFrame frame = wall_frame(room, wall);
    return (x - frame.start.x) * frame.direction.x + (z - frame.start.z) * frame.direction.z;
}

// Tests curved walls first, then the polygon of the chords, then closeness to the straight walls.
// A point within tolerance of a boundary counts as inside.
bool point_in_room(const Room& room, double x, double z, double tolerance) {
    std::array<PlanPoint, 4> rectangle;
    const std::span<const PlanPoint> corners = room_corners(room, rectangle);
    const std::size_t count = corners.size();
    std::vector<bool> curved(count, false);
    bool cut_away = false;
    // Wall indices are 16-bit; going further would wrap the cast and test the first walls again.
    for (std::size_t i = 0; i < count && i <= 0xFFFF; ++i) {
        const std::optional<WallArc> arc = wall_arc_over(room, corners, static_cast<std::uint16_t>(i));
        if (!arc) continue;
        curved[i] = true;
        const double vx = x - arc->start.x;
        const double vz = z - arc->start.z;
        const double t = arc->direction.x * vx + arc->direction.z * vz;
        const double n = arc->normal.x * vx + arc->normal.z * vz;
        if (!(t > 0 && t < arc->chord)) continue;
        const double from_middle = t - arc->chord / 2;
        // The arc's height over the chord at this position. With chord 2000 and bulge 200 it is
        // 200 in the middle (200 − 2600 + 2600) and 0 at the ends (200 − 2600 + 2400).
        double h = std::fabs(arc->bulge) - arc->radius +
                   std::sqrt(std::max(arc->radius * arc->radius - from_middle * from_middle, 0.0));
        h = std::max(h, 0.0);
        if (arc->bulge > 0) {
            if (n < 0 && -n <= h + tolerance) return true;
        } else {
            if (std::fabs(std::hypot(x - arc->centre.x, z - arc->centre.z) - arc->radius) <= tolerance) return true;
            // Only flagged, not returned, because a later curved wall may still accept the point.
            if (n > -tolerance && n < h) cut_away = true;
        }
    }
    // This must come before the polygon test, since the polygon follows the chords and would take
    // in the area an inward bulge removes.
    if (cut_away) return false;
    std::vector<Point2> polygon;
    polygon.reserve(count);
    for (const PlanPoint& c : corners) polygon.push_back({c.x, c.z});
    if (point_in_polygon(polygon, x, z)) return true;
    for (std::size_t i = 0; i < count && i <= 0xFFFF; ++i) {
        if (curved[i]) continue;
        const WallCorners ends = wall_corners(corners, i);
        const double dx = ends.second.x - ends.first.x;
        const double dz = ends.second.z - ends.first.z;
        const double length = std::hypot(dx, dz);
        const double vx = x - ends.first.x;
        const double vz = z - ends.first.z;
        // A zero-length wall has no direction: only points near its corner lie on it.
        if (length < 1e-9) {
            if (std::hypot(vx, vz) <= tolerance) return true;
            continue;
        }
        const double along = (dx * vx + dz * vz) / length;
        const double across = (-dz * vx + dx * vz) / length;
        if (along >= -tolerance && along <= length + tolerance && std::fabs(across) <= tolerance) return true;
    }
    return false;
}

ObstacleClamp clamp_obstacle(const Obstacle& obstacle, const Room& room) {
    const double length = wall_length(room, obstacle.wall);
    const double h = room.height;
    ObstacleClamp c;
    // The order matters: the offset's limit uses the clamped width, and the height's limit the
    // clamped elevation. On a wall of 3000, width 1000 and offset 2500 give offset 2000. Width and
    // height stay at least 10 even where the wall or room is smaller.
    c.width = std::min(std::max(obstacle.width, 10.0), std::max(length, 10.0));
    c.offset = std::min(std::max(obstacle.offset, 0.0), std::max(length - c.width, 0.0));
    c.elevation = std::min(std::max(obstacle.elevation, 0.0), std::max(h - 10, 0.0));
    c.height = std::min(std::max(obstacle.height, 10.0), std::max(h - c.elevation, 10.0));
    return c;
}

std::optional<std::vector<PlanPoint>> room_door_swing(const Room& room, std::size_t index) {
    if (index >= room.openings.size()) return std::nullopt;
    const Opening& door = room.openings[index];
    if (door.kind != OpeningKind::Door || !door.swing_in) return std::nullopt;
    const double length = wall_length(room, door.wall);
    const double w = std::min(door.width, length);
    const double o = std::min(std::max(door.offset, 0.0), std::max(length - w, 0.0));
    // Hinge and free end are chord positions: offset 500 and width 800 with a right hinge give
    // 1300 and 500.
    const double hinge = door.hinge_right ? o + w : o;
    const double free_end = door.hinge_right ? o : o + w;
    const WallFrame frame = wall_frame(room, door.wall);
    const PlanPoint on_chord{frame.start.x + frame.direction.x * hinge, frame.start.z + frame.direction.z * hinge};
    PlanPoint hinge_point = on_chord;
    if (const std::optional<WallArc> arc = wall_arc(room, door.wall)) hinge_point = arc_point_at(*arc, hinge, 0);
    // On a curved wall the whole swing is moved by the hinge's distance from chord to arc; the
    // leaf still turns relative to the chord's direction.
    const PlanPoint shift{hinge_point.x - on_chord.x, hinge_point.z - on_chord.z};
    std::vector<PlanPoint> points{hinge_point};
    // The hinge point is followed by 13 points of a quarter circle, from the closed leaf along the
    // wall to the leaf standing square to it on the normal's side.
    for (int i = 0; i <= 12; ++i) {
        const double alpha = (std::numbers::pi / 2) / 12 * i;
        const double a = hinge + std::cos(alpha) * (free_end - hinge);
        const double n = std::sin(alpha) * w;
        points.push_back({frame.start.x + frame.direction.x * a + frame.normal.x * n + shift.x,
                          frame.start.z + frame.direction.z * a + frame.normal.z * n + shift.z});
    }
    return points;
}

std::string cardinal_name(std::uint16_t wall) {
    static constexpr std::string_view names[] = {"Nord", "Est", "Sud", "Ouest"};
    // The first four walls get these names whatever the outline; later ones are numbered from 1,
    // so wall 4 is "M5".
    if (wall < 4) return wall_text(names[wall]);
    std::string name = "M";
    name += std::to_string(wall + 1);
    return name;
}

std::string wall_name_in_text(std::size_t outline_points, std::uint16_t wall) {
    static constexpr std::string_view names[] = {"mur nord", "mur est", "mur sud", "mur ouest"};
    // Here the names apply only to the plain rectangle: with three or more outline points, wall 0
    // is already numbered M1.
    if (outline_points < 3 && wall < 4) return wall_text(names[wall]);
    return fill_placeholders(translate("mur M{}", current_language()), {std::to_string(wall + 1)});
}

}  // namespace vq
