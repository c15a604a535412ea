#pragma once
// Small operations on parts and free panels that construction and the free
// items share.

#include <span>
#include <string>
#include <string_view>

#include "model/materials.h"

namespace vq {

// The library's material of the same decor in the wanted thickness: the name
// itself when its panel already has that thickness or is not in the list; the
// name with its thickness text ("19mm" -> "16mm") replaced when a non-excluded
// panel bears the new name; else the non-excluded panel of the same kind
// strictly closer to the thickness than the named one, the closest (on equal
// distances the one sharing the longer start of name, then the earlier); else
// the name itself. Never fails.
std::string find_material_in_thickness(std::span<const PanelMaterial> panels, std::string_view name, double thickness);

}  // namespace vq
