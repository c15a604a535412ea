/*
 * Renders a scene on the processor by path tracing, for use without a graphics card. render_cpu
 * checks the scene, builds a context of hierarchy, leaf triangles and linear colours, then runs
 * one pass after another. In a pass, threads take rows from a shared counter, trace one path per
 * pixel and add each finished row to the CpuSums under its mutex. Previews and the denoised image
 * are made from those sums between or after passes, when no worker is running. The context keeps
 * pointers to the scene and the request, so both must outlive it.
 */
#include "raytrace/cpu/cpu_tracer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <thread>

#include "parallel.h"
#include "platform/thread_start.h"
#include "raytrace/image/denoise.h"
#include "raytrace/image/tone_map.h"

namespace vq {

namespace cpu_tracer_detail {

constexpr float pi = 3.14159265f;
constexpr float eps = 0.05f;  // mm, moves ray origins off surfaces
constexpr float far_away = 1e9f;

Vec3f v3(const Float3& a) { return {a[0], a[1], a[2]}; }
Vec3f mul(Vec3f a, Vec3f b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vec3f mix(Vec3f a, Vec3f b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }
float max3(Vec3f a) { return std::max(std::max(a.x, a.y), a.z); }
// Turns display values into linear ones with power 2.2, so 0.5 becomes about 0.218. Zero and
// negative values give 0, since a negative base would make pow return NaN.
Vec3f lin(Vec3f c) {
    const auto f = [](float x) { return x > 0 ? std::pow(x, 2.2f) : 0.0f; };
    return {f(c.x), f(c.y), f(c.z)};
}
Vec3f rgb3(const std::array<float, 4>& c) { return {c[0], c[1], c[2]}; }

// The random sequence of one pixel and pass: a Wang hash of (pass, x, row),
// then xorshift steps.
struct Rng {
    // Never zero, because xorshift maps zero to itself for ever. The constructor sets the lowest
    // bit, and the steps in next never turn a non-zero state into zero.
    std::uint32_t state;

    // The same pass, x and row give the same sequence whichever thread traces the pixel. Pixel (0,
    // 0) of pass 0 starts from s = 0, and the constant 61 still takes it to 549 in the next step.
    Rng(std::uint32_t pass, std::uint32_t x, std::uint32_t row) {
        std::uint32_t s = (pass * 26699u) ^ (x * 1973u) ^ (row * 9277u);
        s = (s ^ 61u ^ (s >> 16)) * 9u;
        s = s ^ (s >> 4);
        s = s * 668265261u;
        s = s ^ (s >> 15);
        state = s | 1u;
    }

    // The upper 24 bits fit a float exactly, so the result runs from 0 to 16777215/16777216 and
    // never reaches 1.
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
    }
};

// A direction (x, y, z) in the basis around the unit axis a.
Vec3f in_basis(Vec3f a, float x, float y, float z) {
    // The helper axis must not be nearly parallel to a, or the cross product would shrink towards
    // zero and leave no usable tangent. The x axis serves until a itself leans to x by more than
    // 0.9.
    const Vec3f h = std::fabs(a.x) > 0.9f ? Vec3f{0, 1, 0} : Vec3f{1, 0, 0};
    const Vec3f t = normalize_or_zero(cross(a, h));
    const Vec3f b = cross(a, t);
    return x * t + y * b + z * a;
}

// Picks a point on the unit disc with squared radius r1 and lifts it to the hemisphere around n:
// r1 = 0.25 gives radius 0.5 and height 0.866. The density is cosine over pi, which cancels the
// cosine and the 1/pi of a diffuse surface, so the caller multiplies by the albedo alone.
Vec3f cosine_direction(Vec3f n, Rng& rng) {
    const float r1 = rng.next();
    const float r2 = rng.next();
    const float r = std::sqrt(r1);
    const float phi = 2 * pi * r2;
    return normalize_or_zero(in_basis(n, r * std::cos(phi), r * std::sin(phi), std::sqrt(std::max(0.0f, 1 - r1))));
}

// The mirror direction, blurred by a cosine-weighted one scaled by rough squared: 0.1 adds only
// 0.01 of it, 0.45 about 0.2. The sum can point below the surface, which trace_pixel_cpu tests
// afterwards.
Vec3f glossy_direction(Vec3f d, Vec3f n, float rough, Rng& rng) {
    const Vec3f r = d - (2 * dot(d, n)) * n;
    const Vec3f w = cosine_direction(n, rng);
    return normalize_or_zero(r + (rough * rough) * w);
}

// Blends from the horizon colour up to the top or down to the ground colour. Powers below 1 make
// it leave the horizon quickly: d.y = 0.1 is already a quarter of the way to the top. The sign is
// turned before the second pow, which needs a base of at least 0.
Vec3f sky(const RenderLighting& l, Vec3f d) {
    if (d.y >= 0) return mix(v3(l.sky_hor), v3(l.sky_top), std::pow(d.y, 0.6f));
    return mix(v3(l.sky_hor), v3(l.sky_gnd), std::pow(-d.y, 0.4f));
}

// Hands every ray to the recorder when there is one.
struct Tracer {
    const CpuContext& context;
    std::vector<RecordedRay>* record;

    CpuHit operator()(Vec3f o, Vec3f d, float tmax) const {
        if (record) record->push_back({o, d, tmax});
        return trace_cpu(context, o, d, tmax);
    }
};

// The share of light, per channel, that comes through from o along d within tmax. Any surface
// other than glass stops it entirely, light-emitting ones included. At most six glass faces are
// looked through, and what is left after the sixth counts as arriving.
Vec3f shadow(const Tracer& trace, Vec3f o, Vec3f d, float tmax) {
    const CpuContext& c = trace.context;
    Vec3f tr{1, 1, 1};
    float remaining = tmax;
    for (int layer = 0; layer < 6; ++layer) {
        const CpuHit h = trace(o, d, remaining);
        if (!h.hit) return tr;
        const RenderMaterial& m = c.scene->materials[c.scene->triangles[h.triangle].material];
        if (cpu_surface_kind(m) != SurfaceKind::Glass) return {};
        const Vec3f colour = c.linear_colours[c.scene->triangles[h.triangle].material][0];
        // Each face keeps 92 % and takes on a quarter of the glass colour: clear white glass
        // passes 0.92, or 0.846 through the two faces of a pane, and a channel the glass lacks
        // passes 0.92 × 0.75 = 0.69.
        tr = 0.92f * mul(tr, mix({1, 1, 1}, colour, 0.25f));
        // The extra eps keeps the next ray from meeting the same face again. The remaining length
        // loses the same amount, so the end of the shadow ray stays where it was.
        o = o + (h.t + eps) * d;
        remaining -= h.t + eps;
        if (remaining <= 0) return tr;
    }
    return tr;
}

// The cosine is left to the caller. Glass and lights never get here, since trace_pixel_cpu deals
// with them before it calls direct.
Vec3f eval_bsdf(const CpuSurface& s) {
    return s.kind == SurfaceKind::Metal ? 0.5f * s.albedo : (1 / pi) * s.albedo;
}

// Estimates the light that reaches the surface straight from the sun and the rectangular lights,
// with one random point on each per call. The noise this leaves averages out over the passes.
Vec3f direct(const Tracer& trace, const CpuSurface& s, Rng& rng) {
    const CpuContext& c = trace.context;
    const RenderLighting& l = c.lighting;
    const Vec3f o = s.p + eps * s.ng;
    Vec3f sum;
    if (l.sun_on) {
        // A cosine drawn evenly between sun_cos and 1 spreads directions evenly over the cone
        // around sun_dir, and sun_cos = 1 leaves just the axis. Nothing is multiplied by the
        // cone's solid angle, so a wider cone softens shadows rather than adding light.
        const float ct = l.sun_cos + (1 - l.sun_cos) * rng.next();
        const float st = std::sqrt(std::max(0.0f, 1 - ct * ct));
        const float phi = 2 * pi * rng.next();
        const Vec3f dir = normalize_or_zero(in_basis(v3(l.sun_dir), st * std::cos(phi), st * std::sin(phi), ct));
        const float nl = dot(s.n, dir);
        // Both normals must face the light: the interpolated one gives the cosine, while the
        // geometric one rejects light from behind the real triangle.
        if (nl > 0 && dot(s.ng, dir) > 0) {
            sum = sum + nl * mul(mul(eval_bsdf(s), v3(l.sun_col)), shadow(trace, o, dir, far_away));
        }
    }
    for (const RectLight& light : c.request->lights) {
        // Drawn before the tests that may skip the light, so each light uses two numbers of the
        // sequence in either case.
        const float r1 = rng.next();
        const float r2 = rng.next();
        const Vec3f e1 = v3(light.e1);
        const Vec3f e2 = v3(light.e2);
        const Vec3f q = v3(light.corner) + r1 * e1 + r2 * e2;
        const Vec3f cr = cross(e1, e2);
        // The cross product's length is the area of the parallelogram e1 and e2 span. Its
        // direction is the side that emits, so exchanging e1 and e2 turns the light round.
        const float area = length(cr);
        const Vec3f ln = (1 / std::max(area, 1e-6f)) * cr;
        const Vec3f dv = q - o;
        // Held at 1 or more so that the division by the squared distance stays bounded when the
        // point lies almost on the light.
        const float dist2 = std::max(dot(dv, dv), 1.0f);
        const float dist = std::sqrt(dist2);
        const Vec3f dir = (1 / dist) * dv;
        const float cos_l = -dot(dir, ln);
        if (cos_l <= 0) continue;
        const float nl = dot(s.n, dir);
        if (!(nl > 0 && dot(s.ng, dir) > 0)) continue;
        // Turns the uniform choice over the light's area into light received: a light of area
        // 10,000 that faces the surface squarely from a distance of 100 gives 1 × 1 × 10,000 /
        // 10,000 = 1.
        const float g = nl * cos_l * area / dist2;
        // The shadow ray stops 2 eps short of the sampled point, so that a surface lying in the
        // light's own plane does not block it.
        sum = sum + g * mul(mul(eval_bsdf(s), v3(light.emit)), shadow(trace, o, dir, dist - 2 * eps));
    }
    return sum;
}

}  // namespace cpu_tracer_detail

using namespace cpu_tracer_detail;

// The order decides: emission beats everything, then a non-zero aspect settles the kind, and only
// aspect 0 looks at params[0]. That is a float, so it is matched in bands: 6 means glass, 7 metal,
// and anything else is diffuse.
SurfaceKind cpu_surface_kind(const RenderMaterial& m) {
    if (m.emission > 0) return SurfaceKind::Light;
    if (m.aspect == 5) return SurfaceKind::Glass;
    if (m.aspect == 4) return SurfaceKind::Metal;
    if (m.aspect != 0) return SurfaceKind::Diffuse;
    const float nature = m.params[0];
    if (nature > 5.5f && nature < 6.5f) return SurfaceKind::Glass;
    if (nature > 6.5f && nature < 7.5f) return SurfaceKind::Metal;
    return SurfaceKind::Diffuse;
}

Result<CpuContext> build_cpu_context(const RenderScene& scene, const RenderRequest& request) {
    CpuContext c;
    c.scene = &scene;
    c.request = &request;
    const std::vector<TrianglePositions> positions = triangle_positions(scene);
    Result<Bvh> bvh = build_bvh(positions);
    if (!bvh) return std::unexpected(bvh.error());
    c.bvh = std::move(*bvh);
    c.leaf_triangles.reserve(positions.size());
    // Triangles are stored in the order of tri_indices, so a leaf's first and count index
    // leaf_triangles directly and its triangles lie side by side in memory. Each is kept as one
    // corner and two edges, the form the intersection test needs.
    for (const std::uint32_t t : c.bvh.tri_indices) {
        const TrianglePositions& p = positions[t];
        const Vec3f p0{p[0], p[1], p[2]};
        const Vec3f p1{p[3], p[4], p[5]};
        const Vec3f p2{p[6], p[7], p[8]};
        c.leaf_triangles.push_back({p0, p1 - p0, p2 - p0});
    }
    c.linear_colours.reserve(scene.materials.size());
    for (const RenderMaterial& m : scene.materials) {
        // One entry per material, in the scene's order: the base colour at 0 and the four edges at
        // 1 to 4, hence the 1 + edge in surface_cpu.
        c.linear_colours.push_back({lin(rgb3(m.color)), lin(rgb3(m.edges[0])), lin(rgb3(m.edges[1])),
                                    lin(rgb3(m.edges[2])), lin(rgb3(m.edges[3]))});
    }
    // Texture bytes go through the same power 2.2 by table, which spares three pow calls per
    // textured hit. Byte 128 becomes about 0.22.
    for (int b = 0; b < 256; ++b) c.linear_bytes[b] = std::pow(static_cast<float>(b) / 255.0f, 2.2f);
    c.lighting = request_lighting(request);
    c.bounces = std::clamp<std::uint32_t>(request.max_bounces, 1, 6);
    return c;
}

// Finds the nearest triangle with t above 0.001 and below tmax, where t counts in lengths of d.
// The hit carries the triangle's number in the scene, not its place in the leaves.
CpuHit trace_cpu(const CpuContext& context, Vec3f o, Vec3f d, float tmax) {
    CpuHit best;
    // This must come before any node is read: without triangles the hierarchy still has one node,
    // whose count of 0 would pass for an interior node with children 0 and 1.
    if (context.leaf_triangles.empty()) return best;
    // A zero component gives an infinite inverse, which the box test can use: for an origin
    // outside that slab both distances are infinite with the same sign and the box is missed,
    // while between its planes the signs differ and the slab sets no bound.
    const float inv[3] = {1.0f / d.x, 1.0f / d.y, 1.0f / d.z};
    const float org[3] = {o.x, o.y, o.z};
    const BvhNode* nodes = context.bvh.nodes.data();
    const std::array<Vec3f, 3>* tris = context.leaf_triangles.data();
    float limit = tmax;
    // The entry distance of a node's box, or infinity when the ray misses it
    // within the current limit.
    const auto enter = [&](const BvhNode& node) {
        // Starting at 0 makes a box around the origin count as entered at once, and an exit
        // starting at the limit drops boxes beyond the nearest hit so far.
        float entry = 0;
        float exit = limit;
        for (int a = 0; a < 3; ++a) {
            const float t0 = (node.min[a] - org[a]) * inv[a];
            const float t1 = (node.max[a] - org[a]) * inv[a];
            entry = std::max(entry, std::min(t0, t1));
            exit = std::min(exit, std::max(t0, t1));
        }
        return entry <= exit ? entry : std::numeric_limits<float>::infinity();
    };
    // Nodes waiting with their entry distance; the nearer child is visited
    // first, so that the limit shrinks early and far subtrees are passed
    // over. The nearest hit is the same in any order.
    struct Pending {
        std::uint32_t node;
        float entry;
    };
    // Visiting an interior node takes one entry off and puts at most two on, so the stack grows by
    // no more than one per level of the tree.
    Pending stack[64];
    int top = 0;
    const float root = enter(nodes[0]);
    if (root == std::numeric_limits<float>::infinity()) return best;
    stack[top++] = {0, root};
    while (top > 0) {
        const Pending pending = stack[--top];
        // The limit may have shrunk since this node was pushed: one entered at 80 is dropped once
        // a hit at 50 is known.
        if (pending.entry > limit) continue;
        const BvhNode& node = nodes[pending.node];
        if (node.count == 0) {
            if (top + 2 > 64) continue;
            const float left = enter(nodes[node.first]);
            const float right = enter(nodes[node.first + 1]);
            const bool left_hit = left != std::numeric_limits<float>::infinity();
            const bool right_hit = right != std::numeric_limits<float>::infinity();
            if (left_hit && right_hit) {
                if (right < left) {
                    stack[top++] = {node.first, left};
                    stack[top++] = {node.first + 1, right};
                } else {
                    stack[top++] = {node.first + 1, right};
                    stack[top++] = {node.first, left};
                }
            } else if (left_hit) {
                stack[top++] = {node.first, left};
            } else if (right_hit) {
                stack[top++] = {node.first + 1, right};
            }
            continue;
        }
        for (std::uint32_t j = node.first; j < node.first + node.count; ++j) {
            const std::array<Vec3f, 3>& tri = tris[j];
            const Vec3f pv = cross(d, tri[2]);
            const float det = dot(tri[1], pv);
            // A determinant near zero means the ray runs parallel to the triangle's plane. Its
            // sign is not tested, so triangles are hit from both sides.
            if (std::fabs(det) < 1e-12f) continue;
            const Vec3f s = o - tri[0];
            const float u = dot(s, pv) / det;
            if (u < 0 || u > 1) continue;
            const Vec3f q = cross(s, tri[1]);
            const float v = dot(d, q) / det;
            // u and v are the weights of the second and third corners. With u = 0.7 and v = 0.4
            // each is in range, but their sum of 1.1 puts the point past the edge opposite the
            // first corner. As u is not negative, this test also keeps v at or below 1.
            if (v < 0 || u + v > 1) continue;
            const float t = dot(tri[2], q) / det;
            // The lower bound ignores the surface the ray starts on. Lowering the limit also
            // tightens the box tests that follow.
            if (t > 1e-3f && t < limit) {
                limit = t;
                best = {true, context.bvh.tri_indices[j], t};
            }
        }
    }
    return best;
}

// Only the fraction counts, so the texture repeats in both directions: −0.25 becomes 0.75, texel 3
// of 4. The negated test also catches NaN, and the last line catches a fraction that rounds up to
// 1, as a tiny negative input does.
std::uint32_t nearest_texel(float repeats, std::uint32_t side) {
    if (side == 0) return 0;
    const float f = repeats - std::floor(repeats);
    const float scaled = std::floor(f * static_cast<float>(side));
    if (!(scaled >= 0)) return 0;
    return scaled >= static_cast<float>(side) ? side - 1 : static_cast<std::uint32_t>(scaled);
}

// Rebuilds what shading needs from the triangle and the distance alone: position, normals turned
// against the ray, kind, roughness and linear albedo.
CpuSurface surface_cpu(const CpuContext& context, std::uint32_t triangle, Vec3f o, Vec3f d, float t) {
    const RenderScene& scene = *context.scene;
    const RenderTriangle& tri = scene.triangles[triangle];
    const Vec3f p0 = v3(tri.v[0].pos);
    const Vec3f p1 = v3(tri.v[1].pos);
    const Vec3f p2 = v3(tri.v[2].pos);
    CpuSurface s;
    s.p = o + t * d;
    const Vec3f e1 = p1 - p0;
    const Vec3f e2 = p2 - p0;
    s.ng = normalize_or_zero(cross(e1, e2));
    const Vec3f q = s.p - p0;
    const float d00 = dot(e1, e1);
    const float d11 = dot(e2, e2);
    const float d01 = dot(e1, e2);
    // Solves for the weights u and v of the second and third corners from dot products. With
    // perpendicular edges of length 10 and a point halfway along e1, u = 100 × 50 / 10,000 = 0.5.
    // The lower bound avoids dividing by zero on a triangle without area.
    const float denominator = std::max(d00 * d11 - d01 * d01, 1e-12f);
    const float u = (d11 * dot(q, e1) - d01 * dot(q, e2)) / denominator;
    const float v = (d00 * dot(q, e2) - d01 * dot(q, e1)) / denominator;
    const float w = 1 - u - v;
    s.n = normalize_or_zero(w * v3(tri.v[0].normal) + u * v3(tri.v[1].normal) + v * v3(tri.v[2].normal));
    // Vertex normals that are zero or cancel out leave no direction, so the triangle's own normal
    // takes over.
    if (s.n == Vec3f{}) s.n = s.ng;
    // The winding may disagree with the vertex normals, so ng is first brought to the side of n.
    // Only then are both turned together against the ray, which keeps them in agreement. Callers
    // rely on ng to move origins off the side the ray came from.
    if (dot(s.n, s.ng) < 0) s.ng = -s.ng;
    if (dot(s.ng, d) > 0) {
        s.ng = -s.ng;
        s.n = -s.n;
    }

    const RenderMaterial& m = scene.materials[tri.material];
    const std::array<Vec3f, 5>& linear = context.linear_colours[tri.material];
    // The base colour, made linear (power 2.2) as the albedo.
    Vec3f albedo = linear[0];
    const Vec3f ln = v3(tri.local_normal);
    // The triangle's local normal picks the colour: facing along local z it takes the texture,
    // otherwise one of the four edge colours. Materials marked room_or_decor keep the base colour.
    if (!m.room_or_decor && std::fabs(ln.z) > 0.5f) {
        const Vec3f lp = w * v3(tri.v[0].local) + u * v3(tri.v[1].local) + v * v3(tri.v[2].local);
        float a = lp.x;
        float b = lp.y;
        if (m.params[3] > 0.5f) std::swap(a, b);
        // Layers count from 1 in the material, so 0 becomes −1 and leaves the base colour, as does
        // a number past the last texture.
        const long layer = std::lround(m.texture_layer) - 1;
        if (layer >= 0 && static_cast<std::size_t>(layer) < scene.textures.size()) {
            const RenderTexture& tex = scene.textures[static_cast<std::size_t>(layer)];
            // The minimum of 10 keeps the division below finite. With a repeat of 100 and 512
            // texels a side, position 250 is 2.5 repeats and falls on texel 256.
            const float rep = std::max(tex.repeat_mm, 10.0f);
            if (tex.side > 0) {
                const std::size_t column = nearest_texel(a / rep, tex.side);
                const std::size_t row = nearest_texel(b / rep, tex.side);
                const std::size_t at = (row * tex.side + column) * 4;
                if (at + 3 <= tex.rgba.size()) {
                    albedo = {context.linear_bytes[tex.rgba[at]], context.linear_bytes[tex.rgba[at + 1]],
                              context.linear_bytes[tex.rgba[at + 2]]};
                }
            }
        }
    } else if (!m.room_or_decor) {
        int edge = 0;
        // The larger of x and y names the edge: 0 for +x, 1 for −x, 2 for −y, 3 for +y, and a tie
        // goes to y. A normal of (0, −1, 0) gives edge 2, whose colour is linear[3].
        if (std::fabs(ln.x) > std::fabs(ln.y)) {
            edge = ln.x >= 0 ? 0 : 1;
        } else {
            edge = ln.y < 0 ? 2 : 3;
        }
        // The fourth component says whether the edge has a colour of its own; otherwise it keeps
        // the base colour.
        if (m.edges[edge][3] > 0.5f) albedo = linear[1 + edge];
    }

    s.kind = cpu_surface_kind(m);
    const float gloss = std::clamp(m.params[1], 0.0f, 1.0f);
    // Gloss 0 to 1 takes metal from 0.45 down to 0.10 and the rest from 0.75 down to 0.05.
    // trace_pixel_cpu treats values below 0.2 as mirror-like, which needs a gloss above about 0.71
    // for metal and 0.79 for the rest.
    s.rough = s.kind == SurfaceKind::Metal ? 0.45f - 0.35f * gloss : 0.75f - 0.7f * gloss;
    s.albedo = albedo;
    if (s.kind == SurfaceKind::Light) s.emit = m.emission * s.albedo;
    return s;
}

// Follows one path from the camera and returns its light with weight 1, or an all-zero sum when
// the camera ray meets nothing. The random sequence depends only on pass, x and row, so the split
// among threads does not change the result.
PixelSum trace_pixel_cpu(const CpuContext& context, const RenderCamera& camera, std::uint32_t pass, std::uint32_t x,
                         std::uint32_t row, std::uint32_t width, std::uint32_t height,
                         std::vector<RecordedRay>* record) {
    const Tracer trace{context, record};
    const std::vector<RenderMaterial>& materials = context.scene->materials;
    const std::vector<RenderTriangle>& triangles = context.scene->triangles;
    Rng rng(pass, x, row);
    // A random spot inside the pixel, mapped to −1 … 1, smooths edges over the passes: x = 1 of 4
    // with a draw of 0.5 gives −0.25. The vertical one is reversed because rows count from the top
    // while up is positive.
    const float jx = ((static_cast<float>(x) + rng.next()) * 2) / static_cast<float>(width) - 1;
    const float jy = 1 - ((static_cast<float>(row) + rng.next()) * 2) / static_cast<float>(height);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float s = camera.half_extent;
    Vec3f o;
    Vec3f d;
    if (camera.orthographic) {
        o = v3(camera.eye) + (jx * s * aspect) * v3(camera.right) + (jy * s) * v3(camera.up);
        d = v3(camera.fwd);
    } else {
        o = v3(camera.eye);
        d = normalize_or_zero(v3(camera.fwd) + (jx * s * aspect) * v3(camera.right) + (jy * s) * v3(camera.up));
    }

    PixelSum out;
    Vec3f thr{1, 1, 1};
    Vec3f radiance;
    // Says whether a light met by the next ray adds its emission. After a diffuse bounce it must
    // not, because direct has already sampled the lights and they would count twice.
    bool specular = true;
    for (std::uint32_t bounce = 0; bounce < context.bounces; ++bounce) {
        CpuHit h = trace(o, d, far_away);
        if (bounce == 0) {
            // Only the camera ray passes through hidden surfaces, four at most. Later bounces and
            // shadow rays still meet them, so they go on shaping the light.
            for (int skip = 0; skip < 4 && h.hit && materials[triangles[h.triangle].material].hidden_from_camera;
                 ++skip) {
                o = o + (h.t + eps) * d;
                h = trace(o, d, far_away);
            }
        }
        if (!h.hit) {
            if (bounce > 0) radiance = radiance + mul(thr, sky(context.lighting, d));
            break;
        }
        const CpuSurface surf = surface_cpu(context, h.triangle, o, d, h.t);
        // The first surface's colour and normal, glass included, are kept to guide the denoiser.
        if (bounce == 0) {
            out.weight = 1;
            out.albedo[0] = surf.albedo.x;
            out.albedo[1] = surf.albedo.y;
            out.albedo[2] = surf.albedo.z;
            out.normal[0] = surf.n.x;
            out.normal[1] = surf.n.y;
            out.normal[2] = surf.n.z;
        }
        if (surf.kind == SurfaceKind::Light) {
            if (specular) radiance = radiance + mul(thr, surf.emit);
            break;
        }
        if (surf.kind == SurfaceKind::Glass) {
            const float c = std::clamp(-dot(d, surf.n), 0.0f, 1.0f);
            // Schlick's approximation: 4 % is reflected head-on, about 7 % at 60° and all of it at
            // grazing angles. Reflection is chosen with just this probability, so the path's
            // weight needs no factor for it.
            const float f = 0.04f + 0.96f * std::pow(1 - c, 5.0f);
            if (rng.next() < f) {
                d = d - (2 * dot(d, surf.n)) * surf.n;
                o = surf.p + eps * surf.ng;
            } else {
                // The ray goes on without bending, so its origin moves to the far side of the
                // face; on the near side it would meet the same face again.
                o = surf.p - eps * surf.ng;
                thr = mul(thr, mix({1, 1, 1}, surf.albedo, 0.25f));
            }
            specular = true;
            continue;
        }
        radiance = radiance + mul(thr, direct(trace, surf, rng));
        if (surf.kind == SurfaceKind::Metal) {
            d = glossy_direction(d, surf.n, surf.rough, rng);
            thr = mul(thr, surf.albedo);
            specular = surf.rough < 0.2f;
        } else {
            // A glossy surface sometimes reflects from its varnish instead of its colour. Dividing
            // by the probability keeps the varnish's mean share at 0.04: a roughness of 0.05 gives
            // 0.19 and a factor of 0.21, a roughness of 0.75 gives 0.05 and a factor of 0.8.
            const float p_varnish = 0.2f * (1 - surf.rough);
            if (rng.next() < p_varnish) {
                d = glossy_direction(d, surf.n, surf.rough, rng);
                thr = (0.04f / std::max(p_varnish, 0.001f)) * thr;
                specular = surf.rough < 0.2f;
            } else {
                d = cosine_direction(surf.n, rng);
                thr = mul(thr, surf.albedo);
                specular = false;
            }
        }
        // A glossy or interpolated-normal bounce can point into the surface; following it would
        // light the point from inside the object.
        if (dot(surf.ng, d) <= 0) break;
        o = surf.p + eps * surf.ng;
        // From the fourth bounce on, dim paths end at random and survivors are scaled up, which
        // leaves the mean unchanged: a weight of 0.2 survives one time in five and then counts
        // five times.
        if (bounce >= 3) {
            const float q = std::clamp(max3(thr), 0.05f, 0.95f);
            if (rng.next() > q) break;
            thr = (1 / q) * thr;
        }
    }
    if (out.weight == 0) return PixelSum{};
    const float m = max3(radiance);
    // Caps rare, very bright paths that would show as specks. All channels shrink together to keep
    // the hue: (80, 40, 20) becomes (40, 20, 10).
    if (m > 40) radiance = (40 / m) * radiance;
    out.radiance[0] = radiance.x;
    out.radiance[1] = radiance.y;
    out.radiance[2] = radiance.z;
    return out;
}

unsigned cpu_worker_count() {
    // Those the process may run on: the machine's, or those it is bound to.
    if (std::thread::hardware_concurrency() == 0) return 4;
    return static_cast<unsigned>(machine_threads());
}

namespace cpu_tracer_detail {

// What the workers of one pass share. It lives on the stack of run_cpu_pass, which joins every
// thread before it returns.
struct PassShared {
    const CpuContext& context;
    const RenderCamera& camera;
    std::uint32_t pass;
    std::uint32_t width;
    std::uint32_t height;
    const std::atomic<bool>& cancel;
    CpuSums& sums;
    std::atomic<std::uint32_t> next_row{0};
    std::atomic<bool> failed{false};
};

// Run by each worker until the rows run out or the render is cancelled. An exception must not
// leave a thread, as that would end the program, so it is caught and becomes the failed flag.
void render_rows(PassShared& shared) {
    try {
        std::vector<PixelSum> row_buffer(shared.width);
        for (;;) {
            // The atomic step hands each row to one worker only, and fast workers simply take more
            // rows.
            const std::uint32_t row = shared.next_row.fetch_add(1);
            if (row >= shared.height || shared.cancel.load()) return;
            for (std::uint32_t x = 0; x < shared.width; ++x) {
                row_buffer[x] = trace_pixel_cpu(shared.context, shared.camera, shared.pass, x, row, shared.width,
                                                shared.height);
            }
            // The lock is taken once the whole row is traced, so workers wait for each other only
            // during the additions.
            std::lock_guard lock(shared.sums.mutex);
            if (shared.sums.poisoned) continue;
            PixelSum* out = &shared.sums.pixels[static_cast<std::size_t>(row) * shared.width];
            for (std::uint32_t x = 0; x < shared.width; ++x) {
                const PixelSum& a = row_buffer[x];
                PixelSum& b = out[x];
                for (int k = 0; k < 3; ++k) {
                    b.radiance[k] += a.radiance[k];
                    b.albedo[k] += a.albedo[k];
                    b.normal[k] += a.normal[k];
                }
                b.weight += a.weight;
            }
        }
    } catch (...) {
        shared.failed = true;
    }
}

}  // namespace cpu_tracer_detail

// Adds one pass to the sums. A cancelled pass also returns success, with only some rows added, so
// the caller has to check cancel itself.
Result<void> run_cpu_pass(const CpuContext& context, const RenderCamera& camera, std::uint32_t pass,
                          std::uint32_t width, std::uint32_t height, const std::atomic<bool>& cancel, CpuSums& sums,
                          unsigned workers) {
    PassShared shared{context, camera, pass, width, height, cancel, sums};
    std::vector<std::thread> threads;
    const auto rows = [&shared] { render_rows(shared); };
    for (unsigned i = 0; i < std::max(workers, 1u); ++i) {
        std::optional<std::thread> thread = start_thread(rows);
        if (!thread) {
            // The rows of workers the system had no thread for are traced by
            // those started and by this thread, into the same sums.
            rows();
            break;
        }
        threads.push_back(std::move(*thread));
    }
    // Joining comes before the flag is read, so every worker's failure is seen and none still uses
    // shared.
    for (std::thread& t : threads) t.join();
    if (shared.failed) {
        std::lock_guard lock(sums.mutex);
        // A failed pass may have left rows out, so the sums are marked and cpu_pixel_layers and
        // cpu_result_image give empty results from then on.
        sums.poisoned = true;
        return std::unexpected(Error{"Une tâche de calcul du rendu a échoué.", {}});
    }
    return {};
}

PixelLayers cpu_pixel_layers(CpuSums& sums, std::uint32_t passes_counted) {
    std::lock_guard lock(sums.mutex);
    PixelLayers layers;
    if (sums.poisoned) return layers;
    const std::size_t n = sums.pixels.size();
    layers.radiance.resize(n);
    layers.coverage.resize(n);
    layers.albedo.resize(n);
    layers.normal.resize(n);
    const float passes = static_cast<float>(std::max<std::uint32_t>(passes_counted, 1));
    for (std::size_t p = 0; p < n; ++p) {
        const PixelSum& s = sums.pixels[p];
        // Weights are whole numbers of hits, so this changes only 0, for pixels that met nothing,
        // and avoids dividing zero by zero.
        const float w = std::max(s.weight, 1.0f);
        for (int k = 0; k < 3; ++k) {
            layers.radiance[p][k] = s.radiance[k] / w;
            layers.albedo[p][k] = s.albedo[k] / w;
        }
        // The share of passes that hit something: 3 of 4 gives 0.75, and tone_map receives it with
        // the background colours. The cap matters when a cancelled pass has added hits beyond the
        // counted passes.
        layers.coverage[p] = std::min(s.weight / passes, 1.0f);
        const float len = std::sqrt(s.normal[0] * s.normal[0] + s.normal[1] * s.normal[1] + s.normal[2] * s.normal[2]);
        if (len > 0 && std::isfinite(len)) {
            for (int k = 0; k < 3; ++k) layers.normal[p][k] = s.normal[k] / len;
        }
    }
    return layers;
}

RenderImage cpu_result_image(CpuSums& sums, std::uint32_t width, std::uint32_t height, std::uint32_t passes_counted,
                             const RenderRequest& request, bool denoise) {
    {
        // This lock ends with its block, before cpu_pixel_layers takes the same mutex.
        std::lock_guard lock(sums.mutex);
        if (sums.poisoned) return RenderImage{};
    }
    PixelLayers layers = cpu_pixel_layers(sums, passes_counted);
    if (denoise) layers.radiance = denoise_radiance(layers.radiance, layers.albedo, layers.normal, width, height);
    return tone_map(layers.radiance, layers.coverage, width, height, request.exposure_ev, request.background_top,
                    request.background_bottom);
}

Result<void> render_cpu(const RenderScene& scene, const RenderCamera& camera, const RenderRequest& request,
                        std::uint32_t width, std::uint32_t height, const std::atomic<bool>& cancel,
                        const std::optional<std::string>& gpu_message, const ProgressSink& sink) {
    using Clock = std::chrono::steady_clock;
    const unsigned workers = cpu_worker_count();
    std::string label = "Rendu sans carte graphique : plus lent — processeur, " + std::to_string(workers) +
                        " fils de calcul";
    if (gpu_message) label += " (" + *gpu_message + ")";
    sink([&](RenderProgress& p) {
        p.backend = label;
        p.hardware = false;
        p.cpu = true;
        p.status = status_building;
    });
    if (scene.triangles.empty()) return std::unexpected(Error{"La scène est vide : rien à rendre.", {}});
    for (const RenderTriangle& t : scene.triangles) {
        // Checked once here because tracing indexes the materials without a bounds test.
        if (t.material >= scene.materials.size()) {
            return std::unexpected(Error{"Scène incohérente : matériau manquant.", {}});
        }
    }
    const Result<CpuContext> context = build_cpu_context(scene, request);
    if (!context) return std::unexpected(context.error());
    CpuSums sums;
    sums.pixels.resize(static_cast<std::size_t>(width) * height);
    const std::uint32_t total = request_passes(request);
    const Clock::time_point start = Clock::now();
    Clock::time_point last_preview = start;
    sink([](RenderProgress& p) { p.status = status_computing_cpu; });

    std::uint32_t done = 0;
    for (std::uint32_t k = 0; k < total; ++k) {
        if (cancel.load()) break;
        if (auto ran = run_cpu_pass(*context, camera, k, width, height, cancel, sums, workers); !ran) {
            return std::unexpected(ran.error());
        }
        // A pass cut short is not counted, though its finished rows stay in the sums. They do not
        // brighten the image, since each pixel is divided by its own weight.
        if (cancel.load()) break;
        done = k + 1;
        const Clock::time_point now = Clock::now();
        const std::chrono::duration<double> so_far = now - start;
        // The expected time for the whole render, not the time left: 3 of 12 passes in 6 s give 24
        // s.
        const auto estimate = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::duration<double>(so_far.count() / done * total));
        if (!preview_due(done, total, now - last_preview)) {
            sink([&](RenderProgress& p) {
                p.passes_done = done;
                p.estimate = estimate;
            });
            continue;
        }
        auto image = std::make_shared<const RenderImage>(cpu_result_image(sums, width, height, done, request, false));
        sink([&](RenderProgress& p) {
            p.estimate = estimate;
            publish_preview(p, done, image);
        });
        // Read again after the image is made, so the time spent on the preview does not count
        // towards the next one.
        last_preview = Clock::now();
    }
    // Cancelled before a full pass: this is no error, and neither an image nor a final status is
    // published.
    if (done == 0) return {};
    if (request.denoise) {
        sink(set_denoise_status);
        auto image = std::make_shared<const RenderImage>(cpu_result_image(sums, width, height, done, request, true));
        sink([&](RenderProgress& p) { publish_final_image(p, image); });
    }
    sink([&](RenderProgress& p) { set_final_status(p, done, total); });
    return {};
}

}  // namespace vq
