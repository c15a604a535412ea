/*
 * Assembles the compute shader that traces one light path per pixel and adds the result to running
 * sums. For each pixel of the tile, main seeds the random state, builds a camera ray and calls
 * radiance. That loop finds a hit with trace, turns it into a shading record with surface, gathers
 * light through direct and shadow, then picks the next direction. First-hit albedo and normal are
 * summed on the way. The pieces share the parameter block, the buffers and the random state, so
 * they only work joined in one text.
 */
#include "raytrace/shaders/shader_sources.h"

namespace vq {

// The compute shader's declarations: parameter block (std140), scene and
// accumulation buffers (std430), the material atlas.
std::string_view path_tracer_prelude_glsl() {
    // GLSL allows only comments and white space before #version, so this text has to come first.
    // The host must write Params with the same order and layout: every member is made of 16-byte
    // vectors, so rects starts at byte 240, texinfo at 496, and the block ends at 752. A Mat takes
    // 128 bytes.
    return R"glsl(#version 450
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

struct Rect { vec4 corner; vec4 e1; vec4 e2; vec4 emit; };
struct Mat { vec4 color; vec4 color2; vec4 matp; vec4 e0; vec4 e1; vec4 e2; vec4 e3; vec4 extra; };
struct Hit { float t; uint tri; float u; float v; };

layout(std140, binding = 0) uniform Params {
    vec4 eye;
    vec4 right;
    vec4 up;
    vec4 fwd;
    vec4 lens;
    uvec4 size;
    uvec4 tile;
    vec4 sun_dir;
    vec4 sun_col;
    vec4 sky_top;
    vec4 sky_hor;
    vec4 sky_gnd;
    vec4 back_top;
    vec4 back_bot;
    uvec4 counts;
    Rect rects[4];
    vec4 texinfo[16];
} P;

layout(std430, binding = 1) readonly buffer TriPos { vec4 tri_pos[]; };
layout(std430, binding = 2) readonly buffer TriAttr { vec4 tri_attr[]; };
layout(std430, binding = 3) readonly buffer Mats { Mat mats[]; };
layout(std430, binding = 4) readonly buffer Lights { vec4 lights[]; };
layout(std430, binding = 5) buffer Accum { vec4 accum[]; };
layout(std430, binding = 6) buffer Aov { vec4 aov[]; };
layout(binding = 7) uniform sampler2DArray atlas;
layout(std430, binding = 9) readonly buffer Nodes { vec4 nodes[]; };

const float PI = 3.14159265;
const uint NONE = 0xffffffffu;
const float EPS = 0.05;
)glsl";
}

// The software traversal of the hierarchy held in `nodes`: nearer child
// first, a private stack of 48 entries.
std::string_view bvh_traversal_glsl() {
    // slab returns the distance at which the ray enters a box, 0 when it starts inside, and -1 for
    // a miss, so callers must test for below zero. Boxes farther than the best hit count as
    // misses. Each node is tested again when popped, because a nearer hit may have been found
    // since it was pushed. Direction components near zero take 1e30 as their inverse to avoid a
    // division by zero.
    return R"glsl(
float slab(vec3 bmin, vec3 bmax, vec3 o, vec3 inv, float tmax) {
    vec3 t0 = (bmin - o) * inv;
    vec3 t1 = (bmax - o) * inv;
    float entry = max(max(min(t0.x, t1.x), min(t0.y, t1.y)), max(min(t0.z, t1.z), 0.0));
    float exit_t = min(min(max(t0.x, t1.x), max(t0.y, t1.y)), min(max(t0.z, t1.z), tmax));
    return entry <= exit_t ? entry : -1.0;
}

Hit trace(vec3 o, vec3 d, float tmax) {
    Hit h = Hit(tmax, NONE, 0.0, 0.0);
    if (P.counts.x == 0u) return h;
    vec3 inv = vec3(abs(d.x) < 1e-12 ? 1e30 : 1.0 / d.x,
                    abs(d.y) < 1e-12 ? 1e30 : 1.0 / d.y,
                    abs(d.z) < 1e-12 ? 1e30 : 1.0 / d.z);
    uint stack[48];
    int depth = 0;
    stack[depth++] = 0u;
    while (depth > 0) {
        uint ni = stack[--depth];
        vec4 a = nodes[2u * ni];
        vec4 b = nodes[2u * ni + 1u];
        if (slab(a.xyz, b.xyz, o, inv, h.t) < 0.0) continue;
        uint first = floatBitsToUint(a.w);
        uint count = floatBitsToUint(b.w);
        if (count > 0u) {
            for (uint k = first; k < first + count; k++) {
                vec3 p0 = tri_pos[3u * k].xyz;
                vec3 e1 = tri_pos[3u * k + 1u].xyz - p0;
                vec3 e2 = tri_pos[3u * k + 2u].xyz - p0;
                vec3 pv = cross(d, e2);
                float det = dot(e1, pv);
                if (abs(det) < 1e-12) continue;
                vec3 s = o - p0;
                float u = dot(s, pv) / det;
                if (u < 0.0 || u > 1.0) continue;
                vec3 q = cross(s, e1);
                float v = dot(d, q) / det;
                if (v < 0.0 || u + v > 1.0) continue;
                float t = dot(e2, q) / det;
                if (t > 1e-3 && t < h.t) h = Hit(t, k, u, v);
            }
        } else if (depth + 2 <= 48) {
            vec4 la = nodes[2u * first];
            vec4 lb = nodes[2u * first + 1u];
            vec4 ra = nodes[2u * first + 2u];
            vec4 rb = nodes[2u * first + 3u];
            float dl = slab(la.xyz, lb.xyz, o, inv, h.t);
            float dr = slab(ra.xyz, rb.xyz, o, inv, h.t);
            if (dl >= 0.0 && dr >= 0.0) {
                if (dr < dl) {
                    stack[depth++] = first;
                    stack[depth++] = first + 1u;
                } else {
                    stack[depth++] = first + 1u;
                    stack[depth++] = first;
                }
            } else if (dl >= 0.0) {
                stack[depth++] = first;
            } else if (dr >= 0.0) {
                stack[depth++] = first + 1u;
            }
        }
    }
    return h;
}
)glsl";
}

// The kernel: one light path per pixel of the tile, added to the sums.
std::string_view path_tracer_glsl() {
    // Every rnd call advances the one random state, so adding or moving a call changes all later
    // draws of the path. It keeps 24 bits, which a float holds exactly, so the result never
    // reaches 1. The seed mixes pixel and pass, so repeating a pass repeats its samples. onb needs
    // a unit vector; switching on the sign of n.z keeps its divisor away from zero when n points
    // to -Z.
    return R"glsl(
uint rng_state = 0u;

uint pcg(uint v) {
    uint s = v * 747796405u + 2891336453u;
    uint w = ((s >> ((s >> 28u) + 4u)) ^ s) * 277803737u;
    return (w >> 22u) ^ w;
}

float rnd() {
    rng_state = pcg(rng_state);
    return float(rng_state >> 8u) / 16777216.0;
}

vec3 lin(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

mat3 onb(vec3 n) {
    float sgn = n.z >= 0.0 ? 1.0 : -1.0;
    float a = -1.0 / (sgn + n.z);
    float b = n.x * n.y * a;
    vec3 t = vec3(1.0 + sgn * n.x * n.x * a, sgn * b, -sgn * n.x);
    vec3 bt = vec3(b, sgn + n.y * n.y * a, -n.y);
    return mat3(t, bt, n);
}

vec3 cosine_dir(vec3 n) {
    float r1 = rnd();
    float r2 = rnd();
    float r = sqrt(r1);
    float phi = 2.0 * PI * r2;
    return normalize(onb(n) * vec3(r * cos(phi), r * sin(phi), sqrt(max(0.0, 1.0 - r1))));
}

vec3 ggx_half(vec3 n, float a) {
    float r1 = rnd();
    float r2 = rnd();
    float phi = 2.0 * PI * r1;
    float ct = sqrt((1.0 - r2) / (1.0 + (a * a - 1.0) * r2));
    float st = sqrt(max(0.0, 1.0 - ct * ct));
    return normalize(onb(n) * vec3(st * cos(phi), st * sin(phi), ct));
}

float ggx_d(float nh, float a) {
    float k = nh * nh * (a * a - 1.0) + 1.0;
    return a * a / (PI * k * k);
}

float smith_g1(float nv, float a) { return 2.0 * nv / (nv + sqrt(a * a + (1.0 - a * a) * nv * nv)); }

vec3 schlick3(vec3 f0, float c) { return f0 + (1.0 - f0) * pow(1.0 - clamp(c, 0.0, 1.0), 5.0); }
float schlick1(float f0, float c) { return f0 + (1.0 - f0) * pow(1.0 - clamp(c, 0.0, 1.0), 5.0); }

float fresnel_dielectric(float cos_i, float eta) {
    float sin2_t = eta * eta * max(0.0, 1.0 - cos_i * cos_i);
    if (sin2_t >= 1.0) return 1.0;
    float cos_t = sqrt(1.0 - sin2_t);
    float rs = (cos_i - eta * cos_t) / (cos_i + eta * cos_t);
    float rp = (eta * cos_i - cos_t) / (eta * cos_i + cos_t);
    return (rs * rs + rp * rp) / 2.0;
}

vec3 sky(vec3 d) {
    if (d.y >= 0.0) return mix(P.sky_hor.rgb, P.sky_top.rgb, pow(d.y, 0.6));
    return mix(P.sky_hor.rgb, P.sky_gnd.rgb, pow(-d.y, 0.4));
}

bool is_glass(Mat m) { return (m.matp.x > 5.5 && m.matp.x < 6.5) || round(m.extra.w) == 5.0; }

vec3 material_albedo(uint mi, vec3 lp, vec3 ln) {
    Mat m = mats[mi];
    float kind = m.matp.x;
    float seed = m.matp.z;
    float s = max(abs(m.color2.w), 0.05);
    bool patterned = m.color2.w > 0.0;
    vec3 base = m.color.rgb;
    vec3 accent = m.color2.xyz;
    vec3 an = abs(ln);
    if (m.extra.z > 0.5) {
        vec2 uv;
        if (an.y >= an.x && an.y >= an.z) uv = vec2(lp.x, lp.z);
        else if (an.x >= an.z) uv = vec2(lp.z, lp.y);
        else uv = vec2(lp.x, lp.y);
        return surface_face(kind, uv, uv.x, uv.y, patterned, seed, s, base, accent);
    }
    if (an.z > 0.5) {
        float a = lp.x;
        float b = lp.y;
        if (m.matp.w > 0.5) { a = lp.y; b = lp.x; }
        int layer = int(round(m.extra.x)) - 1;
        if (layer >= 0 && layer < 16) {
            float rep = max(P.texinfo[layer].x, 10.0);
            return textureLod(atlas, vec3(vec2(a, b) / rep, float(layer)), 0.0).rgb;
        }
        return surface_face(kind, lp.xy, a, b, patterned, seed, s, base, accent);
    }
    vec4 band;
    vec2 q;
    if (an.x > an.y) {
        band = ln.x >= 0.0 ? m.e0 : m.e1;
        q = vec2(lp.y, lp.z);
    } else {
        band = ln.y < 0.0 ? m.e2 : m.e3;
        q = vec2(lp.x, lp.z);
    }
    if (band.w > 0.5) return band.rgb * (0.97 + 0.06 * vnoise(vec2(q.x / 4.0, q.y * 1.5)));
    return core(kind, q, seed, s, base, accent);
}

struct Surf { vec3 p; vec3 ng; vec3 n; bool front; uint mat; vec3 albedo; int kind; float rough; vec3 emit; };

Surf surface(Hit h, vec3 d) {
    uint i = h.tri;
    vec3 p0 = tri_pos[3u * i].xyz;
    vec3 p1 = tri_pos[3u * i + 1u].xyz;
    vec3 p2 = tri_pos[3u * i + 2u].xyz;
    float w = 1.0 - h.u - h.v;
    Surf s;
    s.p = p0 * w + p1 * h.u + p2 * h.v;
    s.ng = normalize(cross(p1 - p0, p2 - p0));
    vec3 n = tri_attr[7u * i].xyz * w + tri_attr[7u * i + 1u].xyz * h.u + tri_attr[7u * i + 2u].xyz * h.v;
    s.n = dot(n, n) < 1e-8 ? s.ng : normalize(n);
    if (dot(s.n, s.ng) < 0.0) s.ng = -s.ng;
    vec3 lp = tri_attr[7u * i + 3u].xyz * w + tri_attr[7u * i + 4u].xyz * h.u + tri_attr[7u * i + 5u].xyz * h.v;
    vec3 ln = tri_attr[7u * i + 6u].xyz;
    s.front = dot(s.ng, d) < 0.0;
    if (!s.front) { s.ng = -s.ng; s.n = -s.n; }
    s.mat = floatBitsToUint(tri_pos[3u * i].w);
    Mat m = mats[s.mat];
    s.albedo = lin(material_albedo(s.mat, lp, ln));
    float gloss = clamp(m.matp.y, 0.0, 1.0);
    s.kind = 0;
    s.rough = mix(0.75, 0.05, gloss);
    float forced = round(m.extra.w);
    if ((m.matp.x > 5.5 && m.matp.x < 6.5) || forced == 5.0) {
        s.kind = 2;
    } else if ((m.matp.x > 6.5 && m.matp.x < 7.5) || forced == 4.0) {
        s.kind = 1;
        s.rough = mix(0.45, 0.10, gloss);
    }
    s.emit = vec3(0.0);
    if (m.extra.y > 0.0) {
        s.kind = 3;
        s.emit = s.albedo * m.extra.y;
    }
    return s;
}

vec3 shadow(vec3 o_in, vec3 d, float tmax) {
    vec3 tr = vec3(1.0);
    vec3 o = o_in;
    float remaining = tmax;
    for (int i = 0; i < 6; i++) {
        Hit h = trace(o, d, remaining);
        if (h.tri == NONE) return tr;
        Mat m = mats[floatBitsToUint(tri_pos[3u * h.tri].w)];
        if (!is_glass(m)) return vec3(0.0);
        tr = tr * mix(vec3(1.0), lin(m.color.rgb), 0.25) * 0.92;
        o = o + d * (h.t + EPS);
        remaining -= h.t + EPS;
        if (remaining <= 0.0) return tr;
    }
    return tr;
}

vec3 eval_bsdf(Surf s, vec3 v, vec3 l) {
    float nl = dot(s.n, l);
    if (nl <= 0.0 || dot(s.ng, l) <= 0.0) return vec3(0.0);
    vec3 hv = normalize(v + l);
    float nv = max(dot(s.n, v), 1e-4);
    float nh = max(dot(s.n, hv), 0.0);
    float vh = max(dot(v, hv), 0.0);
    float a = s.rough * s.rough;
    float spec = ggx_d(nh, a) * smith_g1(nv, a) * smith_g1(nl, a) / (4.0 * nv * nl);
    if (s.kind == 1) return schlick3(s.albedo, vh) * spec;
    float f = schlick1(0.04, vh);
    return s.albedo / PI * (1.0 - f) + vec3(f * spec);
}

bool any_positive(vec3 f) { return f.x > 0.0 || f.y > 0.0 || f.z > 0.0; }

vec3 direct(Surf s, vec3 v) {
    vec3 o = s.p + s.ng * EPS;
    vec3 sum = vec3(0.0);
    if (P.sun_col.w > 0.5) {
        float ct = mix(P.sun_dir.w, 1.0, rnd());
        float st = sqrt(max(0.0, 1.0 - ct * ct));
        float phi = 2.0 * PI * rnd();
        vec3 l = normalize(onb(P.sun_dir.xyz) * vec3(st * cos(phi), st * sin(phi), ct));
        vec3 f = eval_bsdf(s, v, l);
        if (any_positive(f)) sum += f * P.sun_col.rgb * dot(s.n, l) * shadow(o, l, 1e9);
    }
    for (uint k = 0u; k < P.counts.z && k < 4u; k++) {
        Rect r = P.rects[k];
        float a1 = rnd();
        float a2 = rnd();
        vec3 q = r.corner.xyz + r.e1.xyz * a1 + r.e2.xyz * a2;
        vec3 c = cross(r.e1.xyz, r.e2.xyz);
        float area = length(c);
        vec3 ln = c / max(area, 1e-6);
        vec3 dv = q - o;
        float dist2 = dot(dv, dv);
        vec3 l = dv / sqrt(dist2);
        float cos_l = -dot(l, ln);
        if (cos_l <= 0.0) continue;
        vec3 f = eval_bsdf(s, v, l);
        if (any_positive(f)) {
            sum += f * r.emit.rgb * dot(s.n, l) * cos_l * area / dist2 * shadow(o, l, sqrt(dist2) - 2.0 * EPS);
        }
    }
    if (P.counts.y > 0u) {
        float total = uintBitsToFloat(P.counts.w);
        float x = rnd() * total;
        uint lo = 0u;
        uint hi = P.counts.y - 1u;
        while (lo < hi) {
            uint mid = (lo + hi) / 2u;
            if (lights[mid].y < x) lo = mid + 1u; else hi = mid;
        }
        uint ti = floatBitsToUint(lights[lo].x);
        float b1 = rnd();
        float b2 = rnd();
        if (b1 + b2 > 1.0) { b1 = 1.0 - b1; b2 = 1.0 - b2; }
        vec3 a0 = tri_pos[3u * ti].xyz;
        vec3 a1 = tri_pos[3u * ti + 1u].xyz;
        vec3 a2 = tri_pos[3u * ti + 2u].xyz;
        vec3 q = a0 + (a1 - a0) * b1 + (a2 - a0) * b2;
        vec3 ln = normalize(cross(a1 - a0, a2 - a0));
        vec3 dv = q - o;
        float dist2 = max(dot(dv, dv), 1.0);
        vec3 l = dv / sqrt(dist2);
        float cos_l = abs(dot(l, ln));
        vec3 f = eval_bsdf(s, v, l);
        if (cos_l > 0.0 && any_positive(f)) {
            Mat m = mats[floatBitsToUint(tri_pos[3u * ti].w)];
            vec3 le = lin(m.color.rgb) * m.extra.y;
            sum += f * le * dot(s.n, l) * cos_l * total / dist2 * shadow(o, l, sqrt(dist2) - 4.0 * EPS);
        }
    }
    return sum;
}

vec3 radiance(vec3 o_in, vec3 d_in, uint p) {
    vec3 o = o_in;
    vec3 d = d_in;
    vec3 thr = vec3(1.0);
    vec3 L = vec3(0.0);
    bool specular = true;
    uint max_bounces = P.size.w;
    for (uint bounce = 0u; bounce < max_bounces; bounce++) {
        Hit h = trace(o, d, 1e9);
        if (bounce == 0u) {
            for (int skip = 0; skip < 4 && h.tri != NONE && mats[floatBitsToUint(tri_pos[3u * h.tri].w)].extra.z >= 1.5; skip++) {
                o = o + d * (h.t + EPS);
                h = trace(o, d, 1e9);
            }
        }
        if (h.tri == NONE) {
            if (bounce > 0u) {
                vec3 env = sky(d);
                if (P.sun_col.w > 0.5 && specular && dot(d, P.sun_dir.xyz) > P.sun_dir.w) {
                    env += P.sun_col.rgb / max(2.0 * PI * (1.0 - P.sun_dir.w), 1e-5);
                }
                L += thr * env;
            }
            break;
        }
        Surf s = surface(h, d);
        vec3 v = -d;
        if (bounce == 0u) {
            aov[2u * p] += vec4(s.albedo, 1.0);
            aov[2u * p + 1u] += vec4(s.n, 1.0);
        }
        if (s.kind == 3) {
            if (specular) L += thr * s.emit;
            break;
        }
        if (s.kind == 2) {
            float eta = s.front ? 1.0 / 1.5 : 1.5;
            float cos_i = clamp(dot(v, s.n), 0.0, 1.0);
            float F = fresnel_dielectric(cos_i, eta);
            bool reflected = rnd() < F;
            if (!reflected) {
                vec3 t = refract(d, s.n, eta);
                if (dot(t, t) < 1e-6) {
                    reflected = true;
                } else {
                    d = normalize(t);
                    o = s.p - s.ng * EPS;
                    thr *= mix(vec3(1.0), s.albedo, 0.25);
                }
            }
            if (reflected) {
                d = reflect(d, s.n);
                o = s.p + s.ng * EPS;
            }
            specular = true;
            continue;
        }
        L += thr * direct(s, v);
        float nv = max(dot(s.n, v), 1e-4);
        float a = s.rough * s.rough;
        if (s.kind == 1) {
            vec3 hv = ggx_half(s.n, a);
            vec3 l = reflect(d, hv);
            float nl = dot(s.n, l);
            if (nl <= 0.0 || dot(s.ng, l) <= 0.0) break;
            float vh = max(dot(v, hv), 1e-4);
            float nh = max(dot(s.n, hv), 1e-4);
            thr *= schlick3(s.albedo, vh) * smith_g1(nv, a) * smith_g1(nl, a) * vh / (nv * nh);
            d = l;
            specular = s.rough < 0.2;
        } else {
            float fv = schlick1(0.04, nv);
            float ps = clamp(fv + (1.0 - s.rough) * 0.2, 0.04, 0.85);
            if (rnd() < ps) {
                vec3 hv = ggx_half(s.n, a);
                vec3 l = reflect(d, hv);
                float nl = dot(s.n, l);
                if (nl <= 0.0 || dot(s.ng, l) <= 0.0) break;
                float vh = max(dot(v, hv), 1e-4);
                float nh = max(dot(s.n, hv), 1e-4);
                thr *= schlick1(0.04, vh) * smith_g1(nv, a) * smith_g1(nl, a) * vh / (nv * nh) / ps;
                d = l;
                specular = s.rough < 0.2;
            } else {
                d = cosine_dir(s.n);
                if (dot(s.ng, d) <= 0.0) break;
                thr *= s.albedo * (1.0 - fv) / (1.0 - ps);
                specular = false;
            }
        }
        o = s.p + s.ng * EPS;
        if (bounce >= 3u) {
            float q = clamp(max(thr.r, max(thr.g, thr.b)), 0.05, 0.95);
            if (rnd() > q) break;
            thr /= q;
        }
    }
    float m = max(L.r, max(L.g, L.b));
    if (m > 40.0) L *= 40.0 / m;
    return L;
}

void main() {
    uint gx = gl_GlobalInvocationID.x;
    uint gy = gl_GlobalInvocationID.y;
    if (gx >= P.tile.z || gy >= P.tile.w) return;
    uint px = P.tile.x + gx;
    uint py = P.tile.y + gy;
    uint width = P.size.x;
    uint height = P.size.y;
    if (px >= width || py >= height) return;
    uint p = py * width + px;
    uint pass_index = P.size.z;
    rng_state = pcg(p * 9781u + pass_index * 6271u + 1u);
    rng_state = pcg(rng_state ^ (pass_index * 26699u));
    float jx = (float(px) + rnd()) / float(width) * 2.0 - 1.0;
    float jy = 1.0 - (float(py) + rnd()) / float(height) * 2.0;
    vec3 origin;
    vec3 direction;
    if (P.lens.z > 0.5) {
        origin = P.eye.xyz + P.right.xyz * (jx * P.lens.x) + P.up.xyz * (jy * P.lens.y) - P.fwd.xyz * P.lens.w;
        direction = P.fwd.xyz;
    } else {
        origin = P.eye.xyz;
        direction = normalize(P.fwd.xyz + P.right.xyz * (jx * P.lens.x) + P.up.xyz * (jy * P.lens.y));
    }
    vec3 c = radiance(origin, direction, p);
    accum[p] += vec4(c, 1.0);
}
)glsl";
}

// GLSL needs names declared before use, which fixes the order: the traversal reads the prelude's
// buffers, and the kernel calls both trace and the decor functions.
std::string path_tracer_source() {
    std::string source(path_tracer_prelude_glsl());
    // The kernel uses only trace from this piece, so its signature and its NONE result on a miss
    // are what must be kept.
    source += bvh_traversal_glsl();
    source += "\n";
    // No piece joined here writes mat_fw, so it stays 0 and the decors show full detail; averaging
    // the jittered samples smooths them instead.
    source += decor_glsl();
    source += "\n";
    source += path_tracer_glsl();
    return source;
}

}  // namespace vq
