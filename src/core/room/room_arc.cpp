/*
 * Handles walls that may be curved: it checks and stores a wall's bulge, and derives the room's
 * inner and outer outlines, the wall pieces and the test for items outside the room. A wall
 * without an arc goes through its straight frame, a curved one through its `WallArc`, sampled as
 * points where an outline is needed. Crossings of a new arc are instead solved as circle
 * equations, since sampling could step over a short one. Outer corners come from the neighbouring
 * walls' thicknesses and are shared by the outer outline and the wall pieces, so the two agree at
 * the corners.
 */
#include "room/room_arc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "format/number.h"
#include "room/room_model.h"

namespace vq {

namespace room_arc_detail {

// `across_in` is positive along the wall's normal, towards the room; callers going out through the
// wall's thickness pass it negated.
PlanPoint along_frame(const WallFrame& f, double along, double across_in) {
    return {f.start.x + f.direction.x * along + f.normal.x * across_in,
            f.start.z + f.direction.z * along + f.normal.z * across_in};
}

double cross2(PlanPoint a, PlanPoint b) { return a.x * b.z - a.z * b.x; }

// The angle is measured from the middle of the arc, negative towards its start. For a chord of
// 2000 and a radius of 1000, `along` = 1500 gives sin = 0.5, so 30°. The first clamp keeps
// rounding from pushing `asin` outside its domain, the second keeps the angle on the arc.
double angle_at(const WallArc& arc, double along) {
    const double u = std::clamp((along - arc.chord / 2) / arc.radius, -1.0, 1.0);
    return std::clamp(std::asin(u), -arc.half_angle, arc.half_angle);
}

// The reverse of `angle_at`: it turns the angle back into a distance along the chord, 30° in that
// example giving 1000 + 1000 × 0.5 = 1500.
PlanPoint point_at_angle(const WallArc& arc, double angle, double offset) {
    return arc_point_at(arc, arc.chord / 2 + arc.radius * std::sin(angle), offset);
}

// Q within the quadrilateral (on an edge or inside) and more than 1 mm from each of its edge lines.
bool deep_inside(const PlanQuad& q, PlanPoint p) {
    bool on_edge = false;
    bool inside = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const PlanPoint a = q[i];
        const PlanPoint b = q[(i + 1) % 4];
        const PlanPoint e{b.x - a.x, b.z - a.z};
        const double c = cross2(e, {p.x - a.x, p.z - a.z});
        if (std::fabs(c) < 1e-9 && p.x >= std::min(a.x, b.x) - 1e-9 && p.x <= std::max(a.x, b.x) + 1e-9 &&
            p.z >= std::min(a.z, b.z) - 1e-9 && p.z <= std::max(a.z, b.z) + 1e-9)
            on_edge = true;
        // Even-odd rule: each edge crossed by a ray from the point flips `inside`. Comparing one
        // end strictly and the other not counts a corner only once, and also ensures that a.z and
        // b.z differ before the division.
        if ((a.z > p.z) != (b.z > p.z) && p.x < a.x + (p.z - a.z) * (b.x - a.x) / (b.z - a.z)) inside = !inside;
    }
    if (!on_edge && !inside) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const PlanPoint a = q[i];
        const PlanPoint b = q[(i + 1) % 4];
        const PlanPoint e{b.x - a.x, b.z - a.z};
        // The cross product divided by the edge's length is the distance to its line. The lower
        // limit avoids dividing by zero; an edge without length then gives distance 0, so nothing
        // is deep inside such a quadrilateral.
        const double length = std::max(std::hypot(e.x, e.z), 1e-9);
        if (!(std::fabs(cross2(e, {p.x - a.x, p.z - a.z})) / length > 1)) return false;
    }
    return true;
}

// Stops at 0xFFFF instead of wrapping round, which would turn index 65536 into wall 0.
std::uint16_t wall_number(std::size_t i) { return static_cast<std::uint16_t>(std::min<std::size_t>(i, 0xFFFF)); }

double dot2(PlanPoint a, PlanPoint b) { return a.x * b.x + a.z * b.z; }
PlanPoint minus(PlanPoint a, PlanPoint b) { return {a.x - b.x, a.z - b.z}; }

// Whether a point of the arc's circle lies on the arc: on the side of the
// chord the arc bows to (an arc is at most a half circle).
bool on_arc(const WallArc& arc, PlanPoint p) {
    // A negative bulge bows towards the normal's side, a positive one away from it. The small
    // tolerance keeps the arc's own end points, which lie on the chord, on the arc.
    const double side = arc.bulge < 0 ? 1.0 : -1.0;
    return side * dot2(minus(p, arc.start), arc.normal) > -1e-9;
}

// A wall as the crossing test sees it: its corners and, when curved, its arc.
struct WallShape {
    // The end corners in outline order; for a straight wall the segment between them is the wall.
    PlanPoint from;
    PlanPoint to;
    std::optional<WallArc> arc;
};

// Where the arc's circle meets the wall (its segment, or its own arc): the
// points that lie on both, `shared` (a corner on both) left out. Solved
// rather than sampled, so that an arc leaving the room for a millimetre
// next to a corner is found. The second meeting point of two curves through
// the shared corner is worked out from that corner, which keeps it exact
// however flat the arc.
bool arc_meets_wall(const WallArc& arc, const WallShape& other, std::optional<PlanPoint> shared) {
    constexpr double apart = 1e-6;
    // A meeting point counts only if it lies on both walls and is not the shared corner, give or
    // take 1e-6 mm.
    const auto counts = [&](PlanPoint p, bool on_other) {
        if (!on_arc(arc, p) || !on_other) return false;
        return !shared || std::hypot(p.x - shared->x, p.z - shared->z) > apart;
    };
    if (!other.arc) {
        const PlanPoint edge = minus(other.to, other.from);
        const double length = std::hypot(edge.x, edge.z);
        if (!(length > 0)) return false;
        const PlanPoint u{edge.x / length, edge.z / length};
        const auto on_segment = [&](double t) { return t >= -apart && t <= length + apart; };
        const auto at = [&](double t) { return PlanPoint{other.from.x + u.x * t, other.from.z + u.z * t}; };
        if (shared) {
            // From the shared corner q, the line meets the circle again at t = −2 (q − c)·u.
            const bool from_start = std::hypot(shared->x - other.from.x, shared->z - other.from.z) <=
                                    std::hypot(shared->x - other.to.x, shared->z - other.to.z);
            const double t0 = from_start ? 0.0 : length;
            // With the circle centred at (0,0), q = (3,4) and u = (−1,0), t = −2 × (−3) = 6 leads
            // to (−3,4), also on the circle. If the line is tangent at q, t stays at t0 and
            // `counts` drops the point.
            const double t = t0 - 2 * dot2(minus(at(t0), arc.centre), u);
            return counts(at(t), on_segment(t));
        }
        const PlanPoint f = minus(other.from, arc.centre);
        const double b = dot2(f, u);
        // Putting the line into the circle's equation gives t² + 2bt + (f·f − r²) = 0; this is a
        // quarter of its discriminant. A negative value means the line misses the circle.
        const double disc = b * b - (dot2(f, f) - arc.radius * arc.radius);
        if (!(disc >= 0)) return false;
        for (const double t : {-b - std::sqrt(disc), -b + std::sqrt(disc)}) {
            if (counts(at(t), on_segment(t))) return true;
        }
        return false;
    }
    const WallArc& a2 = *other.arc;
    const PlanPoint d = minus(a2.centre, arc.centre);
    const double distance = std::hypot(d.x, d.z);
    if (!(distance > 1e-9)) return false;  // one circle: the arcs only touch at their corners
    const PlanPoint e{d.x / distance, d.z / distance};
    if (shared) {
        // The second meeting point is the shared corner mirrored in the line of the centres.
        const double along = dot2(minus(*shared, arc.centre), e);
        const PlanPoint foot{arc.centre.x + e.x * along, arc.centre.z + e.z * along};
        const PlanPoint p{2 * foot.x - shared->x, 2 * foot.z - shared->z};
        return counts(p, on_arc(a2, p));
    }
    // Distance from this arc's centre, along the line of centres, to the line through both meeting
    // points. Radii 5 and 5 at distance 6 give 36 / 12 = 3, then h² = 25 − 9 = 16 and the points
    // lie 4 to either side.
    const double along = (distance * distance + arc.radius * arc.radius - a2.radius * a2.radius) / (2 * distance);
    const double h2 = arc.radius * arc.radius - along * along;
    // Negative when the circles lie apart or one lies inside the other: they do not meet.
    if (!(h2 >= 0)) return false;
    const double h = std::sqrt(h2);
    const PlanPoint foot{arc.centre.x + e.x * along, arc.centre.z + e.z * along};
    for (const double sign : {-1.0, 1.0}) {
        const PlanPoint p{foot.x - e.z * h * sign, foot.z + e.x * h * sign};
        if (counts(p, on_arc(a2, p))) return true;
    }
    return false;
}

// Whether the curved wall crosses or touches another wall anywhere but at
// the corners they share, the walls on either side of it included.
bool arc_crosses_walls(const Room& room, std::uint16_t wall) {
    const std::optional<WallArc> arc = wall_arc(room, wall);
    if (!arc) return false;
    const std::vector<PlanPoint> corners = room_outline_points(room);
    const std::size_t n = corners.size();
    const std::size_t i = wall % n;
    // Wall numbers are 16 bits wide, so the loop ends at 0xFFFF.
    for (std::size_t j = 0; j < n && j <= 0xFFFF; ++j) {
        if (j == i) continue;
        const WallShape other{corners[j], corners[(j + 1) % n], wall_arc(room, wall_number(j))};
        // Two walls in a row share a corner: the end of the one is the start of the next.
        std::optional<PlanPoint> shared;
        // Walls that are not neighbours keep `shared` empty, so for them any contact at all counts
        // as a crossing.
        if ((i + 1) % n == j) shared = corners[j];
        if ((j + 1) % n == i) shared = corners[i];
        if (arc_meets_wall(*arc, other, shared)) return true;
    }
    return false;
}

}  // namespace room_arc_detail

// Checks everything before it writes: on an error the room is left as it was.
Result<void> set_wall_bulge(Room& room, std::uint16_t wall, double bulge) {
    if (wall >= room_wall_count(room))
        return std::unexpected(Error{"Le mur {} n'existe pas.", {std::to_string(wall + 1)}});
    const double length = wall_length(room, wall);
    // Half the chord is the half circle, the deepest bulge an arc may have: a wall of 3000 mm
    // takes up to 1500 mm either way. The 1e-6 forgives rounding.
    if (!std::isfinite(bulge) || std::fabs(bulge) > length / 2 + 1e-6) {
        return std::unexpected(Error{
            "Flèche de {} mm sur le {} : au plus {} mm (demi-cercle sur une corde de {} mm). Réduisez la flèche ou "
            "allongez le mur.",
            {format_number(std::round(bulge)), wall_name_in_text(room.outline.size(), wall),
             format_number(std::floor(length / 2)), format_number(std::round(length))}});
    }
    // Less than half a millimetre is stored as 0, which makes the wall straight.
    const double stored = std::fabs(bulge) < 0.5 ? 0 : bulge;
    // An arc that crosses another wall is refused like a straight wall that
    // does; straightening a wall is always allowed.
    if (stored != 0) {
        // Tried on a copy, since both tests need a room that already has the new bulge.
        Room curved = room;
        if (curved.wall_specs.size() <= wall) curved.wall_specs.resize(wall + 1u);
        curved.wall_specs[wall].bulge = stored;
        // The sampled outline is tested first; the solved test then catches crossings too short
        // for the samples to show.
        if (!polygon_is_simple(inner_outline(curved)) || room_arc_detail::arc_crosses_walls(curved, wall))
            return std::unexpected(Error{"Les murs se croisent : corrigez le tracé.", {}});
    }
    // The specs may be fewer than the walls, so the list grows just far enough to hold this one.
    if (room.wall_specs.size() <= wall) room.wall_specs.resize(wall + 1u);
    room.wall_specs[wall].bulge = stored;
    return {};
}

// Brings bulges back within half the wall's length, for instance once a wall has become shorter.
// Only the size is limited here; crossings are tested in `set_wall_bulge`.
void limit_wall_bulges(Room& room) {
    const std::size_t count = std::min(room.wall_specs.size(), room_wall_count(room));
    for (std::size_t i = 0; i < count; ++i) {
        double& bulge = room.wall_specs[i].bulge;
        const double half = std::floor(wall_length(room, static_cast<std::uint16_t>(i)) / 2);
        if (!std::isfinite(bulge) || std::fabs(bulge) <= half) continue;
        // The sign is kept, so the wall goes on bowing the same way: −800 on a wall of 1001 mm
        // becomes −500. A wall under 2 mm has a rounded half of 0 and goes straight.
        bulge = half < 0.5 ? 0.0 : std::copysign(half, bulge);
    }
}

bool has_curved_walls(const Room& room) {
    const std::size_t n = room_wall_count(room);
    for (std::size_t i = 0; i < n && i <= 0xFFFF; ++i) {
        if (wall_arc(room, room_arc_detail::wall_number(i))) return true;
    }
    return false;
}

// Angles from `a` to `b`, both included, in equal steps of at most 4° until the limit of 256 steps
// is reached. A span of 30° gives ceil(7.5) = 8 steps of 3.75° and 9 angles. Equal ends still give
// two angles, so callers can always form a piece.
std::vector<double> arc_angles(const WallArc& arc, double a, double b) {
    const double from = room_arc_detail::angle_at(arc, a);
    const double to = room_arc_detail::angle_at(arc, b);
    const double span = to - from;
    const double wanted = std::ceil(std::fabs(span) / (4.0 * std::numbers::pi / 180.0));
    // Checked for finiteness first, as casting NaN to an integer is undefined.
    const int steps = std::isfinite(wanted) ? static_cast<int>(std::clamp(wanted, 1.0, 256.0)) : 1;
    std::vector<double> angles;
    angles.reserve(static_cast<std::size_t>(steps) + 1);
    for (int k = 0; k < steps; ++k) angles.push_back(from + span * k / steps);
    // The last angle is added as it is, not computed from the step, so rounding cannot move the
    // end.
    angles.push_back(to);
    return angles;
}

PlanPoint wall_point(const Room& room, std::uint16_t wall, double along, double outward) {
    if (const std::optional<WallArc> arc = wall_arc(room, wall)) return arc_point_at(*arc, along, outward);
    // The frame counts inward and this function outward, hence the sign.
    return room_arc_detail::along_frame(wall_frame(room, wall), along, -outward);
}

// How far the wall's outer face runs past its inner corner, found by crossing the outer lines of
// the two walls that meet there. At a right-angled corner between walls 100 mm thick the result is
// 100; where the room's corner points inward it is negative. Curved walls are taken by their
// frames, that is by their chords.
double wall_corner_extension(const Room& room, std::uint16_t wall, bool at_end) {
    const std::size_t n = room_wall_count(room);
    const std::size_t i = wall % n;
    // `a` is the wall arriving at the corner and `b` the one leaving it, whichever of them was
    // asked for.
    const std::size_t a = at_end ? i : (i + n - 1) % n;
    const std::size_t b = at_end ? (i + 1) % n : i;
    const auto wa = room_arc_detail::wall_number(a);
    const auto wb = room_arc_detail::wall_number(b);
    const WallFrame fa = wall_frame(room, wa);
    const WallFrame fb = wall_frame(room, wb);
    const double ta = wall_thickness_at(room, wa);
    const double tb = wall_thickness_at(room, wb);
    const double denominator = room_arc_detail::cross2(fa.direction, fb.direction);
    // Walls in one line or folded back have no single crossing point, so nothing is added.
    if (!(std::fabs(denominator) >= 1e-6)) return 0;
    const PlanPoint pa = room_arc_detail::along_frame(fa, 0, -ta);
    const PlanPoint pb = room_arc_detail::along_frame(fb, 0, -tb);
    const double s = room_arc_detail::cross2({pb.x - pa.x, pb.z - pa.z}, fb.direction) / denominator;
    const PlanPoint x{pa.x + fa.direction.x * s, pa.z + fa.direction.z * s};
    const double extension =
        at_end ? fa.direction.x * (x.x - fa.start.x) + fa.direction.z * (x.z - fa.start.z) - wall_length(room, wa)
               : -(fb.direction.x * (x.x - fb.start.x) + fb.direction.z * (x.z - fb.start.z));
    // At a very sharp corner the outer lines meet far away; the result is held to four times the
    // thicker wall, 800 mm for walls of 100 and 200.
    const double limit = 4 * std::max(ta, tb);
    return std::clamp(extension, -limit, limit);
}

std::vector<PlanPoint> outer_corners(const Room& room) {
    const std::size_t n = room_wall_count(room);
    std::vector<PlanPoint> corners;
    corners.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto w = room_arc_detail::wall_number(i);
        // Corner i belongs to the start of wall i. The extension reaches back before that start,
        // so it is negative along the wall.
        corners.push_back(room_arc_detail::along_frame(wall_frame(room, w), -wall_corner_extension(room, w, false),
                                                       -wall_thickness_at(room, w)));
    }
    return corners;
}

std::vector<PlanPoint> outer_outline(const Room& room) {
    std::vector<PlanPoint> corners = outer_corners(room);
    if (!has_curved_walls(room)) return corners;
    std::vector<PlanPoint> outline;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        outline.push_back(corners[i]);
        const auto w = room_arc_detail::wall_number(i);
        const std::optional<WallArc> arc = wall_arc(room, w);
        if (!arc) continue;
        const std::vector<PlanPoint> points = arc_points(*arc, arc->chord, wall_thickness_at(room, w));
        // The arc's own end points are dropped because the crossed corners stand in for them;
        // keeping them would add a small kink at each corner.
        outline.insert(outline.end(), points.begin() + 1, points.end() - 1);
    }
    return outline;
}

std::vector<PlanPoint> inner_outline(const Room& room) {
    std::vector<PlanPoint> corners = room_outline_points(room);
    if (!has_curved_walls(room)) return corners;
    std::vector<PlanPoint> outline;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const std::optional<WallArc> arc = wall_arc(room, room_arc_detail::wall_number(i));
        if (!arc) {
            outline.push_back(corners[i]);
            continue;
        }
        const std::vector<PlanPoint> points = arc_points(*arc, arc->chord, 0);
        // The first point is the wall's own corner. The last is left out because the next wall
        // begins with it, and a doubled point would make an edge without length.
        outline.insert(outline.end(), points.begin(), points.end() - 1);
    }
    return outline;
}

// Cuts the stretch from `from` to `to` into quadrilaterals, each listed as two inner points and
// then two outer ones going back. A straight wall gives one, a curved wall one per step of
// `arc_angles`.
std::vector<PlanQuad> wall_piece_quads(const Room& room, std::uint16_t wall, double from, double to) {
    const double t = wall_thickness_at(room, wall);
    const std::optional<WallArc> arc = wall_arc(room, wall);
    if (!arc) {
        const WallFrame f = wall_frame(room, wall);
        return {{room_arc_detail::along_frame(f, from, 0), room_arc_detail::along_frame(f, to, 0),
                 room_arc_detail::along_frame(f, to, -t), room_arc_detail::along_frame(f, from, -t)}};
    }
    const std::vector<double> angles = arc_angles(*arc, from, to);
    std::vector<PlanPoint> inner;
    std::vector<PlanPoint> outer;
    // Inner and outer points come from the same angles, so point k of one list faces point k of
    // the other.
    for (const double angle : angles) {
        inner.push_back(room_arc_detail::point_at_angle(*arc, angle, 0));
        outer.push_back(room_arc_detail::point_at_angle(*arc, angle, t));
    }
    const double length = wall_length(room, wall);
    // A piece that reaches an end of the wall is fitted to the exact room corner and the shared
    // outer corner, so that it closes against the neighbouring wall. Pieces ending elsewhere keep
    // their cut across the arc.
    if (from <= 1e-6 || to >= length - 1e-6) {
        const std::vector<PlanPoint> corners = outer_corners(room);
        const std::size_t i = wall % corners.size();
        if (from <= 1e-6) {
            inner.front() = arc->start;
            outer.front() = corners[i];
        }
        if (to >= length - 1e-6) {
            inner.back() = {arc->start.x + arc->direction.x * arc->chord, arc->start.z + arc->direction.z * arc->chord};
            outer.back() = corners[(i + 1) % corners.size()];
        }
    }
    std::vector<PlanQuad> quads;
    for (std::size_t k = 0; k + 1 < inner.size(); ++k)
        quads.push_back({inner[k], inner[k + 1], outer[k + 1], outer[k]});
    return quads;
}

bool footprint_outside_room(const Room& room, double w, double d, double x, double z, double rotation_deg) {
    const PlanQuad quad = footprint_quad(x, z, w, d, rotation_deg);
    // The footprint's own corners come first, as they settle most plain cases cheaply.
    for (const PlanPoint& c : quad) {
        if (!point_in_room(room, c.x, c.z, 0.5)) return true;
    }
    const std::vector<PlanPoint> corners = room_outline_points(room);
    for (std::size_t i = 0; i < corners.size() && i <= 0xFFFF; ++i) {
        const std::optional<WallArc> arc = wall_arc(room, room_arc_detail::wall_number(i));
        if (!arc) continue;
        // All four corners can be in the room while a wall bowing inward pushes into the footprint
        // between them, so the arc's points are tested as well. Its two end points are room
        // corners and are left to the last loop.
        const std::vector<PlanPoint> points = arc_points(*arc, arc->chord, 0);
        for (std::size_t k = 1; k + 1 < points.size(); ++k) {
            if (room_arc_detail::deep_inside(quad, points[k])) return true;
        }
    }
    for (const PlanPoint& c : corners) {
        // Catches a room corner that juts into the item. The 1 mm margin of `deep_inside` lets an
        // item stand flush against such a corner.
        if (room_arc_detail::deep_inside(quad, c)) return true;
    }
    return false;
}

}  // namespace vq
