#pragma once
// Display labels of the domain enumerations, in the current language. Each
// label is a French source text translated at the moment it is asked for.

#include <string_view>

#include "model/appliance.h"
#include "model/room.h"

namespace vq {

std::string_view appliance_kind_label(ApplianceKind kind);
std::string_view wall_finish_label(WallMaterial material);

}  // namespace vq
