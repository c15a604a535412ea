#pragma once
// The scene of a project: its built cabinets and free items part by part
// (colour, pattern, edge bands, shape, cut-outs, exploded offset), their
// handles and rails, the room pieces, the appliances and the decor objects,
// with the scene's bounding box.

#include <span>

#include "model/cabinet_build.h"
#include "model/project.h"
#include "render/scene/scene_meshes.h"

namespace vq {

// Items in order: for each built item its parts, then its handles (when the
// fronts are shown) and its rails; the room pieces; the appliances. Decor
// instances go to `decor`. Never fails; keeps nothing.
SceneMeshes build_cabinet_meshes(const Project& project, std::span<const CabinetBuild> builds,
                                 const SceneOptions& options);

}  // namespace vq
