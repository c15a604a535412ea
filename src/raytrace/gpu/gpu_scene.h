#pragma once
// The byte layouts the compute shader reads: the scene turned into flat
// lists of little-endian 32-bit values once per render (triangles in the
// hierarchy's order, so that a leaf is a contiguous range), and the
// parameter block written before each tile.

#include <array>
#include <cstdint>
#include <vector>

#include "raytrace/bvh/bvh.h"
#include "raytrace/records/render_scene.h"

namespace vq {

// The uniform block `Params`, 752 bytes, std140.
struct GpuParams {
    float eye[4] = {};
    float right[4] = {};
    float up[4] = {};
    float fwd[4] = {};
    float lens[4] = {};  // half extents, 1 when orthographic, orthographic pull-back in mm
    std::uint32_t size[4] = {};   // width, height, pass, bounce limit
    std::uint32_t tile[4] = {};   // x0, y0, width, height
    float sun_dir[4] = {};        // w: cosine of the sun disc's half angle
    float sun_col[4] = {};        // w: 1 when the sun is on
    float sky_top[4] = {};
    float sky_hor[4] = {};
    float sky_gnd[4] = {};
    float back_top[4] = {};  // linear
    float back_bot[4] = {};
    std::uint32_t counts[4] = {};  // triangles, emissive triangles, rectangle lights, emissive area (f32 bits)
    float rects[4][16] = {};       // corner, e1, e2, emit as vec4
    float texinfo[16][4] = {};     // x: repeat length of atlas layer k
};
static_assert(sizeof(GpuParams) == 752);

inline constexpr std::uint32_t max_atlas_layers = 16;

struct GpuSceneData {
    std::vector<float> pos;     // 3 vec4 per triangle; w of the first holds the material's bits
    std::vector<float> attr;    // 7 vec4 per triangle: normals, panel-frame positions, panel-frame face normal
    std::vector<float> mats;    // 8 vec4 per material
    std::vector<float> lights;  // 1 vec4 per emissive triangle: position bits, cumulative area, area, 0
    std::vector<BvhNode> nodes;
    std::uint32_t triangle_count = 0;
    std::uint32_t light_count = 0;
    float light_area = 0;
    std::array<float, max_atlas_layers> repeat{};  // texinfo x per layer
    std::uint32_t atlas_side = 1;
    std::uint32_t atlas_layers = 1;
    std::vector<std::uint8_t> atlas;  // atlas_layers × side × side RGBA
};

// The 32 floats of one material: color, accent, params, the four edges,
// then texture layer, emission, 2 hidden / 1 room or decor / 0, aspect.
std::array<float, 32> pack_material(const RenderMaterial& material);

// The scene in the hierarchy's triangle order, with the light table (only
// triangles of area above 10^-6 mm² whose existing material glows) and the
// atlas (the first 16 textures; a texture whose side is not the largest
// side, or whose pixels do not fill it, leaves its layer blank).
GpuSceneData build_gpu_scene_data(const RenderScene& scene, const Bvh& bvh);

// The parameter block of one tile of pass `pass`: camera axes normalised,
// lighting from the request, background raised to the power 2.2.
GpuParams make_gpu_params(const RenderCamera& camera, const RenderRequest& request, std::uint32_t width,
                          std::uint32_t height, const GpuSceneData& data, std::uint32_t pass,
                          const std::array<std::uint32_t, 4>& tile);

}  // namespace vq
