// Scenes the photo render's tests and benchmarks are built from.
#pragma once

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "raytrace/records/render_scene.h"

namespace vq::raytrace_fixtures {

// A plain diffuse material of that sRGB colour.
inline RenderMaterial plain_material(Float3 rgb, float nature = 0, float gloss = 0) {
    RenderMaterial m;
    m.color = {rgb[0], rgb[1], rgb[2], 1};
    m.accent = {rgb[0] * 0.85f, rgb[1] * 0.85f, rgb[2] * 0.85f, -1};
    m.params = {nature, gloss, 0.3f, 0};
    return m;
}

// The twelve triangles of the box [lo, hi], outward normals, panel-frame
// positions measured from lo; faces across Z are panel faces, the others
// edges (top/bottom across X, left/right across Y).
inline void add_box(RenderScene& scene, Float3 lo, Float3 hi, std::uint32_t material) {
    struct Face {
        int axis;
        float sign;
    };
    for (const Face f : {Face{0, -1}, Face{0, 1}, Face{1, -1}, Face{1, 1}, Face{2, -1}, Face{2, 1}}) {
        const int u = (f.axis + 1) % 3;
        const int v = (f.axis + 2) % 3;
        std::array<Float3, 4> c;
        for (int i = 0; i < 4; ++i) {
            Float3 p{};
            p[f.axis] = f.sign > 0 ? hi[f.axis] : lo[f.axis];
            p[u] = (i == 1 || i == 2) ? hi[u] : lo[u];
            p[v] = (i >= 2) ? hi[v] : lo[v];
            c[i] = p;
        }
        // Wind the quad so that its face normal points outwards.
        if (f.sign < 0) std::swap(c[1], c[3]);
        Float3 normal{};
        normal[f.axis] = f.sign;
        for (const std::array<int, 3> corners : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
            RenderTriangle t;
            for (int k = 0; k < 3; ++k) {
                const Float3& p = c[corners[k]];
                t.v[k].pos = p;
                t.v[k].normal = normal;
                t.v[k].local = {p[0] - lo[0], p[1] - lo[1], p[2] - lo[2]};
            }
            t.local_normal = normal;
            t.material = material;
            scene.triangles.push_back(t);
        }
    }
}

// One rectangle corner + s·e1 + t·e2, facing e1 × e2, as a panel face.
inline void add_quad(RenderScene& scene, Float3 corner, Float3 e1, Float3 e2, std::uint32_t material) {
    const Float3 n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const Float3 unit{n[0] / len, n[1] / len, n[2] / len};
    const auto at = [&](float s, float t) {
        return Float3{corner[0] + s * e1[0] + t * e2[0], corner[1] + s * e1[1] + t * e2[1],
                      corner[2] + s * e1[2] + t * e2[2]};
    };
    const std::array<Float3, 4> c{at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
    const std::array<Float3, 4> local{Float3{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (const std::array<int, 3> corners : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        RenderTriangle t;
        for (int k = 0; k < 3; ++k) {
            t.v[k].pos = c[corners[k]];
            t.v[k].normal = unit;
            t.v[k].local = local[corners[k]];
        }
        t.local_normal = {0, 0, 1};
        t.material = material;
        scene.triangles.push_back(t);
    }
}

// A camera at `eye` looking along −Z, Y up.
inline RenderCamera front_camera(Float3 eye, float half_extent, bool orthographic) {
    RenderCamera c;
    c.eye = eye;
    c.right = {1, 0, 0};
    c.up = {0, 1, 0};
    c.fwd = {0, 0, -1};
    c.half_extent = half_extent;
    c.orthographic = orthographic;
    return c;
}

// Random triangles of every kind a scene brings: small scattered ones, long
// slivers, huge ones spanning the rest, duplicates, points, flat layers.
inline std::vector<TrianglePositions> random_soup(std::uint32_t seed, std::size_t n) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> place(-5000, 5000);
    std::uniform_real_distribution<float> small(-50, 50);
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<TrianglePositions> tris;
    while (tris.size() < n) {
        const int k = kind(rng);
        const float x = place(rng), y = place(rng), z = place(rng);
        if (k == 0 && !tris.empty()) {
            tris.push_back(tris[rng() % tris.size()]);
        } else if (k == 1) {
            tris.push_back({x, y, z, x, y, z, x, y, z});
        } else if (k == 2) {
            tris.push_back({place(rng), place(rng), place(rng), place(rng), place(rng), place(rng), place(rng),
                            place(rng), place(rng)});
        } else if (k == 3) {
            tris.push_back({x, 0, z, x + small(rng), 0, z + small(rng), x + small(rng), 0, z});
        } else {
            tris.push_back({x, y, z, x + small(rng), y + small(rng), z + small(rng), x + small(rng), y + small(rng),
                            z + small(rng)});
        }
    }
    return tris;
}

// A scene of those triangles, all of one grey material.
inline RenderScene soup_scene(const std::vector<TrianglePositions>& tris) {
    RenderScene scene;
    scene.materials.push_back(plain_material({0.5f, 0.5f, 0.5f}));
    for (const TrianglePositions& p : tris) {
        RenderTriangle t;
        for (int k = 0; k < 3; ++k) t.v[k].pos = {p[3 * k], p[3 * k + 1], p[3 * k + 2]};
        scene.triangles.push_back(t);
    }
    return scene;
}

}  // namespace vq::raytrace_fixtures
