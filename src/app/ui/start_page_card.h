#pragma once
// The clickable card of the start pages: a rounded area 64 points high with
// an accent square holding an icon, a title and a wrapped description.

#include <imgui.h>

#include <string_view>

#include "app/ui/item_response.h"

namespace vq {

ItemResponse start_page_card(ImU32 accent, std::string_view icon, std::string_view title,
                             std::string_view description, float width);

}  // namespace vq
