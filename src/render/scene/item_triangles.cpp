/*
 * Turns one scene item into world-space triangles, each paired with its positions and normal in
 * the item's own frame. An item without outline and holes takes the box path, slanted or not; all
 * others are extruded from z = 0 to size.z. Both paths apply the same combined matrix to positions
 * and normals. The extruded path first brings the rings to a fixed winding, because the wall
 * normals are read off the direction of each edge, and then fetches the cap triangles through a
 * small per-thread store.
 */
#include "render/scene/item_triangles.h"

#include <algorithm>
#include <array>
#include <string>

#include "geom/poly.h"
#include "panic.h"

namespace vq {


namespace item_triangles_detail {

double ring_area(const std::vector<Point2>& ring) { return signed_area(ring); }

std::vector<Point2> widened(const std::vector<Vec2f>& ring) {
    std::vector<Point2> out;
    out.reserve(ring.size());
    for (const Vec2f& p : ring) out.push_back({p.x, p.y});
    return out;
}

// The slant is a shear that grows with z: the near face stays put and the far face moves by slant
// times thickness. With slant.x = 0.1 and a thickness of 18, the far corners move 1.8 mm in x.
// Only the world corners are sheared; the local ones keep the straight box.
void box_triangles(const SceneItem& item, const Mat4& world, std::vector<SceneTriangle>& out) {
    const Vec3f s = item.size;
    const bool slanted = !is_plain_box(item);
    for (const UnitBoxFace& face : unit_box_faces) {
        std::array<Vec3f, 4> local, world_corners;
        const Vec3f face_normal = to_vec3(face.normal);
        for (int i = 0; i < 4; ++i) {
            const Vec3f c = to_vec3(face.corners[i]);
            local[i] = {c.x * s.x, c.y * s.y, c.z * s.z};
            const float z = local[i].z;
            const Vec3f shifted =
                slanted ? Vec3f{local[i].x + item.slant.x * z, local[i].y + item.slant.y * z, z} : local[i];
            world_corners[i] = transform_point(world, shifted);
        }
        Vec3f normal = normalize_or_zero(transform_direction(world, face_normal));
        // A shear tilts the side faces, so their straight normals no longer stand square to them.
        // The normal is taken from three sheared corners instead, and the straight normal only
        // decides which of the two directions points outwards.
        if (slanted) {
            Vec3f g = normalize_or_zero(cross(world_corners[1] - world_corners[0], world_corners[2] - world_corners[0]));
            if (dot(normal, g) < 0) g = -g;
            normal = g;
        }
        out.push_back({{world_corners[0], world_corners[1], world_corners[2]}, normal, {local[0], local[1], local[2]},
                       face_normal});
        out.push_back({{world_corners[0], world_corners[2], world_corners[3]}, normal, {local[0], local[2], local[3]},
                       face_normal});
    }
}

// The points of the caps, the outline merged with its holes, and their triangles.
struct Caps {
    std::vector<Point2> outline;
    std::vector<std::vector<Point2>> holes;
    std::vector<Point2> vertices;
    std::vector<Triangle> triples;
};

// The caps of an outline and its holes. Those of the last few large outlines
// are kept, for each thread: the view looks for the item under the pointer at
// every frame, and an outline of tens of thousands of points cut anew each
// time held it for seconds.
const Caps& caps_of(const std::vector<Point2>& outline, const std::vector<std::vector<Point2>>& holes) {
    constexpr std::size_t kept_from = 512;
    constexpr std::size_t kept = 4;
    thread_local std::array<Caps, kept> recent;
    thread_local std::size_t next = 0;
    thread_local Caps scratch;
    std::size_t points = outline.size();
    for (const std::vector<Point2>& hole : holes) points += hole.size();
    const bool large = points >= kept_from;
    if (large) {
        for (const Caps& caps : recent) {
            // The match compares every coordinate exactly, after widening and winding, so an
            // edited outline can't be given old caps. A slot without vertices, such as one not yet
            // filled, is never a match.
            if (!caps.vertices.empty() && caps.outline == outline && caps.holes == holes) return caps;
        }
    }
    // Slots are replaced in turn, whatever their last use: the fifth miss takes slot 0 again.
    // Small outlines share the scratch entry and are cut anew at each call.
    Caps& caps = large ? recent[next++ % kept] : scratch;
    // The indices in triples refer to vertices. Without holes that is the outline itself; with
    // holes it is the merged list which the triangulation returns, so the two must be stored
    // together.
    if (holes.empty()) {
        caps.triples = triangulate_polygon(outline);
        caps.vertices = outline;
    } else {
        MeshWithHoles mesh = triangulate_with_holes(outline, holes);
        caps.vertices = std::move(mesh.points);
        caps.triples = std::move(mesh.triangles);
    }
    if (large) {
        caps.outline = outline;
        caps.holes = holes;
    }
    return caps;
}

void extruded_triangles(const SceneItem& item, const Mat4& world, std::vector<SceneTriangle>& out) {
    const float sx = item.size.x, sy = item.size.y, sz = item.size.z;
    // An item with holes but no outline is cut from the full rectangle of its size.
    std::vector<Point2> outline =
        item.outline ? widened(*item.outline) : std::vector<Point2>{{0, 0}, {sx, 0}, {sx, sy}, {0, sy}};
    // The outline ends up with positive area and the holes with negative area, so the solid lies
    // to the left of every edge. The wall normals below depend on this.
    if (ring_area(outline) < 0) std::reverse(outline.begin(), outline.end());
    std::vector<std::vector<Point2>> holes;
    for (const auto& hole : item.holes) {
        // A ring of fewer than three points encloses nothing, so it gets neither a cut in the caps
        // nor walls.
        if (hole.size() < 3) continue;
        holes.push_back(widened(hole));
        if (ring_area(holes.back()) > 0) std::reverse(holes.back().begin(), holes.back().end());
    }

    const Caps& caps = caps_of(outline, holes);
    const std::vector<Point2>& vertices = caps.vertices;
    const std::vector<Triangle>& triples = caps.triples;
    std::vector<Vec2f> points;
    points.reserve(vertices.size());
    for (const Point2& p : vertices) points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});

    std::size_t walls = outline.size();
    for (const auto& hole : holes) walls += hole.size();
    // Each triple is used for both caps and each ring edge gives two wall triangles. A rectangle
    // without holes has 2 triples and 4 edges, which makes 2 · 2 + 2 · 4 = 12.
    out.reserve(2 * triples.size() + 2 * walls);

    const Vec3f up = normalize_or_zero(transform_direction(world, {0, 0, 1}));
    for (const Triangle& t : triples) {
        for (const std::size_t i : t) {
            // The check stands before the first use of the index, since at() reads points without
            // a range check.
            if (i >= points.size()) panic("triangulation index " + std::to_string(i) + " outside the vertex list");
        }
        const auto at = [&](std::size_t i, float z) { return Vec3f{points[i].x, points[i].y, z}; };
        const std::array<Vec3f, 3> far{at(t[0], sz), at(t[1], sz), at(t[2], sz)};
        out.push_back({{transform_point(world, far[0]), transform_point(world, far[1]), transform_point(world, far[2])},
                       up,
                       far,
                       {0, 0, 1}});
        // The last two corners are swapped so that the near cap winds the opposite way to the far
        // one, matching its normal along −z.
        const std::array<Vec3f, 3> near{at(t[0], 0), at(t[2], 0), at(t[1], 0)};
        out.push_back(
            {{transform_point(world, near[0]), transform_point(world, near[1]), transform_point(world, near[2])},
             -up,
             near,
             {0, 0, -1}});
    }

    // The remainder closes the ring from its last point to its first. The normal (dy, −dx) lies to
    // the right of the edge, away from the material: the bottom edge from (0, 0) to (sx, 0) gives
    // (0, −sx), which points down and out. A hole runs the other way, so its normals point into
    // the opening. Two equal points in a row give a zero normal.
    const auto ring_walls = [&](const std::vector<Point2>& ring) {
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2f p{static_cast<float>(ring[i].x), static_cast<float>(ring[i].y)};
            const Vec2f q{static_cast<float>(ring[(i + 1) % n].x), static_cast<float>(ring[(i + 1) % n].y)};
            const float dx = q.x - p.x, dy = q.y - p.y;
            const Vec3f normal = normalize_or_zero(transform_direction(world, {dy, -dx, 0}));
            const Vec3f local_normal = normalize_or_zero({dy, -dx, 0});
            const Vec3f p0{p.x, p.y, 0}, q0{q.x, q.y, 0}, q1{q.x, q.y, sz}, p1{p.x, p.y, sz};
            const Vec3f wp0 = transform_point(world, p0), wq0 = transform_point(world, q0);
            const Vec3f wq1 = transform_point(world, q1), wp1 = transform_point(world, p1);
            out.push_back({{wp0, wq0, wq1}, normal, {p0, q0, q1}, local_normal});
            out.push_back({{wp0, wq1, wp1}, normal, {p0, q1, p1}, local_normal});
        }
    };
    ring_walls(outline);
    for (const auto& hole : holes) ring_walls(hole);
}

}  // namespace item_triangles_detail

std::vector<SceneTriangle> item_triangles(const SceneItem& item) {
    using namespace item_triangles_detail;
    const Mat4 world = item.placement * item.local;
    std::vector<SceneTriangle> out;
    // The test is whether an outline is present, not whether it has points, so an empty outline
    // still goes the extruded way.
    if (!item.outline && item.holes.empty()) {
        out.reserve(12);
        box_triangles(item, world, out);
    } else {
        extruded_triangles(item, world, out);
    }
    return out;
}

}  // namespace vq
