#pragma once
// Display labels of the surface look of a decor part and of how a free panel
// lies, in the current language, for the drop-down lists that set them.

#include <string_view>

#include "model/decor.h"
#include "model/free_panel.h"

namespace vq {

std::string_view surface_finish_label(DecorSurface surface);
std::string_view orientation_label(Orientation orientation);

}  // namespace vq
