/*
 * Turns the open project into what the ray tracer takes: a flat list of triangles with indexed
 * materials, textures, a camera and a ceiling light. The application overload of the scene builder
 * makes the meshes, removes hidden items, and passes them to the mesh overload, which filters the
 * room pieces and converts items and then decor; textures are added last. Camera and light are
 * worked out separately, from the orbit camera and from the room or the scene's bounds.
 */
#include "app/state/photo_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/state/app.h"
#include "render/math/mat4.h"
#include "render/scene/item_triangles.h"
#include "render/texture/texture_image.h"
#include "render/texture/texture_slots.h"

namespace vq {

namespace photo_scene_detail {

Float3 float3(Vec3f v) { return {v.x, v.y, v.z}; }

constexpr std::uint16_t ceiling_role = 1;  // the room pieces of the ceiling

// How a decor surface renders: the finish kind the tracer shades (0 plain,
// 6 glass, 7 metal), its gloss, and the finish code it imposes (1 matte,
// 2 satin, 3 glossy, 4 metal, 5 glass; lamps are matte and glow).
struct DecorFinish {
    float kind;
    float gloss;
    std::uint8_t code;
};

// The return after the switch covers values outside the enumeration, which render as matte.
DecorFinish decor_finish(DecorSurface surface) {
    switch (surface) {
        case DecorSurface::Matte: return {0, 0.05f, 1};
        case DecorSurface::Satin: return {0, 0.30f, 2};
        case DecorSurface::Glossy: return {0, 0.75f, 3};
        case DecorSurface::Metal: return {7, 0.80f, 4};
        case DecorSurface::Glass: return {6, 0.90f, 5};
        case DecorSurface::Light: return {0, 0.0f, 1};
    }
    return {0, 0.05f, 1};
}

}  // namespace photo_scene_detail

// Builds the camera's axes from the eye and the target. Looking along -Z, fwd (0, 0, -1) gives
// right (1, 0, 0) and up (0, 1, 0).
RenderCamera render_camera(const OrbitCamera& camera) {
    using namespace photo_scene_detail;
    const Vec3f eye = camera_eye(camera);
    const Vec3f fwd = normalize_or_zero(camera.target - eye);
    Vec3f right = normalize_or_zero(cross(fwd, Vec3f{0, 1, 0}));
    // Looking straight up or down, fwd is parallel to the Y axis and the cross product vanishes.
    // The yaw still tells which way the view is turned: yaw 0 gives (1, 0, 0).
    if (length(right) == 0) right = Vec3f{std::cos(camera.yaw), 0, -std::sin(camera.yaw)};
    // Needs no normalizing: right and fwd are perpendicular unit vectors.
    const Vec3f up = cross(right, fwd);
    RenderCamera out;
    out.eye = float3(eye);
    out.fwd = float3(fwd);
    out.right = float3(right);
    out.up = float3(up);
    const float tangent = std::tan(camera.fov_y / 2);
    out.orthographic = camera.projection == CameraProjection::Orthographic;
    // Orthographic rays are parallel, so the half extent is a length in the scene: a 60° field of
    // view at 3000 mm gives about 1732 mm. In perspective it is the bare tangent, about 0.577.
    out.half_extent = out.orthographic ? camera.distance * tangent : tangent;
    return out;
}

// One material is added per kept item or decor part, and its triangles refer to it by index.
RenderScene build_render_scene(const SceneMeshes& meshes, float emission, const RenderRoomView& room_view) {
    using namespace photo_scene_detail;
    RenderScene scene;
    for (const SceneItem& item : meshes.items) {
        // Without a room, or for an item with no room role, none of the visibility tests below
        // apply.
        const bool room_piece = room_view.room != nullptr && item.room_role != no_room_role;
        bool seen_from_above = false;
        if (room_piece) {
            if (item.room_role == ceiling_role) {
                // The ceiling is flagged rather than skipped, so that it stays in the scene for
                // light to bounce on. A 2500 mm ceiling is hidden from an eye at 2500 mm or
                // higher.
                seen_from_above = static_cast<float>(room_view.room->height) <= room_view.eye.y;
            } else if (!room_item_shown(item, room_view.room, room_view.walls, room_view.eye)) {
                continue;
            }
        }
        RenderMaterial material;
        material.edges = item.edges;
        material.color = {item.color[0], item.color[1], item.color[2], 1};
        material.accent = item.accent;
        material.params = item.material;
        material.texture_layer = item.texture_slot;
        material.room_or_decor = item.room_role != no_room_role;
        material.hidden_from_camera = seen_from_above;
        const std::uint32_t index = add_render_material(scene, material);
        for (const SceneTriangle& triangle : item_triangles(item)) {
            RenderTriangle out;
            for (int i = 0; i < 3; ++i) {
                out.v[static_cast<std::size_t>(i)].pos = float3(triangle.positions[static_cast<std::size_t>(i)]);
                out.v[static_cast<std::size_t>(i)].local = float3(triangle.local_positions[static_cast<std::size_t>(i)]);
            }
            out.local_normal = float3(triangle.local_normal);
            out.material = index;
            scene.triangles.push_back(out);
        }
    }
    for (const DecorInstance& instance : meshes.decor) {
        if (!instance.mesh) continue;
        const DecorMesh& mesh = *instance.mesh;
        // The placement scales evenly: the length of its first column.
        const Vec3f first_column = transform_direction(instance.transform, {1, 0, 0});
        // The floor keeps the division by `scale` below finite when a placement shrinks the object
        // to nothing.
        const float scale = std::max(length(first_column), 0.000001f);
        for (const DecorPart& part : mesh.parts) {
            const DecorFinish finish = decor_finish(part.surface);
            RenderMaterial material;
            material.color = {part.color.r, part.color.g, part.color.b, 1};
            material.accent = {0.85f * part.color.r, 0.85f * part.color.g, 0.85f * part.color.b, -1};
            material.params = {finish.kind, finish.gloss, 0, 0};
            material.aspect = finish.code;
            material.room_or_decor = true;
            if (part.surface == DecorSurface::Light) material.emission = emission;
            const std::uint32_t index = add_render_material(scene, material);
            // Incomplete triangles at the end are ignored: 8 indices give two triangles and the
            // last two indices are left.
            for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
                RenderTriangle out;
                bool valid = true;
                for (std::size_t k = 0; k < 3; ++k) {
                    const std::uint32_t at = part.indices[i + k];
                    if (at >= mesh.positions.size()) {
                        // The break leaves only the corner loop; the flag then drops the whole
                        // triangle, whose other corners may already be filled in.
                        valid = false;
                        break;
                    }
                    const Vec3f p = to_vec3(mesh.positions[at]);
                    out.v[k].pos = float3(transform_point(instance.transform, p));
                    // Local positions take the placement's size but not its rotation or position,
                    // so they are in the scene's units.
                    out.v[k].local = float3(scale * p);
                    // Normals are optional: a vertex without one keeps the default of
                    // RenderTriangle.
                    if (at < mesh.normals.size()) {
                        const Vec3f n = to_vec3(mesh.normals[at]);
                        // With a rotation and an even scale, the plain transform keeps normals
                        // perpendicular to the surface; only their length needs restoring.
                        out.v[k].normal = float3(normalize_or_zero((1 / scale) * transform_direction(instance.transform, n)));
                        // The first corner's normal, left unrotated, stands for the whole
                        // triangle.
                        if (k == 0) out.local_normal = float3(n);
                    }
                }
                if (!valid) continue;
                out.material = index;
                scene.triangles.push_back(out);
            }
        }
    }
    return scene;
}

RenderScene build_render_scene(const App& app, float glow, std::optional<Vec3f> eye) {
    SceneOptions options;
    options.hidden.insert(app.hidden_parts.begin(), app.hidden_parts.end());
    SceneMeshes meshes = build_cabinet_meshes(app.project, app.builds, options);
    // Hidden parts are left out while the meshes are built; hidden items are matched by item id,
    // so they are removed from the built list.
    std::erase_if(meshes.items, [&](const SceneItem& item) { return app.hidden_items.contains(item.item_id); });
    // Points into the project's own room, so this view must not outlive the call.
    const RenderRoomView room_view{app.project.room ? &*app.project.room : nullptr, app.view.wall_display,
                                   eye.value_or(camera_eye(app.camera))};
    RenderScene scene = build_render_scene(meshes, glow, room_view);
    // Materials name their texture by slot number, so the order of `texture_slots` must be kept:
    // skipping or sorting a slot would give items another material's image.
    for (TextureSlot& slot : texture_slots(app.project.library)) {
        scene.textures.push_back({std::move(slot.pixels), static_cast<std::uint32_t>(texture_side), slot.repeat_mm});
    }
    return scene;
}

std::vector<RectLight> render_lights(const Project& project, Vec3f bounds_min, Vec3f bounds_max) {
    // The bounds start inside out, so the first point taken sets both ends.
    double min_x = std::numeric_limits<double>::infinity(), max_x = -min_x, min_z = min_x, max_z = -min_x;
    const auto take = [&](double x, double z) {
        // A coordinate that is not a number is ignored, leaving the other coordinate of the same
        // point in use.
        if (!std::isnan(x)) {
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
        }
        if (!std::isnan(z)) {
            min_z = std::min(min_z, z);
            max_z = std::max(max_z, z);
        }
    };
    double ceiling = 0;
    if (project.room) {
        const Room& room = *project.room;
        if (room.outline.size() >= 3) {
            for (const PlanPoint& p : room.outline) take(p.x, p.z);
        } else {
            // Fewer than three points enclose no area, so the room is the width × depth rectangle
            // from the origin.
            take(0, 0);
            take(room.width, room.depth);
        }
        ceiling = room.height;
    } else {
        take(bounds_min.x, bounds_min.z);
        take(bounds_max.x, bounds_max.z);
        // Stands in for a ceiling: a scene 2100 mm high gives 2700, and the light hangs at 2690
        // after the 10 mm drop below.
        ceiling = static_cast<double>(bounds_max.y) + 600;
    }
    const double cx = (min_x + max_x) / 2, cz = (min_z + max_z) / 2;
    // An extent of 4000 mm gives 1200; 1000 is raised to 400 and 6000 is held at 1600.
    const double sx = std::min(std::max(0.3 * (max_x - min_x), 400.0), 1600.0);
    const double sz = std::min(std::max(0.3 * (max_z - min_z), 400.0), 1600.0);
    RectLight light;
    // The corner with the smallest x and z, from which the two edges run. With the centre at x
    // 2000 and a side of 1200, the light spans x 1400 to 2600.
    light.corner = {static_cast<float>(cx - sx / 2), static_cast<float>(ceiling - 10), static_cast<float>(cz - sz / 2)};
    // e1 × e2 points up: the light washes the ceiling just above it, and
    // the room is lit by that ceiling's reflection rather than by a hard
    // downward panel.
    light.e1 = {0, 0, static_cast<float>(sz)};
    light.e2 = {static_cast<float>(sx), 0, 0};
    light.emit = {9.0f, 8.0f, 6.6f};
    return {light};
}

std::vector<RectLight> evening_lights(App& app) {
    // Without a room the light hangs above the scene the 3-D view shows.
    (void)refresh_scene(app, app.view);
    return render_lights(app.project, app.view.scene.bounds_min, app.view.scene.bounds_max);
}

}  // namespace vq
