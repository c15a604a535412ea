#pragma once
// The ray tracer's input: a flat list of triangles in millimetres, a table of
// distinct materials and the material images. The CPU path reads these
// records directly; the GPU path turns them into buffers once per render.

#include <array>
#include <cstdint>
#include <vector>

#include "raytrace/records/render_request.h"

namespace vq {

struct RenderVertex {
    Float3 pos{};     // mm
    Float3 normal{};  // shading normal; zero makes the renderers use the face normal
    Float3 local{};   // position in the panel's own frame, z across the thickness
};

struct RenderTriangle {
    std::array<RenderVertex, 3> v{};
    Float3 local_normal{};  // face normal in the panel's frame; |z| > 0.5 on faces, else an edge
    std::uint32_t material = 0;  // index into `materials`
};

struct RenderMaterial {
    std::array<std::array<float, 4>, 4> edges{};  // top, bottom, left, right: band rgb, > 0.5 when banded
    std::array<float, 4> color{};   // base sRGB and a value passed on unchanged
    std::array<float, 4> accent{};  // accent rgb and the decor scale (positive: patterned)
    std::array<float, 4> params{};  // nature code, gloss, decor seed, grain turn (> 0.5)
    float texture_layer = 0;        // atlas layer + 1; 0 none
    float emission = 0;             // > 0 glows, and its triangles light the scene
    std::uint8_t aspect = 0;        // imposed look: 0 none, 4 metal, 5 glass
    bool room_or_decor = false;
    bool hidden_from_camera = false;  // camera rays pass through it
};

struct RenderTexture {
    std::vector<std::uint8_t> rgba;  // side × side pixels, rows from the top
    std::uint32_t side = 0;
    float repeat_mm = 600;  // length covered by one copy of the image
};

struct RenderScene {
    std::vector<RenderTriangle> triangles;
    std::vector<RenderMaterial> materials;
    std::vector<RenderTexture> textures;
};

// Floats compare numerically (0 equals −0, a NaN equals nothing), bytes exactly.
bool same_render_material(const RenderMaterial& a, const RenderMaterial& b);

// The index of an equal material, searching from the newest entry back;
// otherwise the material is appended and its index returned.
std::uint32_t add_render_material(RenderScene& scene, const RenderMaterial& material);

// The nine coordinates of each triangle's vertices, in scene order.
using TrianglePositions = std::array<float, 9>;
std::vector<TrianglePositions> triangle_positions(const RenderScene& scene);

}  // namespace vq
