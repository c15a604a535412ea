#pragma once
// The visible hardware of a built cabinet as solids: bar, recessed and knob
// handles on the fronts, and the oval tubes of wardrobe rails.

#include <array>
#include <vector>

#include "model/cabinet_build.h"
#include "render/scene/scene_meshes.h"

namespace vq {

// Appends the handle items (when the options show the fronts), then the rail
// items, of one built cabinet. `placement` is the cabinet's placement and
// `centre` the centre of its parts' box, in its own frame, from which the
// exploded view pushes the fittings away.
void add_fitting_items(std::vector<SceneItem>& items, const CabinetBuild& build, const Mat4& placement,
                       const std::array<double, 3>& centre, const SceneOptions& options);

}  // namespace vq
