/*
 * Builds solids and turns them into scene items, and works out small facts about items and decor
 * meshes. extrude_outline and box_solid both produce a Solid whose shape starts at its own origin,
 * with its position held in the transform. solid_to_item then moves the outline and holes out of
 * that solid, so the solid is spent afterwards. Nothing is kept between calls.
 */
#include "render/scene/scene_meshes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vq {

bool is_plain_box(const SceneItem& item) {
    // Written so that a slant that is not a number counts as non-zero.
    return !item.outline && item.holes.empty() && item.slant.x == 0 && item.slant.y == 0;
}

Solid extrude_outline(Vec3f origin, int axis, std::vector<Vec2f> outline, std::vector<std::vector<Vec2f>> holes,
                      float depth, const Appearance& appearance) {
    // For each choice of axis the three directions are a cyclic turn of X, Y, Z, so the set stays
    // right-handed and a counter-clockwise outline is not mirrored.
    Vec3f ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1};
    if (axis == 0) {
        ax = {0, 1, 0};
        ay = {0, 0, 1};
        az = {1, 0, 0};
    } else if (axis == 1) {
        ax = {0, 0, 1};
        ay = {1, 0, 0};
        az = {0, 1, 0};
    }
    constexpr float big = std::numeric_limits<float>::max();
    // The outline needs at least one point with real coordinates; without one these start values
    // remain and the extent has no meaning.
    Vec2f lo{big, big}, hi{-big, -big};
    for (const Vec2f& p : outline) {
        // A comparison with NaN is false, so a NaN leaves the running value.
        if (p.x < lo.x) lo.x = p.x;
        if (p.y < lo.y) lo.y = p.y;
        if (p.x > hi.x) hi.x = p.x;
        if (p.y > hi.y) hi.y = p.y;
    }
    const auto shift = [&](std::vector<Vec2f>& ring) {
        for (Vec2f& p : ring) p = {p.x - lo.x, p.y - lo.y};
    };
    shift(outline);
    // Holes move by the outline's corner, not by their own, so they keep their place in it: an
    // outline from x = 50 with a hole from x = 80 becomes 0 and 30. The origin below moves by the
    // same amount, which leaves the solid where it was.
    for (auto& hole : holes) shift(hole);
    Solid s;
    s.transform = mat4_from_axes(ax, ay, az, origin + lo.x * ax + lo.y * ay);
    s.outline = std::move(outline);
    s.holes = std::move(holes);
    s.extent = {hi.x - lo.x, hi.y - lo.y};
    s.depth = depth;
    s.rgb = appearance.rgb;
    s.pattern = appearance.pattern;
    s.gloss = appearance.gloss;
    return s;
}

// Sorting the corners on each axis keeps the sizes from going negative: z values of 20 and 5 give
// a start of 5 and a depth of 15.
Solid box_solid(Vec3f p, Vec3f q, const Appearance& appearance) {
    Solid s;
    s.transform = mat4_from_axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                 {std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)});
    s.extent = {std::abs(q.x - p.x), std::abs(q.y - p.y)};
    s.depth = std::abs(q.z - p.z);
    s.rgb = appearance.rgb;
    s.pattern = appearance.pattern;
    s.gloss = appearance.gloss;
    return s;
}

SceneItem solid_to_item(Solid&& solid, const Mat4& placement, float alpha, float seed,
                        const std::array<float, 4>& accent) {
    SceneItem item;
    item.placement = placement;
    item.local = solid.transform;
    // The lower limit applies to the size alone; the outline's points are not stretched to match
    // it.
    item.size = {std::max(solid.extent.x, 0.3f), std::max(solid.extent.y, 0.3f), std::max(solid.depth, 0.3f)};
    item.outline = std::move(solid.outline);
    item.holes = std::move(solid.holes);
    item.color = {solid.rgb[0], solid.rgb[1], solid.rgb[2], alpha};
    item.material = {solid.pattern, solid.gloss, seed, 0};
    item.accent = accent;
    return item;
}

// The result lies from 0 up to 996/997. "A" (byte 65) gives 7 · 31 + 65 = 282 and so about 0.283.
// The cast to unsigned keeps bytes above 127 from counting as negative where char is signed.
float name_seed(std::string_view name) {
    std::uint32_t h = 7;
    for (const char c : name) h = h * 31 + static_cast<unsigned char>(c);
    return static_cast<float>(h % 997) / 997.0f;
}

std::array<Vec3f, 8> item_box_corners(const SceneItem& item) {
    const Mat4 world = item.placement * item.local;
    std::array<Vec3f, 8> corners;
    for (int k = 0; k < 8; ++k) {
        const float z = (k >> 2) != 0 ? item.size.z : 0.0f;
        const float x = (k & 1) != 0 ? item.size.x : 0.0f;
        const float y = ((k >> 1) & 1) != 0 ? item.size.y : 0.0f;
        // The slant moves only corners with z > 0. Index 5 has bits 0 and 2 set, which gives x =
        // size.x + slant.x · size.z and y = slant.y · size.z.
        corners[k] = transform_point(world, {x + item.slant.x * z, y + item.slant.y * z, z});
    }
    return corners;
}

DecorMeshSummary summarise_decor_mesh(const DecorMesh& mesh) {
    DecorMeshSummary summary;
    Vec3f extent{0, 0, 0};
    if (!mesh.positions.empty()) {
        Vec3f lo{mesh.positions[0][0], mesh.positions[0][1], mesh.positions[0][2]}, hi = lo;
        for (const auto& p : mesh.positions) {
            lo = {std::min(lo.x, p[0]), std::min(lo.y, p[1]), std::min(lo.z, p[2])};
            hi = {std::max(hi.x, p[0]), std::max(hi.y, p[1]), std::max(hi.z, p[2])};
        }
        extent = hi - lo;
    }
    // An empty or flat mesh still gets sides of at least 1, so its box keeps a volume and can be
    // inverted for picking.
    summary.extent = {std::max(extent.x, 1.0f), std::max(extent.y, 1.0f), std::max(extent.z, 1.0f)};
    // The division is made for each part, so leftovers of different parts never join into a
    // triangle: parts of 4 and 5 indices count as 2, not 3.
    for (const DecorPart& part : mesh.parts) summary.triangles += part.indices.size() / 3;
    return summary;
}

}  // namespace vq
