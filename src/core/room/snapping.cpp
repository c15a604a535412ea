/*
 * Works out where a dragged rectangular footprint comes to rest in plan. `snap_footprint` chains
 * the stages: the pull to the walls, the alignment on neighbours, the push out of obstacles and,
 * when the room refuses the result, a stop on the way followed by a slide. Each stage takes the
 * point left by the one before, so the collision stage comes last and overrides what the two pulls
 * chose. The helpers keep no state: they rebuild the footprint's corners from the point each time
 * it has moved.
 */
#include "room/snapping.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "finishing/walls.h"
#include "room/room_arc.h"
#include "room/room_model.h"

namespace vq {

namespace snapping_detail {

PlanPoint quad_centre(const PlanQuad& q) {
    return {(q[0].x + q[1].x + q[2].x + q[3].x) / 4, (q[0].z + q[1].z + q[2].z + q[3].z) / 4};
}

bool fits(const Room& room, double width, double depth, const V3& p, double rotation) {
    return !footprint_outside_room(room, width, depth, p.x, p.z, rotation);
}

double plan_distance(const V3& a, const V3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Steps of at most 20 mm along a way of this length.
double way_steps(double distance) { return std::max(1.0, std::ceil(distance / 20)); }

// The shift among edge − low, then edge − high, of least magnitude within
// `snap`; an earlier candidate stays on equal magnitude.
double edge_shift(const std::vector<double>& edges, double low, double high, double snap) {
    // Stays 0, meaning no shift, when there is no edge or none is close enough.
    double best = 0;
    bool found = false;
    for (const double bound : {low, high}) {
        for (const double e : edges) {
            const double v = e - bound;
            if (!(std::fabs(v) <= snap)) continue;
            // With edges 600 and 1200, a footprint from 590 to 1195 and a snap of 20, the low side
            // offers 10 and the high side offers 5, so the result is 5.
            if (!found || std::fabs(v) < std::fabs(best)) {
                best = v;
                found = true;
            }
        }
    }
    return best;
}

// The bounds start inverted, so the first projected corner sets both.
struct Projection {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
};

Projection project_quad(const PlanQuad& q, PlanPoint axis) {
    Projection r;
    for (const PlanPoint& p : q) {
        const double v = p.x * axis.x + p.z * axis.z;
        r.lo = std::min(r.lo, v);
        r.hi = std::max(r.hi, v);
    }
    return r;
}

// The axis of least overlap and that overlap when the two quads overlap by
// more than 0.001 mm on every axis; none when they are apart.
std::optional<std::pair<PlanPoint, double>> least_overlap(const PlanQuad& a, const PlanQuad& b) {
    std::optional<std::pair<PlanPoint, double>> best;
    // Separating axis test on the normals of the first two sides of each quad, which is enough
    // when opposite sides are parallel, as in a rectangle.
    for (const PlanQuad* q : {&a, &b}) {
        for (std::size_t i = 0; i < 2; ++i) {
            const PlanPoint e{(*q)[i + 1].x - (*q)[i].x, (*q)[i + 1].z - (*q)[i].z};
            const double length = std::hypot(e.x, e.z);
            // A side without length has no normal and would divide by zero; it is left out.
            if (!(length >= 1e-9)) continue;
            const PlanPoint axis{-e.z / length, e.x / length};
            const Projection pa = project_quad(a, axis);
            const Projection pb = project_quad(b, axis);
            const double overlap = std::min(pa.hi, pb.hi) - std::max(pa.lo, pb.lo);
            // One axis without overlap proves the quads apart. The tolerance lets items stand
            // flush against each other without being pushed.
            if (!(overlap > 0.001)) return std::nullopt;
            // Overlaps of 30 mm along x and 200 mm along z give the x axis and 30, the shortest
            // way out. The sign of the axis is arbitrary; the caller turns it.
            if (!best || overlap < best->second) best = std::pair{axis, overlap};
        }
    }
    return best;
}

}  // namespace snapping_detail

V3 snap_to_walls(const Room& room, double width, double depth, V3 point, double rotation, double snap) {
    const std::size_t n = room_wall_count(room);
    PlanPoint first_direction{};
    // The second pass starts from the point already moved by the first, which is how a footprint
    // settles into a corner.
    for (int pass = 0; pass < 2; ++pass) {
        const PlanQuad quad = footprint_quad(point.x, point.z, width, depth, rotation);
        std::optional<std::pair<WallFrame, double>> chosen;
        // Wall numbers are 16 bits wide, so the bound keeps the cast below from wrapping back to
        // wall 0.
        for (std::size_t k = 0; k < n && k <= 0xFFFF; ++k) {
            const auto wall = static_cast<std::uint16_t>(k);
            const WallFrame f = wall_frame(room, wall);
            const double length = wall_length(room, wall);
            // The product is the cosine of the angle between the walls. The wall of the first pass
            // scores 1 and is skipped, as are those nearly parallel to it, whose pull would undo
            // the first one.
            if (pass == 1 && std::fabs(f.direction.x * first_direction.x + f.direction.z * first_direction.z) > 0.5)
                continue;
            double min_along = std::numeric_limits<double>::infinity();
            double max_along = -min_along;
            // The signed distance of the corner lying furthest towards the back of the wall; it is
            // negative when the footprint pokes through.
            double m = std::numeric_limits<double>::infinity();
            for (const PlanPoint& c : quad) {
                const double vx = c.x - f.start.x;
                const double vz = c.z - f.start.z;
                const double along = vx * f.direction.x + vz * f.direction.z;
                min_along = std::min(min_along, along);
                max_along = std::max(max_along, along);
                m = std::min(m, vx * f.normal.x + vz * f.normal.z);
            }
            // The distance is measured to the wall's endless line, so a footprint lying beyond
            // either end by more than the snap is ruled out here.
            if (min_along > length + snap || max_along < -snap) continue;
            if (!(std::fabs(m) <= snap)) continue;
            if (!chosen || std::fabs(m) < std::fabs(chosen->second)) chosen = std::pair{f, m};
        }
        if (!chosen) break;
        // Subtracting the signed distance works both ways: 12 moves the footprint 12 mm back to
        // the wall, -8 brings it 8 mm forward.
        point.x -= chosen->second * chosen->first.normal.x;
        point.z -= chosen->second * chosen->first.normal.z;
        first_direction = chosen->first.direction;
    }
    return point;
}

V3 push_out_of_obstacles(double width, double depth, V3 point, double rotation, std::span<const PlanQuad> obstacles) {
    if (obstacles.empty()) return point;
    for (int move = 0; move < 12; ++move) {
        const PlanQuad quad = footprint_quad(point.x, point.z, width, depth, rotation);
        const PlanPoint centre = snapping_detail::quad_centre(quad);
        bool moved = false;
        for (const PlanQuad& obstacle : obstacles) {
            std::optional<std::pair<PlanPoint, double>> hit = snapping_detail::least_overlap(quad, obstacle);
            if (!hit) continue;
            const PlanPoint other = snapping_detail::quad_centre(obstacle);
            PlanPoint axis = hit->first;
            // Points the axis from the obstacle's centre towards the footprint's, so that the move
            // separates them.
            if ((centre.x - other.x) * axis.x + (centre.z - other.z) * axis.z < 0) axis = {-axis.x, -axis.z};
            point.x += axis.x * hit->second;
            point.z += axis.z * hit->second;
            moved = true;
            // The quad is out of date after a move, so the scan starts again from the first
            // obstacle, which this move may have made overlap.
            break;
        }
        if (!moved) break;
    }
    return point;
}

V3 limit_move_to_room(const Room& room, double width, double depth, V3 from, V3 to, double rotation) {
    const double dx = to.x - from.x;
    const double dz = to.z - from.z;
    const double distance = std::hypot(dx, dz);
    if (!std::isfinite(distance)) return from;
    const double steps = snapping_detail::way_steps(distance);
    const auto at = [&](double t) { return V3{from.x + t * dx, from.y, from.z + t * dz}; };
    // The start is taken as fitting without a test; the caller checks it beforehand.
    double fitting = 0;
    // Walking in short steps finds a wall crossed midway even when both ends fit. A 50 mm way
    // takes 3 steps of about 16.7 mm.
    for (double i = 1; i <= steps; ++i) {
        const double t = i / steps;
        if (snapping_detail::fits(room, width, depth, at(t), rotation)) {
            fitting = t;
            continue;
        }
        double failing = t;
        // Narrows the last step, at most 20 mm, to far below a thousandth of a millimetre.
        // `fitting` only takes values that passed the test, so it is the one returned.
        for (int halving = 0; halving < 20; ++halving) {
            const double middle = (fitting + failing) / 2;
            if (snapping_detail::fits(room, width, depth, at(middle), rotation))
                fitting = middle;
            else
                failing = middle;
        }
        return at(fitting);
    }
    return to;
}

V3 snap_footprint(const Project& project, double width, double depth, V3 current, V3 target, double rotation,
                  std::span<const PlanQuad> neighbours, std::span<const PlanQuad> obstacles, bool walls_on,
                  bool align_on, bool collisions_on, double snap) {
    const Room* room = project.room ? &*project.room : nullptr;
    if (walls_on && room) target = snap_to_walls(*room, width, depth, target, rotation, snap);
    if (align_on) {
        const PlanExtent b = quad_bounds(footprint_quad(target.x, target.z, width, depth, rotation));
        std::vector<double> x_edges;
        std::vector<double> z_edges;
        for (const PlanQuad& quad : neighbours) {
            const PlanExtent nb = quad_bounds(quad);
            // A neighbour lends its x edges only when its z extent comes within the snap of the
            // footprint's; distant items would otherwise attract it.
            if (nb.min_z < b.max_z + snap && nb.max_z > b.min_z - snap)
                x_edges.insert(x_edges.end(), {nb.min_x, nb.max_x});
            if (nb.min_x < b.max_x + snap && nb.max_x > b.min_x - snap)
                z_edges.insert(z_edges.end(), {nb.min_z, nb.max_z});
        }
        target.x += snapping_detail::edge_shift(x_edges, b.min_x, b.max_x, snap);
        target.z += snapping_detail::edge_shift(z_edges, b.min_z, b.max_z, snap);
    }
    if (!collisions_on) return target;
    target = push_out_of_obstacles(width, depth, target, rotation, obstacles);
    if (!room) return target;
    const auto fits = [&](const V3& p) { return snapping_detail::fits(*room, width, depth, p, rotation); };
    // A footprint already outside the room is not held back, so that it can be dragged in again.
    if (!fits(current)) return target;
    bool limited = !fits(target);
    if (!limited) {
        // A target that fits may still lie behind a wall, for example across the notch of an
        // L-shaped room, so the way to it is tested too.
        const double steps = snapping_detail::way_steps(snapping_detail::plan_distance(current, target));
        for (double i = 1; i <= steps && !limited; ++i) {
            const double t = i / steps;
            limited =
                !fits({current.x + t * (target.x - current.x), current.y, current.z + t * (target.z - current.z)});
        }
    }
    if (!limited) return target;
    const V3 stop = limit_move_to_room(*room, width, depth, current, target, rotation);
    const PlanPoint refused{target.x - stop.x, target.z - stop.z};
    std::vector<PlanPoint> directions{{1, 0}, {0, 1}};
    const std::size_t n = room_wall_count(*room);
    for (std::size_t k = 0; k < n && k <= 0xFFFF; ++k)
        directions.push_back(wall_frame(*room, static_cast<std::uint16_t>(k)).direction);
    V3 best = stop;
    for (const PlanPoint& u : directions) {
        // The refused part of the move projected on the direction: a refusal of (30, 40) tries 30
        // mm along x and 40 mm along z.
        const double p = refused.x * u.x + refused.z * u.z;
        if (std::fabs(p) < 1e-6) continue;
        const V3 slid =
            limit_move_to_room(*room, width, depth, stop, {stop.x + p * u.x, stop.y, stop.z + p * u.z}, rotation);
        // The margin keeps rounding noise from replacing an equally good earlier slide.
        if (snapping_detail::plan_distance(slid, target) < snapping_detail::plan_distance(best, target) - 1e-6)
            best = slid;
    }
    if (best == target) return target;
    // The slide ignores the obstacles, so its end is pushed out again; if that leads out of the
    // room, the footprint stays at its current position.
    const V3 pushed = push_out_of_obstacles(width, depth, best, rotation, obstacles);
    if (fits(pushed)) return pushed;
    if (fits(current)) return current;
    return pushed;
}

}  // namespace vq
