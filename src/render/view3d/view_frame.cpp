/*
 * Turns the cached scene, the camera and the view options into the vertex and instance arrays of
 * one frame. `build_view_frame` drives it: each scene item passes the room visibility test, then
 * goes either to the instance list as a scaled unit cube or to the triangle list as expanded
 * vertices. Opaque and transparent output is collected apart and joined at the end, with the
 * opaque counts marking the border. Nothing is kept between calls; the helpers either return
 * values or append to vectors the caller owns.
 */
#include "render/view3d/view_frame.h"

#include <algorithm>
#include <cmath>

#include "finishing/walls.h"
#include "render/scene/item_triangles.h"

namespace vq {

namespace view_frame_detail {

constexpr std::uint16_t room_floor_role = 0;
constexpr std::uint16_t room_ceiling_role = 1;
constexpr std::uint16_t room_wall_role = 2;
constexpr std::uint16_t room_other_role = 3;
// Compared with strict less-than, so an alpha of exactly 0.999 is drawn as opaque and 0.998 as
// transparent.
constexpr float opaque_alpha = 0.999f;

constexpr Float4 selected_outline{1.0f, 0.45f, 0.0f, 1.0f};
constexpr Float4 plain_outline{0.1f, 0.1f, 0.12f, 1.0f};

Float3 f3(Vec3f v) { return {v.x, v.y, v.z}; }

// The matrix is stored column by column, so column c starts at element 4c. Scaling an axis column
// folds the part's size into the matrix; the translation column must be passed with scale 1.
Float4 column(const Mat4& m, int c, float scale) {
    return {scale * m.m[c * 4], scale * m.m[c * 4 + 1], scale * m.m[c * 4 + 2], scale * m.m[c * 4 + 3]};
}

// A NaN alpha counts as opaque.
bool is_transparent(float alpha) { return alpha < opaque_alpha; }

void segment(std::vector<LineVertex>& lines, Vec3f a, Vec3f b, const Float4& colour) {
    lines.push_back({f3(a), colour});
    lines.push_back({f3(b), colour});
}

// The modulo joins the last point to the first, so a loop must not repeat its first point. Each
// point adds three segments (near face, far face, the edge between), so 4 points give 12 segments
// or 24 vertices. An empty loop adds nothing.
void append_loop(std::vector<LineVertex>& lines, const Mat4& m, const std::vector<Vec2f>& loop, float depth,
                 const Float4& colour) {
    const std::size_t n = loop.size();
    for (std::size_t p = 0; p < n; ++p) {
        const Vec2f a = loop[p];
        const Vec2f b = loop[(p + 1) % n];
        segment(lines, transform_point(m, {a.x, a.y, 0}), transform_point(m, {b.x, b.y, 0}), colour);
        segment(lines, transform_point(m, {a.x, a.y, depth}), transform_point(m, {b.x, b.y, depth}), colour);
        segment(lines, transform_point(m, {a.x, a.y, 0}), transform_point(m, {a.x, a.y, depth}), colour);
    }
}

// Vertices are written out in full without an index list, so a triangle's three corners share its
// flat normal and repeat the item's colour and material.
void append_triangles(std::vector<MeshVertex>& out, const SceneItem& item, const Float4& flags) {
    for (const SceneTriangle& t : item_triangles(item)) {
        for (int k = 0; k < 3; ++k) {
            MeshVertex v;
            v.pos = f3(t.positions[k]);
            v.normal = f3(t.normal);
            v.color = item.color;
            v.flags = flags;
            v.local = f3(t.local_positions[k]);
            v.lnormal = f3(t.local_normal);
            v.matp = item.material;
            v.c2 = item.accent;
            v.e = item.edges;
            out.push_back(v);
        }
    }
}

struct TransparentInstance {
    float distance = 0;
    GpuInstance instance;
};

// The centre of an instance's box in world coordinates.
Vec3f box_centre(const GpuInstance& g) {
    // Column 3 is the box's corner, and columns 0 to 2 already carry its side lengths, so half
    // their sum leads from the corner to the middle.
    return {g.m[3][0] + 0.5f * (g.m[0][0] + g.m[1][0] + g.m[2][0]),
            g.m[3][1] + 0.5f * (g.m[0][1] + g.m[1][1] + g.m[2][1]),
            g.m[3][2] + 0.5f * (g.m[0][2] + g.m[1][2] + g.m[2][2])};
}

}  // namespace view_frame_detail

using namespace view_frame_detail;

bool room_item_shown(const SceneItem& item, const Room* room, WallDisplayMode walls, Vec3f eye) {
    if (item.room_role == no_room_role || room == nullptr) return true;
    switch (item.room_role) {
        case room_floor_role:
        case room_other_role: return true;
        // Strict: with the eye exactly at the room's height the ceiling is already left out.
        case room_ceiling_role: return static_cast<float>(room->height) > eye.y;
        case room_wall_role: {
            if (walls == WallDisplayMode::All) return true;
            if (walls == WallDisplayMode::None) return false;
            const WallFrame frame = wall_frame(*room, item.wall_index);
            // The sign of the dot product tells the eye's side of the wall in the plan; height
            // plays no part. With normal (0, 1) and a start at z = 0, an eye at z = 500 shows the
            // wall and one at z = −1 hides it.
            return frame.normal.x * (eye.x - frame.start.x) + frame.normal.z * (eye.z - frame.start.z) >= 0;
        }
        default: return true;
    }
}

GpuInstance box_instance(const SceneItem& item, const Float4& flags) {
    const Mat4 m = item.placement * item.local;
    GpuInstance g;
    // The cube's corner (1, 1, 1) thus lands on the box's far corner without a separate size
    // field.
    g.m = {column(m, 0, item.size.x), column(m, 1, item.size.y), column(m, 2, item.size.z), column(m, 3, 1)};
    g.color = item.color;
    g.flags = flags;
    g.matp = item.material;
    g.c2 = item.accent;
    g.e = item.edges;
    return g;
}

std::vector<LineVertex> grid_lines(Vec3f bounds_min, Vec3f bounds_max) {
    constexpr float pitch = 500;
    // The grid reaches a kilometre from the origin at most: bounds that a
    // file puts thousands of kilometres away (a room's outline) would ask for
    // millions of lines a frame, and a float step of 500 stops moving there.
    static constexpr float reach = 1e6f;
    constexpr Float4 ordinary{0.5f, 0.5f, 0.55f, 0.22f};
    constexpr Float4 metre{0.55f, 0.55f, 0.6f, 0.55f};
    // Infinite bounds become ±reach here; a NaN is left for the finite check below. At full reach
    // the grid runs from −1 001 000 to 1 001 000, which is 4005 lines each way.
    const auto held = [](float v) { return std::clamp(v, -reach, reach); };
    // Floor and ceil push the ends outward to a multiple of the pitch: a minimum of 120 gives
    // −880, then −1000; a maximum of 2300 gives 3300, then 3500.
    const float x0 = std::floor((held(bounds_min.x) - 1000) / pitch) * pitch;
    const float x1 = std::ceil((held(bounds_max.x) + 1000) / pitch) * pitch;
    const float z0 = std::floor((held(bounds_min.z) - 1000) / pitch) * pitch;
    const float z1 = std::ceil((held(bounds_max.z) + 1000) / pitch) * pitch;
    const auto colour = [&](float v) {
        // 2000 leaves no fraction and is a metre line; 1500 leaves 0.5 and is ordinary. Truncation
        // makes negative coordinates behave the same way.
        return std::abs(v / 1000 - std::trunc(v / 1000)) < 0.001f ? metre : ordinary;
    };
    std::vector<LineVertex> lines;
    // Bounds that are not finite would never end the walk.
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(z0) && std::isfinite(z1))) return lines;
    // The 0.1 of slack keeps the closing line despite rounding and is too small against the pitch
    // to add another.
    for (float x = x0; x <= x1 + 0.1f; x += pitch) segment(lines, {x, 0, z0}, {x, 0, z1}, colour(x));
    for (float z = z0; z <= z1 + 0.1f; z += pitch) segment(lines, {x0, 0, z}, {x1, 0, z}, colour(z));
    segment(lines, {0, 0, 0}, {600, 0, 0}, {0.9f, 0.2f, 0.2f, 1});
    segment(lines, {0, 0, 0}, {0, 600, 0}, {0.2f, 0.8f, 0.2f, 1});
    segment(lines, {0, 0, 0}, {0, 0, 600}, {0.3f, 0.4f, 0.95f, 1});
    return lines;
}

void append_item_outline(std::vector<LineVertex>& lines, const SceneItem& item) {
    const Float4& colour = item.selected ? selected_outline : plain_outline;
    const Mat4 m = item.placement * item.local;
    const Vec3f s = item.size;
    if (!item.outline) {
        std::array<Vec3f, 8> c;
        // The bits of n choose the corner: bit 0 the far x, bit 1 the far y, bit 2 the far z face,
        // which alone is shifted by the slant. Corner 5 (binary 101) is at x = s.x + s.z ·
        // slant.x, y = s.z · slant.y, z = s.z.
        for (int n = 0; n < 8; ++n) {
            const float i = n & 1, j = (n >> 1) & 1, k = (n >> 2) & 1;
            c[n] = transform_point(m, {i * s.x + k * s.z * item.slant.x, j * s.y + k * s.z * item.slant.y, k * s.z});
        }
        // Each pair differs in one bit of the corner number: four edges along x, four along y,
        // four along z. Renumbering the corners would break this table.
        constexpr int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                      {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        for (const auto& e : edges) segment(lines, c[e[0]], c[e[1]], colour);
    } else {
        append_loop(lines, m, *item.outline, s.z, colour);
    }
    for (const std::vector<Vec2f>& hole : item.holes) append_loop(lines, m, hole, s.z, colour);
}

DecorBatch decor_batch(const DecorInstance& decor, bool selected) {
    DecorBatch batch;
    batch.mesh = decor.mesh;
    // Without a mesh the batch has no instances, but it still takes its place in the packet.
    if (!decor.mesh) return batch;
    for (const DecorPart& part : decor.mesh->parts) {
        float r = part.color.r, g = part.color.g, b = part.color.b;
        float alpha = 1, kind = 0, gloss = 0.75f;
        switch (part.surface) {
            case DecorSurface::Matte: gloss = 0.05f; break;
            case DecorSurface::Satin: gloss = 0.3f; break;
            case DecorSurface::Glossy: gloss = 0.75f; break;
            case DecorSurface::Metal: kind = 7, gloss = 0.8f; break;
            case DecorSurface::Glass: alpha = 0.35f, kind = 6, gloss = 0.9f; break;
            case DecorSurface::Light:
                // Brightened and capped at 1: 0.6 becomes 0.75, 0.9 stops at 1. The accent colour
                // below is derived from the brightened values.
                r = std::min(r * 1.25f, 1.0f), g = std::min(g * 1.25f, 1.0f), b = std::min(b * 1.25f, 1.0f);
                gloss = 0;
                break;
        }
        GpuInstance g4;
        // Scale 1, unlike the boxes: these matrices place the mesh's own vertices, not a unit
        // cube.
        g4.m = {column(decor.transform, 0, 1), column(decor.transform, 1, 1), column(decor.transform, 2, 1),
                column(decor.transform, 3, 1)};
        g4.color = {r, g, b, alpha};
        g4.flags = {selected ? 1.0f : 0.0f, 0, 1, 0};
        g4.matp = {kind, gloss, 0, 0};
        g4.c2 = {0.8f * r, 0.8f * g, 0.8f * b, -1};
        batch.instances.push_back(g4);
    }
    return batch;
}

ViewFramePacket build_view_frame(const ViewFrameInputs& inputs) {
    ViewFramePacket packet;
    packet.eye = camera_eye(inputs.camera);
    packet.view_proj = camera_projection(inputs.camera, inputs.aspect);
    packet.show_edges = inputs.show_outlines;
    // Without a scene the packet still carries a usable eye and matrix, with all its lists empty.
    if (inputs.scene == nullptr) return packet;
    const SceneMeshes& scene = *inputs.scene;
    // This assigns the list instead of appending, so it has to come before the outlines of the
    // loop.
    if (inputs.show_grid) packet.lines = grid_lines(scene.bounds_min, scene.bounds_max);

    std::vector<TransparentInstance> transparent;
    std::vector<MeshVertex> transparent_vertices;
    for (std::size_t i = 0; i < scene.items.size(); ++i) {
        const SceneItem& item = scene.items[i];
        if (!room_item_shown(item, inputs.room, inputs.walls, packet.eye)) continue;
        // `hovered` counts every scene item, hidden ones included, so it must be compared with i
        // and not with a position in the packet.
        const Float4 flags{item.selected ? 1.0f : 0.0f, inputs.hovered == i ? 1.0f : 0.0f,
                           item.room_role != no_room_role ? 1.0f : 0.0f, item.texture_slot};
        if (is_plain_box(item)) {
            GpuInstance g = box_instance(item, flags);
            if (!is_transparent(item.color[3])) {
                packet.instances.push_back(g);
            } else {
                transparent.push_back({length(box_centre(g) - packet.eye), g});
            }
            continue;
        }
        // Transparent triangles keep scene order; only transparent boxes are sorted by distance.
        append_triangles(is_transparent(item.color[3]) ? transparent_vertices : packet.mesh_vertices, item, flags);
        if (inputs.show_outlines && item.room_role != room_other_role) append_item_outline(packet.lines, item);
    }
    // Counted while the list holds opaque boxes alone. The sort below also relies on this, since
    // it runs over the whole list.
    packet.opaque_instances = packet.instances.size();
    // Opaque boxes nearest first: the depth test then rejects the hidden
    // fragments of the parts behind before they are shaded, which is most
    // of the cost of a frame on a software rasteriser. The picture is the
    // same in any order.
    std::ranges::stable_sort(packet.instances, std::less<>{}, [&](const GpuInstance& g) {
        return length(box_centre(g) - packet.eye);
    });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const TransparentInstance& a, const TransparentInstance& b) { return a.distance > b.distance; });
    for (const TransparentInstance& t : transparent) packet.instances.push_back(t.instance);
    // Likewise taken before the transparent vertices are appended.
    packet.opaque_mesh_vertices = packet.mesh_vertices.size();
    packet.mesh_vertices.insert(packet.mesh_vertices.end(), transparent_vertices.begin(), transparent_vertices.end());

    for (const DecorInstance& decor : scene.decor) {
        packet.decor_batches.push_back(decor_batch(decor, inputs.selected_decor == decor.decor_id));
    }
    return packet;
}

BackgroundColours view_background(bool dark) {
    if (dark) return {{52, 60, 78, 255}, {20, 22, 28, 255}};
    return {{200, 210, 224, 255}, {232, 232, 228, 255}};
}

}  // namespace vq
