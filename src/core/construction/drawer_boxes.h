#pragma once
// Materials of drawer boxes.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/materials.h"

namespace vq {

// The bottom of a drawer box when the cabinet leaves it automatic:
// "Mélaminé blanc 16mm" (metal box) or "Mélaminé blanc 10mm" (wooden box)
// when present, else the usable panel closest to that thickness, else `fallback`.
std::string default_drawer_bottom_material(std::span<const PanelMaterial> panels, bool metal,
                                           std::string_view fallback);

// The box name when the library holds it, else the inner material's decor in
// the wanted thickness.
std::string drawer_box_material(std::span<const PanelMaterial> panels, const std::optional<std::string>& box_name,
                                std::string_view inner_name, double thickness);

}  // namespace vq
