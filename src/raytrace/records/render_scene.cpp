/*
 * Keeps the material table free of duplicates, so that triangles can share an index, and flattens
 * vertex positions into nine floats per triangle.
 */
#include "raytrace/records/render_scene.h"

namespace vq {

bool same_render_material(const RenderMaterial& a, const RenderMaterial& b) {
    for (std::size_t e = 0; e < 4; ++e) {
        if (a.edges[e] != b.edges[e]) return false;
    }
    return a.color == b.color && a.accent == b.accent && a.params == b.params && a.texture_layer == b.texture_layer &&
           a.emission == b.emission && a.aspect == b.aspect && a.room_or_decor == b.room_or_decor &&
           a.hidden_from_camera == b.hidden_from_camera;
}

std::uint32_t add_render_material(RenderScene& scene, const RenderMaterial& material) {
    // Testing before the decrement lets the unsigned index reach 0 without wrapping, and skips an
    // empty table. The search is linear, so its cost grows with the number of distinct materials.
    // A material holding a NaN never matches and is appended at each call.
    for (std::size_t i = scene.materials.size(); i-- > 0;) {
        if (same_render_material(scene.materials[i], material)) return static_cast<std::uint32_t>(i);
    }
    scene.materials.push_back(material);
    return static_cast<std::uint32_t>(scene.materials.size() - 1);
}

std::vector<TrianglePositions> triangle_positions(const RenderScene& scene) {
    std::vector<TrianglePositions> out;
    out.reserve(scene.triangles.size());
    for (const RenderTriangle& t : scene.triangles) {
        out.push_back({t.v[0].pos[0], t.v[0].pos[1], t.v[0].pos[2], t.v[1].pos[0], t.v[1].pos[1], t.v[1].pos[2],
                       t.v[2].pos[0], t.v[2].pos[1], t.v[2].pos[2]});
    }
    return out;
}

}  // namespace vq
