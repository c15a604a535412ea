/*
 * Answers ray questions about the scene: the nearest item, the nearest decor object, and whether a
 * wall stands between two points. Each candidate meets a box test first, and its triangles are
 * tested only if the box is hit and is not already the answer. Distances are multiples of the
 * given direction vector, which is never normalised, so box hits and triangle hits can be compared
 * directly.
 */
#include "render/scene/pick.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/scene/item_triangles.h"

namespace vq {

namespace pick_detail {

// Solves origin + t · direction = a + u · e1 + v · e2 by the Möller–Trumbore method. A determinant
// near zero means that the ray runs along the triangle's plane or that the triangle has no area.
// Its sign is not looked at, so both sides of a triangle can be hit.
std::optional<float> triangle_hit(Vec3f origin, Vec3f direction, Vec3f a, Vec3f b, Vec3f c) {
    const Vec3f e1 = b - a, e2 = c - a;
    const Vec3f p = cross(direction, e2);
    const float det = dot(e1, p);
    if (std::abs(det) < 1e-9f) return std::nullopt;
    const Vec3f s = origin - a;
    const float u = dot(s, p) / det;
    if (u < 0 || u > 1) return std::nullopt;
    const Vec3f q = cross(s, e1);
    const float v = dot(direction, q) / det;
    if (v < 0 || u + v > 1) return std::nullopt;
    const float t = dot(e2, q) / det;
    // Hits behind the origin or practically on it are dropped. The negated comparison also drops a
    // t that is not a number.
    if (!(t > 1e-6f)) return std::nullopt;
    return t;
}

// Scales the three axis columns by the size and leaves the origin column alone, which gives the
// matrix from the unit cube to the full box that box_entry expects.
Mat4 scaled_box(const Mat4& m, Vec3f size) {
    Mat4 b = m;
    for (int r = 0; r < 3; ++r) {
        b.at(r, 0) *= size.x;
        b.at(r, 1) *= size.y;
        b.at(r, 2) *= size.z;
    }
    return b;
}

// Room pieces of this role are the walls (with what is set in their openings).
constexpr std::uint16_t wall_piece_role = 2;

// Where the ray first meets the item: the entry into its box for a plain
// box, else the nearest of its triangles.
std::optional<float> item_entry(const SceneItem& item, Vec3f origin, Vec3f direction) {
    const std::optional<float> entry = box_entry(scaled_box(item.placement * item.local, item.size), origin, direction);
    // For a plain box the entry is the exact answer, and it is 0 when the ray starts inside. For
    // other shapes the box only decides whether to go on; a ray that starts inside them gets the
    // first triangle ahead of it instead.
    if (!entry || is_plain_box(item)) return entry;
    std::optional<float> nearest;
    for (const SceneTriangle& t : item_triangles(item)) {
        const std::optional<float> hit = triangle_hit(origin, direction, t.positions[0], t.positions[1], t.positions[2]);
        if (hit && (!nearest || *hit < *nearest)) nearest = hit;
    }
    return nearest;
}

// Keeps the first nearest: a later hit replaces it only when strictly nearer.
template <class Pick>
void keep_nearest(std::optional<Pick>& best, Pick candidate) {
    if (!best || candidate.distance < best->distance) best = candidate;
}

}  // namespace pick_detail

using namespace pick_detail;

std::optional<float> box_entry(const Mat4& box, Vec3f origin, Vec3f direction) {
    const std::optional<Mat4> inv = inverse(box);
    if (!inv) return std::nullopt;
    // The ray is carried into the frame where the box is the unit cube. The point takes w = 1 and
    // the direction w = 0, so only the point is translated, and t keeps the value it has in the
    // world.
    const Vec4f o4 = *inv * Vec4f{origin.x, origin.y, origin.z, 1};
    const Vec4f d4 = *inv * Vec4f{direction.x, direction.y, direction.z, 0};
    const float o[3] = {o4.x, o4.y, o4.z};
    const float d[3] = {d4.x, d4.y, d4.z};
    // Starting tmin at 0 cuts off what lies behind the origin and yields 0 for a start inside.
    float tmin = 0, tmax = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to a pair of faces can't be divided by d; it either lies between them,
        // and the axis sets no limit, or misses the box.
        if (std::abs(d[axis]) < 1e-9f) {
            if (!(o[axis] >= 0 && o[axis] <= 1)) return std::nullopt;
            continue;
        }
        // Each axis narrows the range of t in which the ray is inside. With o = −1 and d = 0.5 it
        // enters at 2 and leaves at 4; the box is missed once the ranges no longer overlap.
        const float t1 = (0 - o[axis]) / d[axis];
        const float t2 = (1 - o[axis]) / d[axis];
        tmin = std::max(tmin, std::min(t1, t2));
        tmax = std::min(tmax, std::max(t1, t2));
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}


std::optional<ItemPick> pick_scene_item(std::span<const SceneItem> items, Vec3f origin, Vec3f direction) {
    std::optional<ItemPick> best;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const SceneItem& item = items[i];
        if (item.color[3] < 0.05f || item.room_role != no_room_role) continue;
        if (const std::optional<float> hit = item_entry(item, origin, direction)) keep_nearest(best, ItemPick{i, *hit});
    }
    return best;
}

bool wall_between(std::span<const SceneItem> items, Vec3f from, Vec3f to, bool glass_hides) {
    // Since the direction spans the whole distance, t = 1 is the point `to`. For points 4000 mm
    // apart, a wall met after 3000 mm gives 0.75 and hides; one met exactly at `to` gives 1 and
    // does not.
    const Vec3f direction = to - from;
    for (const SceneItem& item : items) {
        if (item.room_role != wall_piece_role || (item.color[3] < 1.0f && !glass_hides)) continue;
        if (const std::optional<float> hit = item_entry(item, from, direction); hit && *hit < 1.0f) return true;
    }
    return false;
}

std::optional<DecorPick> pick_decor_instance(std::span<const DecorInstance> instances, Vec3f origin,
                                             Vec3f direction) {
    std::optional<DecorPick> best;
    for (const DecorInstance& instance : instances) {
        if (!instance.mesh) continue;
        const DecorMesh& mesh = *instance.mesh;
        const DecorMeshSummary summary = instance.summary ? *instance.summary : summarise_decor_mesh(mesh);
        const std::optional<float> entry = box_entry(scaled_box(instance.transform, summary.extent), origin, direction);
        if (!entry) continue;
        // Large models stop at the box entry, which spares transforming their vertices and testing
        // their triangles on each call. A model of exactly 20000 triangles is still tested in
        // full.
        if (summary.triangles > 20000) {
            keep_nearest(best, DecorPick{instance.decor_id, *entry});
            continue;
        }
        std::vector<Vec3f> world;
        world.reserve(mesh.positions.size());
        for (const auto& p : mesh.positions) world.push_back(transform_point(instance.transform, {p[0], p[1], p[2]}));
        std::optional<float> nearest;
        for (const DecorPart& part : mesh.parts) {
            // A leftover of one or two indices is ignored: 7 indices give two triangles, in line
            // with the count in the summary.
            for (std::size_t k = 0; k + 2 < part.indices.size(); k += 3) {
                const std::uint32_t a = part.indices[k], b = part.indices[k + 1], c = part.indices[k + 2];
                // The model readers refuse indices outside the positions; a
                // stray one is passed over rather than read.
                if (a >= world.size() || b >= world.size() || c >= world.size()) continue;
                const std::optional<float> hit = triangle_hit(origin, direction, world[a], world[b], world[c]);
                if (hit && (!nearest || *hit < *nearest)) nearest = hit;
            }
        }
        if (nearest) keep_nearest(best, DecorPick{instance.decor_id, *nearest});
    }
    return best;
}

}  // namespace vq
