/*
 * Assembles the GLSL text of each stage of the live view from shared string pieces; it compiles
 * nothing and makes no OpenGL call. A stage that needs the camera or the light starts with the
 * common uniform block, followed by its inputs or varyings and its body. The varyings are
 * generated from one table, so the vertex and fragment stages of the solids agree. The solid
 * fragment body serves two builds: a general one that reads the material from the varyings, and
 * specialised ones in which defines placed after the version line fix it beforehand.
 */
#include "app/ui/view3d_shader.h"

#include <iterator>

#include "raytrace/shaders/shader_sources.h"

namespace vq {

namespace view3d_shader_detail {

// The uniform block (std140, 368 bytes) every stage reads.
constexpr const char* globals = R"glsl(#version 450
layout(std140, binding = 0) uniform Globals {
    mat4 view_proj;
    vec4 light;    // towards the key light
    vec4 params;   // x: 1 when the target stores sRGB
    vec4 eye;
    vec4 texinfo[16];  // x: repeat length of each atlas layer, mm
} G;

// The view draws into a framebuffer of its own that stores linear RGBA8
// (`params.x` is 0): the shaders are built for it, so that no fragment
// computes a conversion it throws away.
const bool srgb_target = false;
vec3 to_target(vec3 c) { return srgb_target ? pow(max(c, vec3(0.0)), vec3(2.2)) : c; }
)glsl";

// What the solid and mesh vertex stages hand to the fragment stage, as
// declarations with the qualifier `direction` ("in" or "out").
std::string solid_varyings(const std::string& direction) {
    // What is the same at the three corners of a triangle (the part's own
    // values) is not interpolated.
    static constexpr const char* fields[] = {"vec3 v_n",          "flat vec4 v_color", "flat vec4 v_flags",
                                             "vec3 v_wpos",       "vec3 v_lpos",       "vec3 v_lnrm",
                                             "flat vec4 v_matp",  "flat vec4 v_c2",    "flat vec4 v_e0",
                                             "flat vec4 v_e1",    "flat vec4 v_e2",    "flat vec4 v_e3"};
    // The leading line break puts the first declaration on a line of its own, whatever text comes
    // before it.
    std::string text = "\n";
    for (std::size_t k = 0; k < std::size(fields); ++k) {
        // The location is the index in the table, so both directions get the same numbers. Index 1
        // with "out" gives "layout(location = 1) out flat vec4 v_color;". Adding, removing or
        // moving a field renumbers the two sides together.
        text += "layout(location = " + std::to_string(k) + ") " + direction + " " + fields[k] + ";\n";
    }
    return text;
}

// Locations 0 and 1 belong to the cube's vertex, the others to the instance. The model matrix
// takes four of them, 2 to 5, one per column. These numbers must match the vertex attributes set
// up for the draw. The outline stage uses the same block, so it can read the same buffers even
// though it ignores most of the fields.
constexpr const char* instance_inputs = R"glsl(
layout(location = 0) in vec3 pos;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 m0;
layout(location = 3) in vec4 m1;
layout(location = 4) in vec4 m2;
layout(location = 5) in vec4 m3;
layout(location = 6) in vec4 color;
layout(location = 7) in vec4 flags;
layout(location = 8) in vec4 matp;
layout(location = 9) in vec4 c2;
layout(location = 10) in vec4 e0;
layout(location = 11) in vec4 e1;
layout(location = 12) in vec4 e2;
layout(location = 13) in vec4 e3;
)glsl";

// The lengths of the first three matrix columns are the box's size, so v_lpos is a position in
// real units along the box's own axes: with a first column of length 600, pos.x = 0.5 gives 300.
// Decors are laid out from it and therefore do not stretch with the box. The normal is transformed
// with w = 0, which leaves out the translation, and comes out scaled; the fragment stage
// normalises it. v_lnrm stays in the cube's axes, where it tells which side is being drawn.
constexpr const char* vs_solid_body = R"glsl(
// The depth pass and the colour pass must put every corner at the same depth.
invariant gl_Position;

void main() {
    mat4 model = mat4(m0, m1, m2, m3);
    vec4 world = model * vec4(pos, 1.0);
    gl_Position = G.view_proj * world;
    v_n = (model * vec4(normal, 0.0)).xyz;
    vec3 size = vec3(length(m0.xyz), length(m1.xyz), length(m2.xyz));
    v_color = color;
    v_flags = flags;
    v_wpos = world.xyz;
    v_lpos = pos * size;
    v_lnrm = normal;
    v_matp = matp;
    v_c2 = c2;
    v_e0 = e0;
    v_e1 = e1;
    v_e2 = e2;
    v_e3 = e3;
}
)glsl";

// Vertices arrive already placed in the world, so no model matrix is applied. The local position
// and normal come as separate attributes, because the decor follows the part's own axes rather
// than the room's. The material values are repeated in each vertex and passed flat, so the three
// corners of a triangle should carry the same ones. Attribute numbers differ from the instance
// block: the colour is at 2 here and at 6 there.
constexpr const char* vs_mesh_body = R"glsl(
layout(location = 0) in vec3 pos;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 flags;
layout(location = 4) in vec3 local_pos;
layout(location = 5) in vec3 local_normal;
layout(location = 6) in vec4 matp;
layout(location = 7) in vec4 c2;
layout(location = 8) in vec4 e0;
layout(location = 9) in vec4 e1;
layout(location = 10) in vec4 e2;
layout(location = 11) in vec4 e3;

// The depth pass and the colour pass must put every corner at the same depth.
invariant gl_Position;

void main() {
    gl_Position = G.view_proj * vec4(pos, 1.0);
    v_n = normal;
    v_color = color;
    v_flags = flags;
    v_wpos = pos;
    v_lpos = local_pos;
    v_lnrm = local_normal;
    v_matp = matp;
    v_c2 = c2;
    v_e0 = e0;
    v_e1 = e1;
    v_e2 = e2;
    v_e3 = e3;
}
)glsl";

// Works out the albedo first, then lighting, reflections and highlight tints. v_flags.w holds the
// atlas layer plus one: 3 samples layer 2, while 0 means no texture; layer 0 is then sampled all
// the same, and its texel ignored. Coordinates are divided by the layer's repeat length, so 1500
// mm over 600 mm gives 2.5 repeats. Normals are turned towards the eye, so both sides of a surface
// are lit. Gloss drives the sharpness of the highlight: 0.5 gives 6 + 594 × 0.25 = 154.5. When
// both tints are set, the second is mixed over the first.
constexpr const char* fs_solid_body = R"glsl(
layout(binding = 1) uniform sampler2DArray atlas;
layout(location = 0) out vec4 out_color;

vec2 tex_uv() { return v_matp.w > 0.5 ? v_lpos.yx : v_lpos.xy; }

// The nature code of the material: a constant in the shaders built for one
// nature, so that the compiler drops the decors of the others.
float nature() {
#ifdef VQ_FIXED_KIND
    return VQ_FIXED_KIND;
#else
    return v_matp.x;
#endif
}

// The albedo of the fragment: room and decor surfaces follow their face's
// plane; the large faces of a part show its texture or its decor; the edges
// their band or the panel's core.
vec3 material_color(vec4 texel, bool textured) {
    float kind = nature();
    float seed = v_matp.z;
    float s = max(abs(v_c2.w), 0.05);
#ifdef VQ_FIXED_KIND
    bool patterned = VQ_FIXED_PATTERNED;
#else
    bool patterned = v_c2.w > 0.0;
#endif
    vec3 base = v_color.rgb;
    vec3 accent = v_c2.xyz;
    vec3 an = abs(v_lnrm);
    // A software rasteriser runs every branch of a fragment shader, so each
    // decor call written costs every fragment: room surfaces, the large faces
    // of parts and the cores of raw edges share one `woodgrain` call and one
    // `other_face` call.
#if defined(VQ_FIXED_KIND) && VQ_FIXED_SIDES != 3
    bool room = VQ_FIXED_SIDES == 0;
    bool face = VQ_FIXED_SIDES != 2;
#elif defined(VQ_FIXED_KIND)
    bool room = false;
    bool face = an.z > 0.5;
#else
    bool room = v_flags.z > 0.5;
    bool face = room || an.z > 0.5;
#endif
    if (face && !room && textured) return texel.rgb;
    bool wood = false;
    vec2 uv = v_lpos.xy;
    vec2 ab = v_matp.w > 0.5 ? uv.yx : uv;
    float ws = s;
    float contrast = 1.0;
    vec3 wood_base = base;
    float other_kind = kind;
    vec3 other_base = base;
    vec3 other_accent = accent;
    float shade = 1.0;
    if (face) {
        if (room) {
            if (an.y >= an.x && an.y >= an.z) uv = v_lpos.xz;
            else if (an.x >= an.z) uv = v_lpos.zy;
            ab = uv;
        }
        wood = wood_face(kind, patterned);
        bool plywood = kind > 3.5 && kind < 4.5;
        ws = plywood ? 1.2 * s : s;
        contrast = plywood ? 0.55 : 1.0;
    } else {
        vec4 e;
        vec2 p;
        if (an.x > an.y) {
            e = v_lnrm.x > 0.0 ? v_e0 : v_e1;
            p = v_lpos.yz;
        } else {
            e = v_lnrm.y < 0.0 ? v_e2 : v_e3;
            p = v_lpos.xz;
        }
        if (e.w > 0.5) return e.rgb * (0.97 + 0.06 * vnoise(vec2(p.x / 4.0, p.y * 1.5)));
        // The visible core of an unbanded edge (as `core` draws it).
        if (kind >= 1.5 && kind < 2.5) return vec3(0.60, 0.45, 0.30) * (0.92 + 0.14 * vnoise(p / 0.5));
        if (kind >= 3.5 && kind < 4.5) return ply_core(p, seed, s, base, accent);
        if (kind >= 5.5 && kind < 6.5) return mix(base, vec3(0.35, 0.68, 0.60), 0.6);
        if (kind >= 6.5 && kind <= 9.5) return base * 0.92;
        uv = p;
        ab = p;
        wood = kind >= 4.5 && kind < 5.5;
        if (wood) {
            ab = vec2(p.y * 2.0, p.x * 0.6);
            wood_base = base * 0.95;
            contrast = 0.9;
        } else if (kind < 1.5) {
            other_kind = 1.0;
            other_base = vec3(0.80, 0.67, 0.48);
            other_accent = vec3(0.56, 0.42, 0.26);
        } else if (kind > 9.5) {
            shade = 0.95;
        }
    }
    if (wood) return woodgrain(ab.x, ab.y, seed, ws, wood_base, accent, contrast);
#ifdef VQ_FIXED_KIND
    // With the nature known when the shader is built, each call below keeps
    // one decor: the face's or the core's (`core` gives what the lines
    // above prepare for `other_face`).
    if (face) return other_face(kind, uv, ab.x, ab.y, seed, s, base, accent);
    return core(kind, uv, seed, s, base, accent);
#else
    return other_face(other_kind, uv, ab.x, ab.y, seed, s, other_base, other_accent) * shade;
#endif
}

void main() {
    // Sampled before any branch, so that its derivatives are defined.
    int tl = int(round(v_flags.w)) - 1;
    int layer = max(tl, 0);
    vec4 texel = texture(atlas, vec3(tex_uv() / G.texinfo[layer].x, float(layer)));
    vec3 fw = fwidth(v_lpos);
    mat_fw = max(max(fw.x, fw.y), fw.z);
#ifdef VQ_FIXED_KIND
    bool textured = VQ_FIXED_TEXTURED && (VQ_FIXED_SIDES == 1 || (VQ_FIXED_SIDES == 3 && abs(v_lnrm.z) > 0.5));
#else
    bool textured = tl >= 0 && v_flags.z <= 0.5 && abs(v_lnrm.z) > 0.5;
#endif
    vec3 albedo = material_color(texel, textured);

    vec3 v = normalize(G.eye.xyz - v_wpos);
    vec3 n = dot(v_n, v_n) > 1e-12 ? normalize(v_n) : v;
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = G.light.xyz;
    float gloss = clamp(v_matp.y, 0.0, 1.0);
    float ndl = dot(n, l);
    float key = max(ndl, 0.0);
    float fill = 0.18 * max(-ndl, 0.0);
    vec3 hemi = mix(vec3(0.30, 0.285, 0.27), vec3(0.46, 0.48, 0.52), 0.5 * n.y + 0.5);
    vec3 light = hemi + vec3(1.0, 0.97, 0.92) * 0.58 * key + fill;
    float ndv = max(dot(n, v), 0.0);
    vec3 c = albedo * light * (0.92 + 0.08 * ndv);

    float kind = nature();
    float metal = (kind > 6.5 && kind < 7.5) ? 1.0 : 0.0;
    vec3 f0 = mix(vec3(0.04), albedo, metal);
    float m = 1.0 - ndv;
    float m2 = m * m;
    vec3 fresnel = f0 + (1.0 - f0) * (m2 * m2 * m);
    vec3 h = normalize(l + v);
    float shininess = mix(6.0, 600.0, gloss * gloss);
    float lobe = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;
    vec3 specular = lobe * key * fresnel * mix(0.25, 1.0, gloss);
    vec3 r = reflect(-v, n);
    vec3 sky = mix(vec3(0.32, 0.31, 0.30), vec3(0.95, 0.97, 1.0), smoothstep(-0.3, 0.6, r.y));
    vec3 reflection = sky * fresnel * gloss * gloss * 0.9;
    c = mix(c, 0.35 * c, 0.5 * metal) + specular + reflection;

    float alpha = v_color.a;
    if (kind > 5.5 && kind < 6.5) {
        alpha = clamp(alpha + 0.4 * pow(1.0 - ndv, 3.0) + max(specular.r, reflection.r), 0.0, 1.0);
    }
    if (v_flags.x > 0.5) c = mix(c, vec3(1.0, 0.55, 0.10), 0.6);
    if (v_flags.y > 0.5) c = mix(c, vec3(0.30, 0.65, 1.0), 0.35);
    out_color = vec4(to_target(c), alpha);
}
)glsl";

// The depth shift is multiplied by w so that the perspective division leaves it constant at every
// distance: with w = 2000, z drops by 0.04, which is 0.00002 after the division. Without it the
// outline would compete with the faces it lies on.
constexpr const char* vs_edges_body = R"glsl(
layout(location = 0) out vec4 v_flags;
void main() {
    mat4 model = mat4(m0, m1, m2, m3);
    gl_Position = G.view_proj * model * vec4(pos, 1.0);
    // Slightly in front of the faces the outline borders.
    gl_Position.z -= 0.00002 * gl_Position.w;
    v_flags = flags;
}
)glsl";

// Room pieces, marked by flags.z, get no outline: their fragments are discarded, so they leave no
// depth either. Both ends of an edge come from the same instance, so interpolating the flags does
// not change them.
constexpr const char* fs_edges_body = R"glsl(
layout(location = 0) in vec4 v_flags;
layout(location = 0) out vec4 out_color;
void main() {
    if (v_flags.z > 0.5) discard;
    vec3 c = v_flags.x > 0.5 ? vec3(1.0, 0.45, 0.0) : vec3(0.10, 0.10, 0.12);
    out_color = vec4(to_target(c), 1.0);
}
)glsl";

// Positions are already in world coordinates, and the colour belongs to each vertex, so a line can
// fade between two colours.
constexpr const char* vs_lines_body = R"glsl(
layout(location = 0) in vec3 pos;
layout(location = 1) in vec4 color;
layout(location = 0) out vec4 v_color;
void main() {
    gl_Position = G.view_proj * vec4(pos, 1.0);
    v_color = color;
}
)glsl";

// Keeps the alpha of the vertices, unlike the outlines, which are written fully opaque.
constexpr const char* fs_lines_body = R"glsl(
layout(location = 0) in vec4 v_color;
layout(location = 0) out vec4 out_color;
void main() { out_color = vec4(to_target(v_color.rgb), v_color.a); }
)glsl";

// One triangle over the whole target; the colour fades from top to bottom.
constexpr const char* vs_background_body = R"glsl(#version 450
layout(location = 0) out float v_down;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
    v_down = 1.0 - p.y;
}
)glsl";

// The two colours are plain uniforms at locations 0 and 1, outside the shared block, and the
// caller must set them. The big triangle reaches beyond the target, where v_down falls to -1; on
// the visible part it runs from 0 at the top to 1 at the bottom, so the middle row gets an even
// mix.
constexpr const char* fs_background_body = R"glsl(#version 450
layout(location = 0) uniform vec4 top;
layout(location = 1) uniform vec4 bottom;
layout(location = 0) in float v_down;
layout(location = 0) out vec4 out_color;
void main() { out_color = mix(top, bottom, clamp(v_down, 0.0, 1.0)); }
)glsl";

}  // namespace view3d_shader_detail

std::string view3d_fixed_fragment(const FixedDecor& decor) {
    using namespace view3d_shader_detail;
    std::string g(globals);
    // GLSL wants the version directive before anything else, so the defines go in just after that
    // line. It is 12 characters long, which makes the insertion point index 13.
    const std::size_t line_end = g.find('\n') + 1;
    // The ".0" turns the nature code into a float literal, as the body returns it from a float
    // function: kind 4 becomes 4.0. The sides stay an integer, because the body compares them in
    // preprocessor conditions, which accept no floats. The numbers of BoxSides are therefore part
    // of the shader's text and must change together with it.
    g.insert(line_end, "#define VQ_FIXED_KIND " + std::to_string(decor.kind) + ".0\n#define VQ_FIXED_PATTERNED " +
                           (decor.patterned ? "true" : "false") + "\n#define VQ_FIXED_TEXTURED " +
                           (decor.textured ? "true" : "false") + "\n#define VQ_FIXED_SIDES " +
                           std::to_string(static_cast<int>(decor.sides)) + "\n");
    // Same order as the general fragment stage below: the decor functions must be declared before
    // the body that calls them. The varyings are the same too, so the result links with either
    // solid vertex stage.
    return g + std::string(decor_glsl()) + solid_varyings("in") + fs_solid_body;
}

// Returns the general versions, in which the material is read for each fragment; only the
// specialised builds above contain the defines.
View3dShaderSources view3d_shader_sources() {
    using namespace view3d_shader_detail;
    View3dShaderSources s;
    const std::string g(globals);
    // This stage and the mesh stage write the same varyings, which is what lets one fragment text
    // serve boxes and free shapes alike.
    s.vs_solid = g + instance_inputs + solid_varyings("out") + vs_solid_body;
    s.vs_mesh = g + solid_varyings("out") + vs_mesh_body;
    s.fs_solid = g + std::string(decor_glsl()) + solid_varyings("in") + fs_solid_body;
    // No colour output is declared: the fixed depth stage writes the depth by itself, and the
    // empty body spares the cost of the decors. The invariant position in both solid vertex stages
    // lets a later colour pass match these depths.
    s.fs_depth = "#version 450\nvoid main() {}\n";
    s.vs_edges = g + instance_inputs + vs_edges_body;
    s.fs_edges = g + fs_edges_body;
    s.vs_lines = g + vs_lines_body;
    s.fs_lines = g + fs_lines_body;
    // The background texts carry their own version line and use no shared uniforms. Putting the
    // common block in front would give them a second version directive, which does not compile.
    s.vs_background = vs_background_body;
    s.fs_background = fs_background_body;
    return s;
}

}  // namespace vq
