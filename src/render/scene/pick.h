#pragma once
// What a pick ray meets first: a cabinet part, front or fitting of the scene
// (room and appliance pieces are never picked), or a placed decor object;
// and whether a wall of the room hides one point from another.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "render/scene/scene_meshes.h"

namespace vq {

// Entry distance of the ray into the box that `box` maps the unit cube onto;
// 0 when the ray starts inside; none when it misses.
std::optional<float> box_entry(const Mat4& box, Vec3f origin, Vec3f direction);

struct ItemPick {
    std::size_t index = 0;  // in the item list
    float distance = 0;     // ray parameter of the hit
};

struct DecorPick {
    std::uint32_t decor_id = 0;
    float distance = 0;
};

// The nearest item hit; equal distances keep the earlier item. Items with an
// alpha below 0.05 or a room role are passed over.
std::optional<ItemPick> pick_scene_item(std::span<const SceneItem> items, Vec3f origin, Vec3f direction);

// Whether an opaque wall piece of the room stands between the two points: a
// wall met before `to` is reached, or one that holds `from`. Translucent
// pieces (window glass) hide nothing, unless `glass_hides`.
bool wall_between(std::span<const SceneItem> items, Vec3f from, Vec3f to, bool glass_hides = false);

// The nearest decor object hit; a model of more than 20000 triangles is hit
// anywhere in its box.
std::optional<DecorPick> pick_decor_instance(std::span<const DecorInstance> instances, Vec3f origin,
                                             Vec3f direction);

}  // namespace vq
