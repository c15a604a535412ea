#pragma once
// What a photo render of the open project is made of: the ray tracer's
// triangles and materials of the 3-D scene, the camera of a 3-D view, and
// the ceiling light of the evening ambience. Shared by the assistant's
// render tool, the render window and the scripted render.

#include "model/project.h"
#include "raytrace/records/render_request.h"
#include "raytrace/records/render_scene.h"
#include "render/camera/orbit_camera.h"
#include "render/scene/cabinet_meshes.h"

namespace vq {

// Every item of the scene, then the decor objects, whose light parts glow
// with `glow`. Decor triangles naming a vertex the mesh lacks are left out.
RenderScene build_render_scene(const SceneMeshes& meshes, float glow);

// The ray tracer's camera for a 3-D view's orbit camera.
RenderCamera render_camera(const OrbitCamera& camera);

// One 600 mm square light under the middle of the ceiling, shining down
// (at the origin under a 2,500 mm ceiling without a room).
RectLight build_ceiling_light(const Project& project);

// The one ceiling light of the evening ambience: centred on the room (its
// outline, or its rectangle) under its ceiling, or 590 mm above the highest
// item of the scene without a room; each side 0.3 × the extent, held within
// 400..1600 mm; shining down.
std::vector<RectLight> render_lights(const Project& project, Vec3f bounds_min, Vec3f bounds_max);

}  // namespace vq
