/*
 * Works out the camera for a still image in two steps: a fixed starting camera per named side,
 * then a fit to world points gathered from the project. Both point collectors build their own
 * scene through `whole_scene`, so they read the project and its builds but not what the 3-D view
 * hides. `view_camera_for_image` ties the steps together, and may start from the 3-D view's camera
 * instead. Nothing here changes `App`; the missing-item message travels up unchanged from
 * `framing_points`.
 */
#include "app/state/image_camera.h"

#include <algorithm>
#include <limits>

#include "app/state/app.h"
#include "render/math/mat4.h"
#include "render/scene/cabinet_meshes.h"

namespace vq {

namespace image_camera_detail {

// Each call builds all the meshes again, so keep the result rather than calling twice. The options
// are fixed here instead of being read from `app.view`, which keeps the framing independent of the
// menus.
SceneMeshes whole_scene(const App& app) {
    SceneOptions options;
    options.explode = 0;
    options.front_opacity = 1;
    options.show_fronts = options.show_backs = options.show_room = options.show_appliances = options.show_decor = true;
    return build_cabinet_meshes(app.project, app.builds, options);
}

void append_corners(std::vector<Vec3f>& points, const SceneItem& item) {
    const std::array<Vec3f, 8> corners = item_box_corners(item);
    points.insert(points.end(), corners.begin(), corners.end());
}

// Parts of the room that frame an image: floor and other pieces, not the
// ceiling pieces nor the walls, which would always take the whole room.
bool frames_image(const SceneItem& item) { return item.room_role != 1 && item.room_role != 2; }

// The decor object's box: from its mesh's own origin, as long on each axis
// as the mesh's positions spread, mapped by the object's placement.
void append_decor_corners(std::vector<Vec3f>& points, const DecorInstance& decor) {
    Vec3f extent{0, 0, 0};
    if (decor.mesh && !decor.mesh->positions.empty()) {
        // The bounds start inverted, so the first position replaces both. The emptiness test above
        // keeps these starting values from ever becoming an extent.
        Vec3f lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::max()};
        Vec3f hi{-lo.x, -lo.y, -lo.z};
        for (const std::array<float, 3>& p : decor.mesh->positions) {
            lo = {std::min(lo.x, p[0]), std::min(lo.y, p[1]), std::min(lo.z, p[2])};
            hi = {std::max(hi.x, p[0]), std::max(hi.y, p[1]), std::max(hi.z, p[2])};
        }
        extent = hi - lo;
    }
    for (int i = 0; i < 8; ++i) {
        // Each bit of `i` picks one axis: i = 5, binary 101, gives (extent.x, 0, extent.z).
        // Without a mesh the extent is zero and the eight points coincide at the placed origin, so
        // the object still counts in the framing.
        const Vec3f corner{i & 1 ? extent.x : 0, i & 2 ? extent.y : 0, i & 4 ? extent.z : 0};
        points.push_back(transform_point(decor.transform, corner));
    }
}

struct Angles {
    float yaw;
    float pitch;
};

// Angles are in radians. `Iso`, `Current` and values beyond it take the default, about 34° of yaw
// and 26° of pitch.
Angles view_angles(ImageView view) {
    constexpr float half_turn = 3.14159265f;
    constexpr float steep = 1.553343f;  // 89°: straight above or below leaves no screen axes
    switch (view) {
        case ImageView::Front: return {0, 0};
        case ImageView::Back: return {half_turn, 0};
        case ImageView::Left: return {-half_turn / 2, 0};
        case ImageView::Right: return {half_turn / 2, 0};
        case ImageView::Top: return {0, steep};
        case ImageView::Bottom: return {0, -steep};
        default: return {0.6f, 0.45f};
    }
}

}  // namespace image_camera_detail

OrbitCamera image_view_camera(ImageView view) {
    const image_camera_detail::Angles angles = image_camera_detail::view_angles(view);
    OrbitCamera camera;
    camera.target = {0, 500, 0};
    camera.distance = 4000;
    camera.yaw = angles.yaw;
    camera.pitch = angles.pitch;
    camera.fov_y = 0.6605947f;
    camera.projection = CameraProjection::Perspective;
    return camera;
}

std::expected<std::vector<Vec3f>, std::string> framing_points(const App& app, std::span<const std::uint32_t> ids) {
    using namespace image_camera_detail;
    const SceneMeshes scene = whole_scene(app);
    std::vector<Vec3f> points;
    if (!ids.empty()) {
        for (const std::uint32_t id : ids) {
            // The size is taken again for each id, so an id that added nothing is detected even
            // after others succeeded. An id given twice adds its corners twice and is not reported
            // missing.
            const std::size_t before = points.size();
            for (const SceneItem& item : scene.items) {
                // The role test keeps out room pieces, even one whose `item_id` equals the id
                // asked for.
                if (item.item_id == id && item.room_role == no_room_role) append_corners(points, item);
            }
            if (points.size() == before) return std::unexpected("Meuble " + std::to_string(id) + " introuvable.");
        }
        return points;
    }
    for (const SceneItem& item : scene.items) {
        if (frames_image(item)) append_corners(points, item);
    }
    for (const DecorInstance& decor : scene.decor) append_decor_corners(points, decor);
    if (points.empty()) points = {scene.bounds_min, scene.bounds_max};
    return points;
}

std::vector<Vec3f> part_corners(const App& app) {
    using namespace image_camera_detail;
    const SceneMeshes scene = whole_scene(app);
    std::vector<Vec3f> points;
    for (const SceneItem& item : scene.items) {
        if (frames_image(item)) append_corners(points, item);
    }
    return points;
}

std::expected<OrbitCamera, std::string> view_camera_for_image(const App& app, ImageView view,
                                                              std::span<const std::uint32_t> ids, float aspect) {
    OrbitCamera camera = image_view_camera(view);
    // Compared as a number so that values above `Current` behave like it. Before the 3-D view has
    // been shown, the named starting camera is kept.
    if (static_cast<std::uint8_t>(view) >= static_cast<std::uint8_t>(ImageView::Current) && app.view.view_shown) {
        // Returns before any scene is built; `aspect` plays no part in this case.
        if (ids.empty()) return app.camera;
        camera = app.camera;
    }
    std::expected<std::vector<Vec3f>, std::string> points = framing_points(app, ids);
    if (!points) return std::unexpected(std::move(points.error()));
    fit_camera_to_points(camera, *points, aspect);
    return camera;
}

}  // namespace vq
