#pragma once
// The category headings under which a built-in panel catalogue is listed.

#include <span>
#include <string_view>
#include <vector>

#include "model/materials.h"

namespace vq {

// Every heading, in display order (French source texts).
std::span<const std::string_view> catalogue_headings();

// The headings that the given catalogue uses (a panel's `category` equal to the
// heading, exactly), in display order, each once. Callers pass the built-in
// catalogue of the market they show.
std::vector<std::string_view> catalogue_by_category(std::span<const PanelMaterial> catalogue);

}  // namespace vq
