/*
 * Turns points in space into drillings on a built part and answers what a fitting asks before it
 * drills. A point becomes part coordinates by taking its offset from the part's origin and
 * projecting it on the length and width axes. Face codes 0 and 1 are the two large faces, 2 to 5
 * the edges, and the queries here look at the faces alone. Writers append to the part's machining
 * list, which the collision test reads back, so the order of drilling matters.
 */
#include "construction/drilling.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "construction/panel.h"

namespace vq {

Vec3 part_normal(const BuiltPart& part) {
    const Vec3& l = part.length_axis;
    const Vec3& w = part.width_axis;
    return {l[1] * w[2] - l[2] * w[1], l[2] * w[0] - l[0] * w[2], l[0] * w[1] - l[1] * w[0]};
}

// The negated test also gives true when the direction lies in the plane of the part, where the dot
// product is 0.
bool origin_face_toward(const BuiltPart& part, const Vec3& direction) {
    const Vec3 n = part_normal(part);
    return !(n[0] * direction[0] + n[1] * direction[1] + n[2] * direction[2] > 0);
}

void add_edge_drilling(BuiltPart& part, std::uint8_t edge, const Vec3& point, double diameter, double depth,
                       std::string_view label) {
    const Vec3 d{point[0] - part.origin[0], point[1] - part.origin[1], point[2] - part.origin[2]};
    const auto dot = [&](const Vec3& axis) { return d[0] * axis[0] + d[1] * axis[1] + d[2] * axis[2]; };
    double u = dot(part.length_axis);
    double v = dot(part.width_axis);
    switch (edge) {
        case 2:
            u = 0;
            break;
        case 3:
            u = part.length;
            break;
        case 4:
            v = 0;
            break;
        default:
            v = part.width;
            break;
    }
    Drilling drilling;
    drilling.label = std::string(label);
    drilling.u = round_mm(u);
    drilling.v = round_mm(v);
    // For an edge hole the level is the distance from the origin along the normal, so it places
    // the hole within the thickness.
    drilling.level = round_mm(dot(part_normal(part)));
    drilling.diameter = diameter;
    drilling.depth = depth;
    drilling.face = edge;
    part.machining.emplace_back(std::move(drilling));
}

bool inside_face(const BuiltPart& part, double u, double v) {
    // The slack keeps a hole centred exactly on the border despite rounding noise.
    return u >= -1e-6 && u <= part.length + 1e-6 && v >= -1e-6 && v <= part.width + 1e-6;
}

void drill_inside(BuiltPart& part, bool origin_face, const Vec3& point, double diameter, double depth,
                  std::string_view label) {
    const Vec3 d{point[0] - part.origin[0], point[1] - part.origin[1], point[2] - part.origin[2]};
    const auto dot = [&](const Vec3& a) { return d[0] * a[0] + d[1] * a[1] + d[2] * a[2]; };
    if (!inside_face(part, round_mm(dot(part.length_axis)), round_mm(dot(part.width_axis)))) return;
    // A hole deeper than a thin part goes through it.
    add_panel_drilling(part, origin_face, point, diameter, std::min(depth, part.thickness), label);
}

std::vector<FaceDrilling> collect_face_drillings(std::span<const Machining> machining) {
    std::vector<FaceDrilling> holes;
    for (const Machining& entry : machining) {
        const auto* d = std::get_if<Drilling>(&entry);
        // The label is a view into the drilling's own string, not a copy.
        if (d && d->face < 2) holes.push_back({d->u, d->v, d->diameter, d->depth, d->face, d->label});
    }
    return holes;
}

bool drilling_collides(const BuiltPart& part, std::uint8_t face, double u, double v, double diameter, double depth) {
    // Walks the machining list itself: this runs for every planned hole.
    for (const Machining& entry : part.machining) {
        const auto* e = std::get_if<Drilling>(&entry);
        if (!e || e->face >= 2) continue;
        // Sum of the radii, less a hair so that holes that just touch pass: diameters 8 and 5
        // collide below 6.5 mm.
        const double reach = (diameter + e->diameter) / 2 - 1e-6;
        const double du = u - e->u, dv = v - e->v;
        if (!(std::abs(du) < reach && std::abs(dv) < reach)) continue;
        const double c = std::hypot(du, dv);
        if (c >= reach) continue;
        if (e->face != face) {
            // Holes from opposite faces must leave 1 mm between their bottoms: in 18 mm, depths 12
            // and 5 pass, 12 and 6 collide.
            if (depth + e->depth > part.thickness - 1 + 1e-6) return true;
        } else if (!(c < 0.01 && std::abs(diameter - e->diameter) < 0.01)) {
            return true;
        }
    }
    return false;
}

std::vector<std::size_t> parts_with_mitred_edges(std::span<const BuiltPart> parts, std::size_t first, std::size_t end,
                                                 std::initializer_list<PartRole> roles) {
    std::vector<std::size_t> found;
    // An end past the list is cut to its size.
    for (std::size_t i = first; i < end && i < parts.size(); ++i) {
        const BuiltPart& part = parts[i];
        if (!part.mitred_edges.empty() && std::find(roles.begin(), roles.end(), part.role) != roles.end()) {
            found.push_back(i);
        }
    }
    return found;
}

}  // namespace vq
