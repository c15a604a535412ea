#pragma once
// The whole layout as a binary 3D Studio mesh file (.3ds) for rendering
// programs: one coloured material per panel material used, one triangle mesh
// per part (split when it passes 65 535 points), placed in the room, Z up.

#include <span>
#include <string>
#include <string_view>

#include "model/cabinet_build.h"
#include "model/materials.h"

namespace vq {

// The bytes of the file. Never fails.
std::string export_3ds(std::span<const PanelMaterial> materials, std::span<const CabinetBuild> items);

// The name's bytes with a closing zero byte, every character other than
// space to tilde made "_".
std::string ascii_c_name(std::string_view text);

}  // namespace vq
