#pragma once
// Appliances as stylised models built from boxes and extruded outlines in the
// appliance's own colour and a fixed palette: carcass, doors, control bands,
// displays, handles, knobs, portholes, hob zones, sink bowls and taps.

#include <vector>

#include "model/appliance.h"
#include "render/scene/scene_meshes.h"

namespace vq {

// Appends the appliance's items, contiguous and in a fixed order, named
// "appareil:<id>:<n>", with the item number 3000000 + id. Never fails.
void appliance_meshes(std::vector<SceneItem>& items, const Appliance& appliance);

}  // namespace vq
