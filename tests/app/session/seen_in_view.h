#pragma once
// Whether the 3-D view's camera shows an item whole.

#include <cstdint>

#include "app/session/session.h"
#include "render/camera/orbit_camera.h"
#include "render/scene/cabinet_meshes.h"

namespace vq::test {

// Whether every corner of the boxes of the item numbered `item` falls inside
// a square view of 800 points seen through the session's camera; false when
// the project shows nothing of it.
inline bool seen_whole(const Session& session, std::uint32_t item) {
    constexpr float side = 800;
    const SceneMeshes scene = build_cabinet_meshes(session.project, session.builds, {});
    bool any = false;
    for (const SceneItem& shown : scene.items) {
        if (shown.item_id != item) continue;
        for (const Vec3f& corner : item_box_corners(shown)) {
            const auto at = project_to_screen(session.camera, corner, side, side);
            if (!at || at->x < 0 || at->x > side || at->y < 0 || at->y > side) return false;
            any = true;
        }
    }
    return any;
}

}  // namespace vq::test
