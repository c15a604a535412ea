#pragma once
// The room's floor, ceilings, walls and obstacles as scene items, with the
// surface pattern of their finish.

#include <span>
#include <vector>

#include "render/scene/scene_meshes.h"
#include "room/room_shell.h"

namespace vq {

// One item per piece, in the pieces' order; never looked up in the hidden or
// selected names.
void add_room_items(std::vector<SceneItem>& items, std::span<const RoomMesh> pieces);

}  // namespace vq
