// Small scenes and parts that the render tests build their cases from.
#pragma once

#include <algorithm>
#include <string>

#include "model/built_part.h"
#include "render/scene/scene_meshes.h"

namespace vq::render_fixtures {

// A box item of that size at `origin`, axes along X, Y and Z, opaque grey.
inline SceneItem box_item(Vec3f size, Vec3f origin = {}, std::string name = "box") {
    SceneItem item;
    item.local = mat4_from_axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, origin);
    item.size = size;
    item.color = {0.5f, 0.5f, 0.5f, 1};
    item.name = std::move(name);
    return item;
}

// The world box around an item's eight corners.
struct WorldBox {
    Vec3f lo;
    Vec3f hi;
};

inline WorldBox world_box(const SceneItem& item) {
    const std::array<Vec3f, 8> c = item_box_corners(item);
    WorldBox b{c[0], c[0]};
    for (const Vec3f& p : c) {
        b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z)};
        b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z)};
    }
    return b;
}

// A flat part lying in the X-Y plane, its thickness along +Z.
inline BuiltPart upright_part(std::string id, PartRole role, double length, double width, double thickness) {
    BuiltPart part;
    part.id = std::move(id);
    part.label = part.id;
    part.role = role;
    part.length = length;
    part.width = width;
    part.thickness = thickness;
    part.length_axis = {1, 0, 0};
    part.width_axis = {0, 1, 0};
    return part;
}

}  // namespace vq::render_fixtures
