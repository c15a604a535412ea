#pragma once
// What opening a project does about its materials library: a sheet-material
// reference that the library cannot resolve is replaced by the fallback
// material and listed, and a hardware catalogue can be copied whole for
// export, merging, market conversion or comparison. The library's own
// defaults, for a file that leaves members out, are read with the record.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/correction.h"
#include "model/hardware.h"
#include "model/materials.h"

namespace vq {

// One sheet-material reference: kept when a panel of the library (excluded or
// not) bears exactly that name; otherwise replaced by the fallback's name with
// a correction ("Matériau absent de la bibliothèque (role)"), or, without a
// fallback, left as it is with `missing` set. `object` and `role` are labels
// already in the current language.
void check_material_reference(std::span<const PanelMaterial> panels, const std::optional<std::string>& fallback,
                              bool& missing, std::string_view object, std::string_view role, std::string& name,
                              std::vector<Correction>& corrections);

// A complete copy: every list and rule table copied, nothing shared with the
// original.
HardwareLibrary clone_hardware_library(const HardwareLibrary& library);

}  // namespace vq
