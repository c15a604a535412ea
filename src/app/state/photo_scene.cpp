#include "app/state/photo_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/math/mat4.h"
#include "render/scene/item_triangles.h"

namespace vq {

namespace photo_scene_detail {

Float3 float3(Vec3f v) { return {v.x, v.y, v.z}; }

}  // namespace photo_scene_detail

RenderCamera render_camera(const OrbitCamera& camera) {
    using namespace photo_scene_detail;
    const Vec3f eye = camera_eye(camera);
    const Vec3f fwd = normalize_or_zero(camera.target - eye);
    Vec3f right = normalize_or_zero(cross(fwd, Vec3f{0, 1, 0}));
    if (length(right) == 0) right = Vec3f{std::cos(camera.yaw), 0, -std::sin(camera.yaw)};
    const Vec3f up = cross(right, fwd);
    RenderCamera out;
    out.eye = float3(eye);
    out.fwd = float3(fwd);
    out.right = float3(right);
    out.up = float3(up);
    const float tangent = std::tan(camera.fov_y / 2);
    out.orthographic = camera.projection == CameraProjection::Orthographic;
    out.half_extent = out.orthographic ? camera.distance * tangent : tangent;
    return out;
}

// The ray tracer's triangles and materials of the scene: every item, then
// the decor objects, whose light parts glow with `emission`.
RenderScene build_render_scene(const SceneMeshes& meshes, float emission) {
    using namespace photo_scene_detail;
    RenderScene scene;
    for (const SceneItem& item : meshes.items) {
        RenderMaterial material;
        material.edges = item.edges;
        material.color = item.color;
        material.accent = item.accent;
        material.params = item.material;
        material.room_or_decor = item.room_role != no_room_role;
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
        for (const DecorPart& part : mesh.parts) {
            RenderMaterial material;
            material.color = {part.color.r, part.color.g, part.color.b, 1};
            material.params = {0, part.surface == DecorSurface::Glossy ? 0.8f : 0.2f, 0, 0};
            material.room_or_decor = true;
            if (part.surface == DecorSurface::Metal) material.aspect = 4;
            if (part.surface == DecorSurface::Glass) material.aspect = 5;
            if (part.surface == DecorSurface::Light) material.emission = emission;
            const std::uint32_t index = add_render_material(scene, material);
            for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
                RenderTriangle out;
                bool valid = true;
                for (std::size_t k = 0; k < 3; ++k) {
                    const std::uint32_t at = part.indices[i + k];
                    if (at >= mesh.positions.size()) {
                        valid = false;
                        break;
                    }
                    out.v[k].pos = float3(transform_point(instance.transform, to_vec3(mesh.positions[at])));
                    if (at < mesh.normals.size()) {
                        out.v[k].normal =
                            float3(normalize_or_zero(transform_direction(instance.transform, to_vec3(mesh.normals[at]))));
                    }
                }
                if (!valid) continue;
                out.local_normal = {0, 0, 1};
                out.material = index;
                scene.triangles.push_back(out);
            }
        }
    }
    return scene;
}

// One light under the middle of the ceiling, shining down.
RectLight build_ceiling_light(const Project& project) {
    double x = 0;
    double z = 0;
    double height = 2500;
    if (project.room) {
        x = project.room->width / 2;
        z = project.room->depth / 2;
        height = project.room->height;
    }
    const float side = 600;
    return {{static_cast<float>(x) - side / 2, static_cast<float>(height) - 1, static_cast<float>(z) - side / 2},
            {side, 0, 0},
            {0, 0, side},
            {14, 12, 9}};
}

std::vector<RectLight> render_lights(const Project& project, Vec3f bounds_min, Vec3f bounds_max) {
    double min_x = std::numeric_limits<double>::infinity(), max_x = -min_x, min_z = min_x, max_z = -min_x;
    const auto take = [&](double x, double z) {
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
            take(0, 0);
            take(room.width, room.depth);
        }
        ceiling = room.height;
    } else {
        take(bounds_min.x, bounds_min.z);
        take(bounds_max.x, bounds_max.z);
        ceiling = static_cast<double>(bounds_max.y) + 600;
    }
    const double cx = (min_x + max_x) / 2, cz = (min_z + max_z) / 2;
    const double sx = std::min(std::max(0.3 * (max_x - min_x), 400.0), 1600.0);
    const double sz = std::min(std::max(0.3 * (max_z - min_z), 400.0), 1600.0);
    RectLight light;
    light.corner = {static_cast<float>(cx - sx / 2), static_cast<float>(ceiling - 10), static_cast<float>(cz - sz / 2)};
    // e1 × e2 points down, into the room.
    light.e1 = {static_cast<float>(sx), 0, 0};
    light.e2 = {0, 0, static_cast<float>(sz)};
    light.emit = {9.0f, 8.0f, 6.6f};
    return {light};
}

}  // namespace vq
