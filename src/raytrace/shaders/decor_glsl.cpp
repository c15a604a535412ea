/*
 * Supplies the GLSL text that computes a panel's colour from a position, a nature code, a seed and
 * a scale. Everything rests on one hash: vnoise blends it between lattice points, fbm sums four
 * layers of vnoise, and the decors shape these into grain, strands, speckles, tiles or weave.
 * surface_face chooses between woodgrain and other_face for faces, while core serves bare edges.
 * The only shared state is mat_fw, which detail reads to fade patterns too fine for the screen.
 */
#include "raytrace/shaders/shader_sources.h"

namespace vq {

// The procedural decors of the panel materials, GLSL 4.50 functions without
// a #version line, so that a fragment shader and the path tracer's compute
// shader include the same text. Positions are millimetres; the colours they
// return are display-encoded.
std::string_view decor_glsl() {
    // detail gives 1 while a pixel covers up to 0.35 of a feature's size and 0 from 1.2 times it.
    // With mat_fw at 0.7, a feature of 0.7 mm keeps about 0.14 of its contrast. Callers use the
    // result either to scale a deviation around zero or to blend towards a fixed middle value, so
    // that a fading pattern keeps roughly its average colour instead of flickering. A new fine
    // pattern needs the same treatment.
    return R"glsl(
// Size of one screen pixel on the surface, in mm; 0 shows every detail.
float mat_fw = 0.0;

float detail(float size) { return 1.0 - smoothstep(0.35, 1.2, mat_fw / max(size, 1e-3)); }

float hash21(vec2 p) {
    vec2 q = fract(p * vec2(0.1031, 0.1030));
    q = q + dot(q, q.yx + 33.33);
    return fract((q.x + q.y) * q.x);
}

float vnoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = hash21(i);
    float b = hash21(i + vec2(1.0, 0.0));
    float c = hash21(i + vec2(0.0, 1.0));
    float d = hash21(i + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

float fbm(vec2 p) {
    float v = 0.0;
    float amp = 0.5;
    vec2 q = p;
    for (int i = 0; i < 4; i++) {
        v += amp * vnoise(q);
        q = q * 2.03 + vec2(11.7, 5.3);
        amp *= 0.5;
    }
    return v;
}

vec3 woodgrain(float a, float b, float seed, float s, vec3 base, vec3 accent, float contrast) {
    float width = 190.0 * s;
    float leaf = floor(b / width);
    float lb = b - leaf * width;
    float h1 = hash21(vec2(leaf, seed * 13.0 + 2.0));
    float h2 = hash21(vec2(leaf + 7.0, seed * 7.0 + 1.0));
    float h3 = hash21(vec2(leaf + 3.0, seed * 29.0 + 5.0));
    vec2 off = vec2(seed * 91.0 + leaf * 17.3, seed * 37.0 + leaf * 5.1);
    float wob = (fbm(vec2(a / (900.0 * s), 0.5) + off) - 0.5) * 90.0 * s
              + (vnoise(vec2(a / (140.0 * s), 3.0) + off) - 0.5) * 10.0 * s;
    float depth = mix(18.0, 120.0, h1) * s;
    float dx = lb - width * (0.25 + 0.5 * h2) - wob;
    float taper = a * mix(-0.04, 0.04, h3);
    float flat_radius = sqrt(dx * dx + depth * depth) + taper;
    bool quarter = h3 >= 0.55;
    float r = quarter ? lb - 0.4 * wob : flat_radius;
    float ring = mix(2.0, 4.5, hash21(vec2(leaf, seed * 3.0))) * s;
    float rr = r / ring + (fbm(vec2(a / (260.0 * s), r / (30.0 * s)) + off) - 0.5) * 1.6;
    float f = fract(rr);
    float late_sharp = 0.62 * smoothstep(0.45, 0.9, f) * (1.0 - smoothstep(0.93, 1.0, f));
    float early_pores = smoothstep(0.0, 0.08, f) * (1.0 - smoothstep(0.10, 0.22, f));
    float slope = quarter ? 1.0 : abs(dx) / max(flat_radius, 1.0);
    float late = mix(0.33, late_sharp, detail(ring * 0.6 / max(slope, 0.04)));
    float pore_sharp = smoothstep(0.66, 0.92, vnoise(vec2(a / (7.0 * s), b / (0.32 * s)) + off));
    float pores = mix(0.08, max(pore_sharp, pore_sharp * 0.5 + early_pores * 0.7), detail(0.4 * s));
    float fibre = mix(0.5, vnoise(vec2(a / (35.0 * s), b / (0.8 * s)) + off), detail(s));
    float t = clamp((late * 0.8 + fibre * 0.18 + pores * 0.42 - 0.12) * contrast, 0.0, 1.0);
    vec3 c = mix(base * 1.04, accent, t);
    float cloud = fbm(vec2(a / (700.0 * s), b / (160.0 * s)) + off * 0.3) - 0.5;
    c = c * (1.0 + (h1 - 0.5) * 0.10 * contrast + cloud * 0.12);
    return clamp(c, vec3(0.0), vec3(1.0));
}

vec3 osb(float a, float b, float seed, float s, vec3 base, vec3 accent) {
    float row = floor(b / (15.0 * s));
    float row_offset = hash21(vec2(row, seed * 50.0)) * 90.0 * s;
    float strand = 75.0 * s * (0.7 + 0.6 * hash21(vec2(row + 3.0, seed * 20.0)));
    float x = (a + row_offset) / strand;
    float id = hash21(vec2(floor(x), row + seed * 100.0));
    float fx = fract(x);
    float fy = fract(b / (15.0 * s));
    float ex = smoothstep(0.0, 0.03, fx) * smoothstep(0.0, 0.03, 1.0 - fx);
    float ey = smoothstep(0.0, 0.10, fy) * smoothstep(0.0, 0.10, 1.0 - fy);
    vec3 c = mix(base, accent, id * 0.95) * (0.86 + 0.28 * vnoise(vec2(a / (7.0 * s), b / (1.2 * s)) + vec2(id * 40.0, 0.0)));
    return mix(c * 0.5, c, ex * ey);
}

vec3 speckle(vec2 p, vec3 base, vec3 accent) {
    float n = vnoise(p / 1.3) * 0.6 + vnoise(p / 0.45) * 0.4;
    return mix(base, accent, mix(0.3, smoothstep(0.42, 0.85, n), detail(1.0)));
}

vec3 plain_face(vec2 uv, vec3 base) {
    float grain = (vnoise(uv / 0.7) - 0.5) * detail(0.7) * 0.045 + (vnoise(uv / 3.0) - 0.5) * detail(3.0) * 0.025;
    float cloud = (fbm(uv / 350.0) - 0.5) * 0.035;
    return base * (1.0 + grain + cloud);
}

vec3 special_face(float kind, vec2 uv, float seed, float s, vec3 base, vec3 accent) {
    vec2 off = vec2(seed * 71.0, seed * 29.0);
    if (kind < 10.5) {
        float cloud = fbm(uv / (140.0 * s) + off);
        float fine = vnoise(uv / (2.2 * s) + off);
        vec3 c = mix(base, accent, smoothstep(0.35, 0.75, cloud) * 0.55) * (0.94 + 0.12 * fine);
        float vein = abs(sin((uv.x * 0.6 + uv.y * 0.35) / (90.0 * s) + fbm(uv / (200.0 * s) + off) * 9.0));
        return mix(c, accent, (1.0 - smoothstep(0.0, 0.09, vein)) * 0.35);
    }
    if (kind < 11.5) {
        float g = vnoise(uv / (3.0 * s) + off);
        float g2 = vnoise(uv / (1.1 * s) + off + vec2(7.0, 3.0));
        return mix(accent, base, smoothstep(0.25, 0.8, g * 0.65 + g2 * 0.45)) * (0.92 + 0.16 * hash21(floor(uv / (1.2 * s))));
    }
    vec2 t = uv / (2.5 * s);
    float weave = 0.5 + 0.5 * sin(6.2832 * t.x) * sin(6.2832 * t.y);
    return mix(accent, base, 0.55 + 0.45 * weave) * (0.95 + 0.1 * vnoise(uv / (30.0 * s) + off));
}

// Plywood seen on its edge: plies of 1.5 mm (× s) alternating in shade.
vec3 ply_core(vec2 p, float seed, float s, vec3 base, vec3 accent) {
    float ply = floor(p.y / (1.5 * s));
    float odd = mod(ply, 2.0) >= 0.5 ? 1.0 : 0.0;
    float id = hash21(vec2(ply, seed * 30.0));
    vec3 c = mix(base, accent, odd * 0.6 + id * 0.3);
    float line = smoothstep(0.0, 0.08, fract(p.y / (1.5 * s)));
    return c * (0.8 + 0.2 * line) * (0.94 + 0.12 * vnoise(vec2(p.x / 8.0, ply)));
}

// The visible core of an unbanded edge; p = (along the edge, into the thickness).
vec3 core(float kind, vec2 p, float seed, float s, vec3 base, vec3 accent) {
    if (kind < 1.5) return speckle(p, vec3(0.80, 0.67, 0.48), vec3(0.56, 0.42, 0.26));
    if (kind < 2.5) return vec3(0.60, 0.45, 0.30) * (0.92 + 0.14 * vnoise(p / 0.5));
    if (kind < 3.5) return osb(p.x, p.y, seed, s, base, accent);
    if (kind < 4.5) return ply_core(p, seed, s, base, accent);
    if (kind < 5.5) return woodgrain(p.y * 2.0, p.x * 0.6, seed, s, base * 0.95, accent, 0.9);
    if (kind < 6.5) return mix(base, vec3(0.35, 0.68, 0.60), 0.6);
    if (kind > 9.5) return special_face(kind, p, seed, s, base, accent) * 0.95;
    return base * 0.92;
}

// Whether a face shows wood grain: printed melamine, plywood, solid wood.
bool wood_face(float kind, bool patterned) { return (kind < 0.5 && patterned) || (kind > 3.5 && kind < 5.5); }

// The faces without wood grain. A software rasteriser runs every branch of a
// shader, so a caller that needs several decors calls `woodgrain` and this
// function once each rather than `surface_face` and `core` side by side.
vec3 other_face(float kind, vec2 uv, float a, float b, float seed, float s, vec3 base, vec3 accent) {
    if (kind < 0.5) return plain_face(uv + vec2(seed * 300.0, 0.0), base);
    if (kind < 1.5) return speckle(uv, base, accent);
    if (kind < 2.5) return mix(base, accent, 0.2 * fbm(uv / 90.0)) * (0.96 + 0.08 * mix(0.5, vnoise(uv / 0.6), detail(0.6)));
    if (kind < 3.5) return osb(a, b, seed, s, base, accent);
    if (kind < 6.5) return base * (0.95 + 0.1 * vnoise(uv / 300.0));
    if (kind < 7.5) {
        float br = vnoise(vec2(a / 400.0, b * 2.4 / s)) * 0.5 + mix(0.5, vnoise(vec2(a / 60.0, b * 7.0 / s)), detail(0.3 * s)) * 0.5;
        return mix(accent, base, 0.45 + 0.55 * br);
    }
    if (kind > 9.5) return special_face(kind, uv, seed, s, base, accent);
    if (kind > 8.5) {
        float row = floor(uv.y / 140.0);
        float row_offset = hash21(vec2(row, seed * 17.0 + 1.0)) * 1200.0;
        float column = floor((uv.x + row_offset) / 1200.0);
        float tone = hash21(vec2(column, row) + vec2(seed * 13.0, 5.0));
        float fy = fract(uv.y / 140.0);
        float fx = fract((uv.x + row_offset) / 1200.0);
        vec3 c = mix(base, accent, tone * 0.75) * (0.93 + 0.12 * vnoise(vec2(uv.x / 240.0 + tone * 40.0, uv.y / 5.0)));
        float jd = min(min(fy, 1.0 - fy) * 140.0, min(fx, 1.0 - fx) * 1200.0);
        return mix(c, c * 0.45, 1.0 - smoothstep(0.8, 2.2, jd));
    }
    vec2 t = uv / (300.0 * s);
    vec2 cell = floor(t);
    vec2 f = fract(t);
    float edge = min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y));
    float tone = 0.92 + 0.16 * hash21(cell + vec2(seed * 31.0, 3.0));
    float joint = 1.0 - smoothstep(0.004, 0.010, edge);
    return mix(mix(base, accent, 0.25 * hash21(cell * 1.7)) * tone, accent * 0.62, joint);
}

// The colour of a face by nature code; uv plain coordinates, (a, b) along
// and across the grain.
vec3 surface_face(float kind, vec2 uv, float a, float b, bool patterned, float seed, float s, vec3 base, vec3 accent) {
    bool plywood = kind > 3.5 && kind < 4.5;
    if (wood_face(kind, patterned)) return woodgrain(a, b, seed, plywood ? 1.2 * s : s, base, accent, plywood ? 0.55 : 1.0);
    return other_face(kind, uv, a, b, seed, s, base, accent);
}
)glsl";
}

}  // namespace vq
