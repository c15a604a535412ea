#pragma once
// What a photo render of the open project is made of: the ray tracer's
// triangles and materials of the 3-D scene, the camera of a 3-D view, and
// the ceiling light of the evening ambience. Shared by the assistant's
// render tool, the render window and the scripted render.

#include <optional>

#include "model/project.h"
#include "raytrace/records/render_request.h"
#include "raytrace/records/render_scene.h"
#include "render/camera/orbit_camera.h"
#include "render/scene/cabinet_meshes.h"
#include "render/view3d/view_frame.h"

namespace vq {

struct App;

// How the room is seen in a render: from `eye`, with the walls of the view's
// wall display. Without a room every item is kept as it is.
struct RenderRoomView {
    const Room* room = nullptr;
    WallDisplayMode walls = WallDisplayMode::All;
    Vec3f eye{0, 0, 0};
};

// Every item of the scene, then the decor objects, whose light parts glow
// with `glow`. The ceiling stays, but camera rays pass through it when the
// eye is at or above it; walls follow the wall display (the cut-away drops
// the walls whose room side faces away from the eye). Decor parts take the
// finish of their surface. Decor triangles naming a vertex the mesh lacks
// are left out.
RenderScene build_render_scene(const SceneMeshes& meshes, float glow, const RenderRoomView& room_view = {});

// The render of the open project as the 3-D view frames it: every part
// assembled, fronts and backs shown and opaque, the hidden items and parts
// left out, the view's wall display, and the textures of the textured
// materials in the order the 3-D view's layers use. The room is seen from
// `eye`, by default the 3-D view's.
RenderScene build_render_scene(const App& app, float glow, std::optional<Vec3f> eye = std::nullopt);

// The ray tracer's camera for a 3-D view's orbit camera.
RenderCamera render_camera(const OrbitCamera& camera);

// The one ceiling light of the evening ambience: centred on the room (its
// outline, or its rectangle) under its ceiling, or 590 mm above the highest
// item of the scene without a room; each side 0.3 × the extent, held within
// 400..1600 mm; shining down.
std::vector<RectLight> render_lights(const Project& project, Vec3f bounds_min, Vec3f bounds_max);

// The evening light of the open project, over the scene the 3-D view shows
// when there is no room: the same for the render window, the assistant's
// render and the scripted one.
std::vector<RectLight> evening_lights(App& app);

}  // namespace vq
