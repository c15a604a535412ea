/*
 * Flattens the scene into the float arrays the compute shader reads, and fills the parameter block
 * that goes with each tile. Triangles are written in the hierarchy's leaf order, not the scene's,
 * so positions, attributes and lights share one index. The scene data comes first: the parameters
 * take their counts, light area and texture repeats from it.
 */
#include "raytrace/gpu/gpu_scene.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace vq {

namespace gpu_scene_detail {

void put3(std::vector<float>& out, const Float3& v, float w = 0) { out.insert(out.end(), {v[0], v[1], v[2], w}); }

void put4(float (&out)[4], const Float3& v, float w = 0) {
    out[0] = v[0];
    out[1] = v[1];
    out[2] = v[2];
    out[3] = w;
}

Float3 normalised(const Float3& v) {
    const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Written as a negation so that a NaN length, like a zero one, gives the zero vector instead
    // of a division.
    if (!(n > 0)) return {0, 0, 0};
    return {v[0] / n, v[1] / n, v[2] / n};
}

}  // namespace gpu_scene_detail

using namespace gpu_scene_detail;

std::array<float, 32> pack_material(const RenderMaterial& m) {
    std::array<float, 32> out{};
    std::copy(m.color.begin(), m.color.end(), out.begin());
    std::copy(m.accent.begin(), m.accent.end(), out.begin() + 4);
    std::copy(m.params.begin(), m.params.end(), out.begin() + 8);
    // The four edges start at 12, 16, 20 and 24, which ends them just before the texture layer at
    // 28.
    for (std::size_t e = 0; e < 4; ++e) std::copy(m.edges[e].begin(), m.edges[e].end(), out.begin() + 12 + 4 * e);
    out[28] = m.texture_layer;
    out[29] = m.emission;
    // Being hidden from the camera wins: a material with both flags set gets 2.
    out[30] = m.hidden_from_camera ? 2.0f : (m.room_or_decor ? 1.0f : 0.0f);
    out[31] = static_cast<float>(m.aspect);
    return out;
}

GpuSceneData build_gpu_scene_data(const RenderScene& scene, const Bvh& bvh) {
    GpuSceneData data;
    data.nodes = bvh.nodes;
    data.triangle_count = static_cast<std::uint32_t>(bvh.tri_indices.size());
    // Per triangle, 12 floats are three positions of four, and 28 are seven vectors: three
    // normals, three local positions and the local normal.
    data.pos.reserve(bvh.tri_indices.size() * 12);
    data.attr.reserve(bvh.tri_indices.size() * 28);
    for (std::size_t i = 0; i < bvh.tri_indices.size(); ++i) {
        const RenderTriangle& t = scene.triangles[bvh.tri_indices[i]];
        // The material index travels as raw bits in the fourth float of the first vertex. A
        // conversion to float would round large indices; the reader must take the bits back as an
        // integer.
        put3(data.pos, t.v[0].pos, std::bit_cast<float>(t.material));
        put3(data.pos, t.v[1].pos);
        put3(data.pos, t.v[2].pos);
        for (const RenderVertex& v : t.v) put3(data.attr, v.normal);
        for (const RenderVertex& v : t.v) put3(data.attr, v.local);
        put3(data.attr, t.local_normal);
        if (t.material < scene.materials.size() && scene.materials[t.material].emission > 0) {
            const Float3& p0 = t.v[0].pos;
            const Float3 e1{t.v[1].pos[0] - p0[0], t.v[1].pos[1] - p0[1], t.v[1].pos[2] - p0[2]};
            const Float3 e2{t.v[2].pos[0] - p0[0], t.v[2].pos[1] - p0[1], t.v[2].pos[2] - p0[2]};
            const Float3 c{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
            const float area = 0.5f * std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
            // Triangles of almost no area are left out. The others store the running total: areas
            // 2 and 3 give 2, then 5, so the last entry equals `light_area`. The index stored is
            // the leaf position `i`.
            if (area > 1e-6f) {
                data.light_area += area;
                data.lights.insert(data.lights.end(),
                                   {std::bit_cast<float>(static_cast<std::uint32_t>(i)), data.light_area, area, 0});
                ++data.light_count;
            }
        }
    }
    for (const RenderMaterial& m : scene.materials) {
        const std::array<float, 32> packed = pack_material(m);
        data.mats.insert(data.mats.end(), packed.begin(), packed.end());
    }

    data.repeat.fill(600);
    std::uint32_t side = 0;
    for (const RenderTexture& t : scene.textures) side = std::max(side, t.side);
    // At least one texel and, below, one layer, because GL refuses texture storage of size 0.
    data.atlas_side = std::max<std::uint32_t>(side, 1);
    const std::size_t used = std::min<std::size_t>(scene.textures.size(), max_atlas_layers);
    data.atlas_layers = static_cast<std::uint32_t>(std::max<std::size_t>(used, 1));
    const std::size_t layer_bytes = static_cast<std::size_t>(data.atlas_side) * data.atlas_side * 4;
    data.atlas.assign(layer_bytes * data.atlas_layers, 0);
    for (std::size_t k = 0; k < used; ++k) {
        const RenderTexture& t = scene.textures[k];
        data.repeat[k] = std::max(t.repeat_mm, 10.0f);
        // Only a texture that fills a layer exactly is copied, which keeps the memcpy within both
        // buffers. With sides 256 and 512 the atlas side is 512, and the layer of the smaller one
        // stays zero.
        if (t.side == data.atlas_side && t.rgba.size() == layer_bytes) {
            std::memcpy(data.atlas.data() + k * layer_bytes, t.rgba.data(), layer_bytes);
        }
    }
    return data;
}

GpuParams make_gpu_params(const RenderCamera& camera, const RenderRequest& request, std::uint32_t width,
                          std::uint32_t height, const GpuSceneData& data, std::uint32_t pass,
                          const std::array<std::uint32_t, 4>& tile) {
    GpuParams p;
    put4(p.eye, camera.eye);
    put4(p.right, normalised(camera.right));
    put4(p.up, normalised(camera.up));
    put4(p.fwd, normalised(camera.fwd));
    // A half extent of 1 at 1920 × 1080 gives about 1.78 across. `height` must not be 0.
    p.lens[0] = camera.half_extent * static_cast<float>(width) / static_cast<float>(height);
    p.lens[1] = camera.half_extent;
    p.lens[2] = camera.orthographic ? 1.0f : 0.0f;
    p.lens[3] = 200000;
    p.size[0] = width;
    p.size[1] = height;
    p.size[2] = pass;
    p.size[3] = request_bounces(request);
    std::copy(tile.begin(), tile.end(), p.tile);
    const RenderLighting l = request_lighting(request);
    put4(p.sun_dir, l.sun_dir, l.sun_cos);
    put4(p.sun_col, l.sun_col, l.sun_on ? 1.0f : 0.0f);
    put4(p.sky_top, l.sky_top);
    put4(p.sky_hor, l.sky_hor);
    put4(p.sky_gnd, l.sky_gnd);
    const auto linear = [](const Float3& c) {
        return Float3{std::pow(c[0], 2.2f), std::pow(c[1], 2.2f), std::pow(c[2], 2.2f)};
    };
    put4(p.back_top, linear(request.background_top));
    put4(p.back_bot, linear(request.background_bottom));
    const std::size_t rects = std::min<std::size_t>(request.lights.size(), 4);
    p.counts[0] = data.triangle_count;
    p.counts[1] = data.light_count;
    p.counts[2] = static_cast<std::uint32_t>(rects);
    // The counts are integers, so the area is stored as the bits of its float.
    p.counts[3] = std::bit_cast<std::uint32_t>(data.light_area);
    for (std::size_t k = 0; k < rects; ++k) {
        const RectLight& r = request.lights[k];
        // The parts start at floats 0, 4, 8 and 12 of the record, and the fourth float of each is
        // not written here. Lights after the fourth are left out.
        const Float3* parts[4] = {&r.corner, &r.e1, &r.e2, &r.emit};
        for (int j = 0; j < 4; ++j) {
            for (int c = 0; c < 3; ++c) p.rects[k][4 * j + c] = (*parts[j])[c];
        }
    }
    for (std::size_t k = 0; k < max_atlas_layers; ++k) p.texinfo[k][0] = data.repeat[k];
    return p;
}

}  // namespace vq
